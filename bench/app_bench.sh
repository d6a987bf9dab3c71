#!/usr/bin/env bash
# Start-up time and peak memory of the game against the smallest Qt Widgets program (one window, one
# label), run alternately under Xvfb: the time until the window manager holds the window viewable, and the
# time until the window's first paint; then the tick rhythm at "Chevronné", from the game log's monotonic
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
need xdotool xwininfo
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
  "${launch[@]}" "$1" >>"$log" 2>&1 {pause_fd}<&- &
  pid=$!
  track "$pid"
}

# The polls' pause is a read that times out on a pipe that nobody writes to: a builtin, where the sleep
# program would cost a start of its own at every poll.
mkfifo "$work/pause"
exec {pause_fd}<>"$work/pause"
# pause_until MOMENT: waits until MOMENT, in µs since the epoch; not at all once it has passed.
pause_until() {
  local left=$(($1 - ${EPOCHREALTIME/[.,]/}))
  ((left > 0)) || return 0
  read -r -t "$(printf '0.%06d' "$left")" -u "$pause_fd" _ || true
}

# managed_window TITLE: the id of the window titled TITLE that the window manager lists as managed, if any.
managed_window() {
  local id _desktop _host title
  while read -r id _desktop _host title; do
    [ "$title" != "$1" ] || { echo "$id"; return; }
  done < <(wmctrl -l)
}
no_managed_window() { [ -z "$(managed_window "$1")" ]; }

# viewable_at PID PROGRAM TITLE: when, in µs since the epoch, a window titled TITLE is first seen viewable,
# by xwininfo, polled every 2 ms. A top-level window that the window manager frames is viewable only once
# the window manager has mapped it in its frame, and wmctrl then checks that it holds it. A poll starts
# every 2 ms, or as soon as the one before ends where that takes longer (a program's start costs a
# millisecond or two here): the figure is late by up to a period and a poll's length, alike for both
# programs.
viewable_at() {
  local deadline=$((SECONDS + 30)) next=${EPOCHREALTIME/[.,]/} seen
  until [[ $(xwininfo -name "$3" 2>&1) == *"Map State: IsViewable"* ]]; do
    kill -0 "$1" 2>/dev/null || fail "$2 ended before its window '$3' was viewable"
    ((SECONDS < deadline)) || fail "timed out after 30 s waiting for $2's window '$3' to be viewable"
    pause_until $((next += 2000))
  done
  seen=${EPOCHREALTIME/[.,]/}
  [ -n "$(managed_window "$3")" ] || fail "the window manager does not list $2's viewable window '$3'"
  echo "$seen"
}

# measure PROGRAM TITLE: "µs until the window manager holds its window TITLE viewable, µs until that
# window's first paint, peak resident memory in KiB after two idle seconds". Every figure is checked: an
# empty one would read as 0 in the arithmetic and the medians.
measure() {
  local started pid viewable shown peak
  started=${EPOCHREALTIME/[.,]/}
  start "$1"
  viewable=$(viewable_at "$pid" "$1" "$2")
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
  # The next program's window is not to be taken for this one's, which the window manager may still list.
  wait_for 30 "the window manager to let $1's window go" no_managed_window "$2"
  echo "$((viewable - started)) $((shown - started)) $peak"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

: >"$work/baseline" && : >"$work/game"
# The one-label program's window bears its program's name, as Qt titles a window that has no title.
for ((run = 1; run <= runs; ++run)); do
  measure "$baseline" "$(basename "$baseline" .exe)" >>"$work/baseline"
  measure "$game" Doublonix.exe >>"$work/game"
done
figures() { for field in 1 2 3; do cut -d' ' -f$field "$1" | median; done; }
read -r base_viewable base_shown base_rss < <(figures "$work/baseline" | paste -sd' ')
read -r game_viewable game_shown game_rss < <(figures "$work/game" | paste -sd' ')
echo "Start-up to a window the window manager holds viewable, to its first paint, and peak resident memory"
echo "after two idle seconds (medians of $runs alternating runs each):"
awk -v bv="$base_viewable" -v bs="$base_shown" -v br="$base_rss" \
    -v gv="$game_viewable" -v gs="$game_shown" -v gr="$game_rss" 'BEGIN {
  printf "  %-10s %10s %12s %12s\n", "", "viewable", "first paint", "peak memory"
  printf "  %-10s %7.1f ms %9.1f ms %8d KiB\n", "baseline", bv / 1000, bs / 1000, br
  printf "  %-10s %7.1f ms %9.1f ms %8d KiB\n", "Doublonix", gv / 1000, gs / 1000, gr
  printf "  %-10s %9.2f x %11.2f x %10.2f x   (targets: 1.20 x, 1.20 x and 1.25 x)\n", "ratio",
         gv / bv, gs / bs, gr / br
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
