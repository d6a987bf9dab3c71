#!/usr/bin/env bash
# Doublonix.exe is what a Windows player runs: a 64-bit GUI program that asks for no DLL beyond Windows'
# own (Qt, the C++ runtime and the threads library are inside), with its icon at every size and its
# version resource. Usage: program_file.sh Doublonix.exe VERSION AUTHOR
set -euo pipefail
program=$1 version=$2 author=$3
source "$(dirname "$0")/../../tools/machine-paths.sh"
check_machine_paths wine_dlls
system_dlls=${machine_paths[wine_dlls]}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "program_file: $*" >&2; exit 1; }

x86_64-w64-mingw32-objdump -p "$program" >"$work/headers"
grep -q -E '^Magic[[:space:]]+020b[[:space:]]+\(PE32\+\)' "$work/headers" || fail "not a 64-bit program"
grep -q -E '^Subsystem[[:space:]]+00000002[[:space:]]+\(Windows GUI\)' "$work/headers" || fail "not a GUI program"
# API sets (api-ms-win-…) are contracts that Windows' loader maps onto its own DLLs; they are looked for in
# Wine's schema, where the names follow each other with no separator. A contract serves every older
# revision of itself, so its name is looked for without the revision.
strings -e l "$system_dlls/apisetschema.dll" | sed -E 's/(api|ext)-ms-/\n&/g' |
  grep -o -E '^(api|ext)-ms-([a-z0-9]+-)+l[0-9]+-[0-9]+-' >"$work/api-sets"
while read -r dll; do
  dll=${dll,,}
  if [[ $dll == @(api|ext)-ms-* ]]; then
    grep -q -x -F "$(sed -E 's/[0-9]+\.dll$//' <<<"$dll")" "$work/api-sets" || fail "asks for $dll, which Windows does not have"
  else
    [ -e "$system_dlls/$dll" ] || fail "asks for $dll, which Windows does not have"
  fi
done < <(sed -n 's/^[[:space:]]*DLL Name: //p' "$work/headers")

wrestool --extract --type=14 "$program" >"$work/icon.ico" 2>/dev/null || fail "has no icon"
for size in 16 32 48 256; do
  icotool --list "$work/icon.ico" | grep -q -- "--width=$size --height=$size" || fail "its icon has no $size pixel image"
done

wrestool --extract --raw --type=16 "$program" >"$work/version" 2>/dev/null || fail "has no version resource"
python3 - "$work/version" "$version" "$author" <<'CHECK' || exit 1
import re, sys
# The version resource's strings are UTF-16, each key ended and padded with NULs, then its value.
text = open(sys.argv[1], 'rb').read().decode('utf-16-le', 'replace')
def value(key):
    found = re.search(key + '\0+([^\0]*)', text)
    return found and found.group(1)
expected = {'ProductName': 'Doublonix', 'ProductVersion': sys.argv[2], 'FileVersion': sys.argv[2],
            'CompanyName': sys.argv[3], 'OriginalFilename': 'Doublonix.exe'}
wrong = [f'{key} is {value(key)!r}, not {want!r}' for key, want in expected.items() if value(key) != want]
if wrong:
    sys.exit('program_file: ' + '; '.join(wrong))
CHECK
echo "program_file: Doublonix.exe stands alone, with its icon and version"
