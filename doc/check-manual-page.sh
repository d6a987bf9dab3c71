#!/bin/sh
# Renders a manual page as man-db shows it and fails on any warning from groff or on a NAME section that
# whatis cannot read. Usage: check-manual-page.sh PAGE
set -eu
warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$1" 2>&1 >/dev/null)
if [ -n "$warnings" ]; then
  echo "$warnings" >&2
  exit 1
fi
lexgrog "$1" >/dev/null || { echo "$1: whatis cannot read its NAME section" >&2; exit 1; }
