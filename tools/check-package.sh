#!/usr/bin/env bash
# Installs the .deb into a clean, minimal Debian 12 of its own (debootstrap, as root) and starts the game
# there on Qt's offscreen platform: the package must bring everything the program needs.
# Usage: check-package.sh PACKAGE.deb
set -euo pipefail

package=$(realpath "$1")
root=$(mktemp -d)
cleanup() {
  umount "$root/proc" 2>/dev/null || true
  rm -rf "$root"
}
trap cleanup EXIT

echo "check-package: making a clean Debian 12 in $root"
debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian >"$root.log" 2>&1 ||
  { tail -n 20 "$root.log" >&2; exit 1; }
rm -f "$root.log"
cp /etc/resolv.conf "$root/etc/"
cp "$package" "$root/tmp/"
mount --bind /proc "$root/proc"

chroot "$root" env DEBIAN_FRONTEND=noninteractive bash -c "
  apt-get update -qq && apt-get install -y -qq /tmp/$(basename "$package") >/dev/null
  QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES=doublonix.game.info=true timeout 5 doublonix >/tmp/run.log 2>&1
  status=\$?
  [ \$status -eq 124 ] && grep -q 'game window shown' /tmp/run.log ||
    { echo 'check-package: the game did not start' >&2; cat /tmp/run.log >&2; exit 1; }
"
echo "check-package: the package installs on a clean Debian 12 and the game starts"
