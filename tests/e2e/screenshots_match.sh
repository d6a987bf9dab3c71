#!/usr/bin/env bash
# The pictures of doc/screenshots still show what the program or the page shows: tools/screenshots takes
# them again into OUTPUT, where they stay to be looked at, and each is compared with the committed one
# pixel for pixel. The same packages draw the same pixels here, so no difference at all is let pass. Where
# the packages that drew a committed picture (doc/screenshots/drawn-with.txt) are not this machine's
# (another Debian release, a browser's update), a difference could be theirs as well as the game's: that
# picture is not compared, and the test is skipped (exit status 77), without taking any, when none is left.
# Usage: screenshots_match.sh --program PROGRAM | --site SITE   OUTPUT
set -euo pipefail

usage() { echo "usage: $(basename "$0") --program PROGRAM | --site SITE   OUTPUT" >&2; exit 2; }
(($# == 3)) || usage
case $1 in
  --program) pictures=(game-window.png) ;;
  --site) pictures=(page-desktop.png page-phone.png) ;;
  *) usage ;;
esac
root=$(realpath "$(dirname "$0")/../..")
committed=$root/doc/screenshots
output=$3
say() { echo "$(basename "$0"): $*"; }

# drawn_here NAME: whether every package that drew the committed picture NAME has the same version here;
# if not, sets `changes` to what differs.
drawn_here() {
  local entries entry package drew here
  changes=()
  read -r -a entries <<<"$(awk -v name="$1" '$1 == name { $1 = ""; print }' "$committed/drawn-with.txt")"
  # A picture that the list does not name was drawn by packages it does not know.
  ((${#entries[@]} > 0)) || { changes=("no line for it in drawn-with.txt"); return 1; }
  for entry in "${entries[@]}"; do
    package=${entry%%=*} drew=${entry#*=}
    here=$(dpkg-query -W -f '${db:Status-Abbrev}=${Version}\n' "$package" 2>/dev/null | head -n 1) || true
    [[ $here == 'ii '* ]] && here=${here#*=} || here=none
    [ "$here" = "$drew" ] || changes+=("$package $drew, here $here")
  done
  ((${#changes[@]} == 0))
}

compared=()
for name in "${pictures[@]}"; do
  if [ ! -f "$committed/$name" ]; then
    say "there is no doc/screenshots/$name: run make screenshots" >&2
    exit 1
  fi
  if drawn_here "$name"; then
    compared+=("$name")
  else
    say "doc/screenshots/$name not compared: it was drawn with other packages than this machine's" \
      "($(printf '%s; ' "${changes[@]}" | sed 's/; $//'))"
  fi
done
((${#compared[@]})) || exit 77

rm -rf "$output"
mkdir -p "$output"
"$root/tools/screenshots" "$1" "$2" "$output"
stale=0
for name in "${compared[@]}"; do
  # compare looks for a smaller picture inside a larger one, and finds it: the sizes are compared first.
  read -r was now <<<"$(identify -format '%wx%h ' "$committed/$name" "$output/$name")"
  status=0
  if [ "$was" != "$now" ]; then
    differ="$was where the program's is $now" status=1
  else
    differ=$(compare -metric AE "$committed/$name" "$output/$name" null: 2>&1) || status=$?
    # With status 1 compare says how many pixels differ; with 2, or any other text, why it could not compare.
    if ((status == 1)) && [[ $differ =~ ^[0-9]+$ ]]; then
      ((differ == 1)) && differ="1 pixel differs" || differ="$differ pixels differ"
    fi
  fi
  if ((status != 0)); then
    say "doc/screenshots/$name no longer shows what the program shows ($differ): run make screenshots;" \
      "what it shows now is $output/$name" >&2
    stale=1
  fi
done
((stale == 0)) || exit 1
((${#compared[@]} == 1)) && verb=shows || verb=show
say "${compared[*]/#/doc/screenshots/} $verb what the program shows"
