#!/usr/bin/env bash
# Checks the .deb with lintian (no error, no warning), then installs it into a clean, minimal Debian 12 of its
# own (debootstrap, as root) and starts the game there as its desktop entry does, on Qt's offscreen
# platform: the package must bring everything the program needs.
# Usage: check-package.sh PACKAGE.deb
set -euo pipefail

package=$(realpath "$1")

echo "check-package: lintian"
lintian --fail-on error,warning "$package"

# The Debian mirror that this machine's own apt sources name; the security archive holds updates only.
mirror=$(apt-get indextargets --format '$(RELEASE) $(REPO_URI)' 'Identifier: Packages' 'Target-Of: deb' |
  awk '$1 !~ /-security$/ { print $2; exit }')
[ -n "$mirror" ] || { echo "check-package: no Debian mirror in this machine's apt sources" >&2; exit 1; }

root=$(mktemp -d)
chmod 755 "$root"  # apt inside downloads as its own unprivileged user
cleanup() {
  umount "$root/proc" 2>/dev/null || true
  rm -rf "$root"
}
trap cleanup EXIT

echo "check-package: making a clean Debian 12 in $root"
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$root.log" 2>&1 ||
  { tail -n 20 "$root.log" >&2; exit 1; }
rm -f "$root.log"
cp /etc/resolv.conf "$root/etc/"
cp "$package" "$root/tmp/"
mount --bind /proc "$root/proc"

chroot "$root" env DEBIAN_FRONTEND=noninteractive bash -c "
  apt-get update -qq && apt-get install -y -qq /tmp/$(basename "$package") >/dev/null
  program=\$(sed -n 's/^Exec=//p' /usr/share/applications/*.desktop)
  QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES=doublonix.game.info=true timeout 5 \$program >/tmp/run.log 2>&1
  status=\$?
  [ \$status -eq 124 ] && grep -q 'game window shown' /tmp/run.log ||
    { echo \"check-package: the game did not start from its desktop entry (\$program)\" >&2; cat /tmp/run.log >&2; exit 1; }
"
echo "check-package: lintian passes the package, it installs on a clean Debian 12 and the game starts"
