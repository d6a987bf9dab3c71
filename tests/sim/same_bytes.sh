#!/usr/bin/env bash
# The simulation tool prints the same bytes on both streams, and ends with the same status, on every
# platform for the same command line. Usage: same_bytes.sh REFERENCE -- COMMAND...
# where REFERENCE is the build machine's doublonix-sim and COMMAND runs the one under test.
set -euo pipefail
reference=$1
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
while read -r -a arguments; do
  expected=0 actual=0
  "$reference" "${arguments[@]}" >"$work/expected.out" 2>"$work/expected.err" || expected=$?
  "$@" "${arguments[@]}" >"$work/actual.out" 2>"$work/actual.err" || actual=$?
  for stream in out err; do
    if ! cmp -s "$work/expected.$stream" "$work/actual.$stream"; then
      echo "doublonix-sim ${arguments[*]}: standard $stream differs from the reference's:" >&2
      cmp "$work/expected.$stream" "$work/actual.$stream" >&2 || true
      head -c 300 "$work/expected.$stream" | sed 's/^/  reference: /' >&2
      head -c 300 "$work/actual.$stream" | sed 's/^/  this one:  /' >&2
      failures=$((failures + 1))
    fi
  done
  if [ "$expected" -ne "$actual" ]; then
    echo "doublonix-sim ${arguments[*]}: exit status $actual, the reference's $expected" >&2
    failures=$((failures + 1))
  fi
done <<'COMMAND_LINES'
--help
catalogue
play --seed 7 --level 2 --player random --games 3
play --seed 123 --level 3 --player perfect --games 2 --ticks 300
play --player idle --games 5
stats --games 50 --player random
stats --seed 9 --games 50 --player idle --json
play --level 9
deal
COMMAND_LINES
((failures == 0)) && echo "doublonix-sim: the same bytes on both platforms"
exit $((failures > 0))
