#!/usr/bin/env bash
# Start-up time and peak memory of the game against the smallest Qt Widgets program (one window, one
# label), run alternately under Xvfb; then the tick rhythm at "Chevronné", from the game log's monotonic
# timestamps. Usage: app_bench.sh GAME BASELINE [RUNS]
# Windows programs (GAME and BASELINE ending in .exe) run under Wine, in a fresh prefix of their own.
set -euo pipefail

(($# == 2 || $# == 3)) || { echo "usage: $(basename "$0") GAME BASELINE [RUNS]" >&2; exit 2; }
game=$(realpath "$1")
baseline=$(realpath "$2")
runs=${3:-10}
ticks=50
source "$(dirname "$0")/../tools/x-session.sh"
[[ $runs =~ ^[1-9][0-9]*$ ]] || fail "RUNS is a number of runs, not '$runs'"
need xdotool
start_x_session
launch=()
if [[ $game == *.exe ]]; then
  source "$(dirname "$0")/../tools/wine-session.sh"
  start_wine_session
  launch=("$wine_loader")
fi
# The game's log. On Windows, Qt writes it to the debugger unless told to use standard error, and Wine
# hands no QT_ variable of the Linux side to Windows programs: WINEQT_X reaches them as QT_X.
export QT_LOGGING_RULES="doublonix.game.info=true" QT_FORCE_STDERR_LOGGING=1
export WINEQT_LOGGING_RULES=$QT_LOGGING_RULES WINEQT_FORCE_STDERR_LOGGING=1

# Every program writes to the same log, the one fail shows.
log=$work/program.log

# start PROGRAM: starts it in the background with its output in the log, and sets pid. The log is emptied
# here, before the start: a job's own `>` is made by the job once it runs, which on a busy machine may be
# after this shell has looked at the log, and then found there the last program's lines as this one's.
start() {
  : >"$log"
  "${launch[@]}" "$1" >>"$log" 2>&1 &
  pid=$!
  track "$pid"
}

# measure PROGRAM: "start-up in µs, peak resident memory in KiB after two idle seconds". Every figure is
# checked: an empty one would read as 0 in the arithmetic and the medians.
measure() {
  local started pid shown peak
  started=${EPOCHREALTIME/[.,]/}
  start "$1"
  # The whole line, not one still being written; fail shows the program's log.
  wait_for 30 "$1 to show a window" running_and "$pid" "$1" "" grep -q 'shown at [0-9][0-9]* us' "$log"
  shown=$(grep -o -m 1 'shown at [0-9][0-9]* us' "$log" | grep -o '[0-9][0-9]*') ||
    fail "$1 logged no time at which its window showed"
  # A time from before the start is not this program's, and would pull the median down unseen.
  ((shown > started)) || fail "$1 logged a time at which its window showed before it was started"
  sleep 2
  # VmHWM is read while the program still runs: its /proc entry goes with it.
  kill -0 "$pid" 2>/dev/null || fail "$1 ended within two seconds of showing its window"
  peak=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status") && [[ $peak =~ ^[0-9]+$ ]] ||
    fail "no peak resident memory (VmHWM) of $1 in /proc/$pid/status"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  unset 'tracked[-1]'
  echo "$((shown - started)) $peak"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

: >"$work/baseline" && : >"$work/game"
for ((run = 1; run <= runs; ++run)); do
  measure "$baseline" >>"$work/baseline"
  measure "$game" >>"$work/game"
done
base_start=$(cut -d' ' -f1 "$work/baseline" | median)
base_rss=$(cut -d' ' -f2 "$work/baseline" | median)
game_start=$(cut -d' ' -f1 "$work/game" | median)
game_rss=$(cut -d' ' -f2 "$work/game" | median)
echo "Start-up to the first paint of the window, and peak resident memory after two idle seconds"
echo "(medians of $runs alternating runs each):"
awk -v bs="$base_start" -v br="$base_rss" -v gs="$game_start" -v gr="$game_rss" 'BEGIN {
  printf "  %-10s %10s %12s\n", "", "start-up", "peak memory"
  printf "  %-10s %7.1f ms %9d KiB\n", "baseline", bs / 1000, br
  printf "  %-10s %7.1f ms %9d KiB\n", "Doublonix", gs / 1000, gr
  printf "  %-10s %9.2f x %11.2f x   (targets: 1.20 x and 1.25 x)\n", "ratio", gs / bs, gr / br
}'

# A player that never lets a repeat stay: as soon as a shape stands twice, it clicks the older piece, so
# at most one piece of each shape is ever on the board and the game runs for as long as we watch.
play_perfectly() {
  local -A standing
  local -a fields
  local shape cell
  tail --pid="$1" -n +1 -f "$log" | while read -r -a fields; do
    [ "${fields[3]:-}" = placed ] || continue
    shape=${fields[4]:6:1}
    if [ -n "${standing[$shape]:-}" ]; then
      cell=${standing[$shape]}
      unset "standing[$shape]"
      xdotool mousemove --window "$window" $((22 + 32 * (cell % 10) + 16)) $((18 + 32 * (cell / 10) + 16)) click 1
    else
      standing[$shape]=$((10#${fields[5]}))
    fi
  done
}

# The rhythm: "Chevronné" is three level changes after the first, then "GO !".
start "$game"
wait_for 30 "the game window" has_window '^Doublonix\.exe$'
wait_for 15 "the splash to leave" no_window '^Doublonix$'
window=$(visible_window '^Doublonix\.exe$')
for _ in 1 2 3; do xdotool mousemove --window "$window" 530 250 click 1; done
# Qt logs in the system's 8-bit code page, which on Windows is not UTF-8: the name is matched up to its é.
wait_for 15 "the level Chevronné" env LC_ALL=C grep -q 'level Chevronn.*: 600 ms' "$log"
play_perfectly "$pid" &
track $!
xdotool mousemove --window "$window" 420 240 click 1
wait_for $((ticks + 10)) "$((ticks + 1)) ticks in one game" bash -c "[ \$(grep -c 'tick: score' '$log') -gt $ticks ]"
grep -q 'end by age' "$log" && fail "the game ended before $ticks ticks"
echo "Tick rhythm at Chevronné over $ticks periods (600 ms each):"
awk -v ticks=$((ticks + 1)) '/tick: score/ && ++seen <= ticks { print $2 }' "$log" | awk -v n="$ticks" '
  NR == 1 { first = $1 }
  { late = $1 - (first + (NR - 1) * 600); if (late > worst) worst = late; last = $1 }
  END {
    printf "  mean period %.3f ms (%.3f %% off; target within 0.5 %%)\n", (last - first) / n, ((last - first) / n - 600) / 6
    printf "  latest tick %.3f ms past its time (target 15 ms at most)\n", worst
  }'
