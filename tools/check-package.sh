#!/usr/bin/env bash
# Checks the .deb with lintian (no error, no warning), then installs it into a clean, minimal Debian of its
# own, of this machine's release, whose libraries it was built against (debootstrap, as root), and starts
# the game there as its desktop entry does, on Qt's offscreen platform: the package must bring everything
# the program needs.
# Usage: check-package.sh PACKAGE.deb
set -euo pipefail

package=$(realpath "$1")

echo "check-package: lintian"
lintian --fail-on error,warning "$package"

tools=$(dirname "$0")
release=$("$tools/debian-root" release)
root=$(mktemp -d)
cleanup() {
  umount "$root/proc" 2>/dev/null || true
  rm -rf "$root"
}
trap cleanup EXIT

echo "check-package: making a clean Debian $release in $root"
"$tools/debian-root" fresh "$release" "$root"
cp /etc/resolv.conf "$root/etc/"
cp "$package" "$root/tmp/"
mount --bind /proc "$root/proc"

chroot "$root" env DEBIAN_FRONTEND=noninteractive bash -c "
  apt-get update -qq && apt-get install -y -qq /tmp/$(basename "$package") >/dev/null ||
    { echo 'check-package: the package did not install on a clean Debian $release' >&2; exit 1; }
  program=\$(sed -n 's/^Exec=//p' /usr/share/applications/*.desktop)
  QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES=doublonix.game.info=true timeout 5 \$program >/tmp/run.log 2>&1
  status=\$?
  [ \$status -eq 124 ] && grep -q 'game window shown' /tmp/run.log ||
    { echo \"check-package: the game did not start from its desktop entry (\$program)\" >&2; cat /tmp/run.log >&2; exit 1; }
"
echo "check-package: lintian passes the package, it installs on a clean Debian $release and the game starts"
