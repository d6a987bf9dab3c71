#!/usr/bin/env bash
# The help and the version answer in a terminal with no display: the program prints them and ends, without
# the window system it could not start. Usage: help_without_display.sh PROGRAM VERSION
set -euo pipefail
program=$1
version=$2
bare() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@"; }

help=$(bare --help)
for option in --defi --revoir --version; do
  grep -q -- "$option" <<<"$help" || { echo "--help says nothing of $option:" >&2; echo "$help" >&2; exit 1; }
done
answer=$(bare --version)
[ "$answer" = "$(basename "$program") $version" ] || { echo "--version answers: $answer" >&2; exit 1; }
echo "help and version without a display: fine"
