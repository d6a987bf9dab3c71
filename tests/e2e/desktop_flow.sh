#!/usr/bin/env bash
# The real program in a real X server with a window manager, driven as a player would: the splash, then
# the game window, each of the game's windows centred with its frame when it first shows; "GO !" and a
# first piece on the board; a click on the score saves it and confirms in a box titled "Doublonix";
# "Mes parties" by its shortcut; the rules window; closing the game window shows the farewell window; its
# link reaches the browser at the board game's address that the program was built with; closing the
# farewell window ends the program with exit code 0. Needs no display of its own, and ends every process it
# starts.
# Usage: desktop_flow.sh PROGRAM BOARD_GAME_URL
set -euo pipefail

(($# == 2)) || { echo "usage: $(basename "$0") PROGRAM BOARD_GAME_URL" >&2; exit 2; }
program=$(realpath "$1")
board_game_url=$2
source "$(dirname "$0")/../../tools/x-session.sh"
source "$(dirname "$0")/player.sh"
need xdotool xwininfo xprop import /usr/bin/convert

# room_around WINDOW: sets `room` to the room between the window, frame and title bar included, and the
# edges of the work area: left, right, top, bottom. Returns 1, with the reason in `why`, while the window
# manager has yet to set the frame's extents or the work area; a tool that fails, or figures that cannot be
# read, end the test: read as zeros, they would make any window look centred.
room_around() {
  local info frame area size
  [ -n "$1" ] || fail "no window to measure"
  info=$(xwininfo -id "$1" 2>&1) || fail "xwininfo -id $1 failed: $info"
  frame=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>&1) || fail "xprop -id $1 _NET_FRAME_EXTENTS failed: $frame"
  area=$(xprop -root _NET_WORKAREA 2>&1) || fail "xprop -root _NET_WORKAREA failed: $area"
  size=$(sed -n -e 's/^ *Absolute upper-left [XY]: *//p' -e 's/^ *Width: *//p' -e 's/^ *Height: *//p' \
    <<<"$info" | paste -s -d ' ')
  [[ $size =~ ^(-?[0-9]+)\ (-?[0-9]+)\ ([0-9]+)\ ([0-9]+)$ ]] ||
    fail "no position and size of window $1 in what xwininfo says: $info"
  local x=${BASH_REMATCH[1]} y=${BASH_REMATCH[2]} w=${BASH_REMATCH[3]} h=${BASH_REMATCH[4]}
  cardinals _NET_FRAME_EXTENTS "$frame" "window $1" || return 1
  local left=${figures[0]} right=${figures[1]} top=${figures[2]} bottom=${figures[3]}
  cardinals _NET_WORKAREA "$area" "the root window" || return 1
  local ax=${figures[0]} ay=${figures[1]} aw=${figures[2]} ah=${figures[3]}
  room=($((x - left - ax)) $((ax + aw - x - w - right)) $((y - top - ay)) $((ay + ah - y - h - bottom)))
}

# cardinals PROPERTY XPROP_OUTPUT WHOSE: sets `figures` to the first four figures of the property as xprop
# prints it ("PROPERTY(CARDINAL) = 1, 2, 3, 4"). Returns 1, with the reason in `why`, when it is not set.
cardinals() {
  local pattern="^$1\(CARDINAL\) = ([0-9]+), ([0-9]+), ([0-9]+), ([0-9]+)(,|$)"
  if [[ $2 =~ $pattern ]]; then
    figures=("${BASH_REMATCH[@]:1:4}")
  elif [[ $2 =~ (not found|no such atom) ]]; then
    why="the window manager has not set $1 on $3"
    return 1
  else
    fail "no four figures of $1 in what xprop says of $3: $2"
  fi
}

# wait_centred DESCRIPTION WINDOW: waits for the window to stand whole at the centre of the work area, as
# much room on its left as on its right and above as below (a pixel apart where the difference is odd).
wait_centred() {
  local deadline=$((SECONDS + 15)) l r t b
  while :; do
    if room_around "$2"; then
      read -r l r t b <<<"${room[*]}"
      ((l - r <= 1 && r - l <= 1 && t - b <= 1 && b - t <= 1)) && return 0
      why="room left, right, top, bottom: ${room[*]}"
    fi
    ((SECONDS < deadline)) || fail "$1 is not centred with its frame: $why"
    sleep 0.05
  done
}

start_x_session
stand_in_for_the_browser

cd "$work"
# The journal of games goes into a data folder of the test's own.
export XDG_DATA_HOME="$work/data"
# Under the sanitizers, each allocation's whole stack: Qt's libraries keep no frame pointers, and a leak of
# theirs is told apart by the function that made it (tests/lsan.supp). Later options win over the preset's.
LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}fast_unwind_on_malloc=0" "$program" >"$work/program.log" 2>&1 &
app=$!
track "$app"

wait_for 30 "the splash" has_window '^Doublonix$'
wait_centred "the splash" "$(visible_window '^Doublonix$')"
wait_for 30 "the game window" has_window '^Doublonix\.exe$'
game=$(visible_window '^Doublonix\.exe$')
wait_centred "the game window" "$game"
wait_for 15 "the splash to leave" no_window '^Doublonix$'

click_go "$game"
wait_for 15 "a first piece on the board" board_shows_a_piece "$game"

click_the_score "$game"
wait_for 15 "the saved score's confirmation" has_window '^Doublonix$'
saved=(*_sc_doublonix.txt)
[ -f "${saved[0]}" ] && [ "$(cat "${saved[0]}")" = "${saved[0]%%_*}" ] || fail "no score file as confirmed"
box=$(visible_window '^Doublonix$')
# Window names are matched regardless of case; the title must be the game's, not its program file's.
[ "$(xdotool getwindowname "$box")" = "Doublonix" ] || fail "the confirmation is titled $(xdotool getwindowname "$box")"
wmctrl -i -c "$box"
wait_for 15 "the confirmation to close" no_window '^Doublonix$'

# "Mes parties…" by its shortcut, in a window of its own.
xdotool windowactivate --sync "$game" key ctrl+j
wait_for 15 "the journal window" has_window '^Mes parties'
wmctrl -i -c "$(visible_window '^Mes parties')"
wait_for 15 "the journal window to close" no_window '^Mes parties'

click_the_rules "$game"
wait_for 15 "the rules window" has_window 'du jeu Doublonix$'
rules=$(visible_window 'du jeu Doublonix$')
wait_centred "the rules window" "$rules"

wmctrl -i -c "$game"
wait_for 15 "the farewell window" has_window "^Merci d'avoir"
wait_for 15 "the game window to hide" no_window '^Doublonix\.exe$'
farewell=$(visible_window "^Merci d'avoir")
wait_centred "the farewell window" "$farewell"

click_the_link "$farewell"
wait_for 15 "the browser to be asked for $board_game_url" browser_asked_for "$board_game_url"

close_the_farewell_window "$farewell" "$app"
echo "desktop flow: passed"
