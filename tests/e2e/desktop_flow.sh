#!/usr/bin/env bash
# The real program in a real X server with a window manager, driven as a player would: the splash, then
# the game window, each of the game's windows centred with its frame when it first shows; "GO !" and a
# first piece on the board; a click on the score saves it and confirms in a box titled "Doublonix"; the
# rules window; closing the game window shows the farewell window; its link reaches the browser; closing
# the farewell window ends the program with exit code 0. Needs no display of its own, and ends every
# process it starts.
set -euo pipefail

program=$(realpath "$1")
source "$(dirname "$0")/../../tools/x-session.sh"
source "$(dirname "$0")/player.sh"

# Room between a window, frame and title bar included, and the edges of the work area: left, right, top,
# bottom.
room_around() {
  local info x y w h left right top bottom ax ay aw ah
  [ -n "$1" ] || fail "no window to measure"
  info=$(xwininfo -id "$1")
  x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  w=$(sed -n 's/^ *Width: *//p' <<<"$info")
  h=$(sed -n 's/^ *Height: *//p' <<<"$info")
  read -r left right top bottom < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ,)
  read -r ax ay aw ah _ < <(xprop -root _NET_WORKAREA | sed -n 's/.*= //p' | tr -d ,)
  echo $((x - left - ax)) $((ax + aw - x - w - right)) $((y - top - ay)) $((ay + ah - y - h - bottom))
}

# wait_centred DESCRIPTION WINDOW: waits for the window to stand whole at the centre of the work area, as
# much room on its left as on its right and above as below (a pixel apart where the difference is odd).
wait_centred() {
  local deadline=$((SECONDS + 5)) room l r t b
  while :; do
    room=$(room_around "$2")
    read -r l r t b <<<"$room"
    ((l - r <= 1 && r - l <= 1 && t - b <= 1 && b - t <= 1)) && return 0
    ((SECONDS < deadline)) || fail "$1 is not centred with its frame: room left, right, top, bottom: $room"
    sleep 0.05
  done
}

start_x_session
stand_in_for_the_browser

cd "$work"
"$program" >"$work/program.log" 2>&1 &
app=$!
track "$app"

wait_for 10 "the splash" has_window '^Doublonix$'
wait_for 10 "the game window" has_window '^Doublonix\.exe$'
game=$(visible_window '^Doublonix\.exe$')
wait_centred "the game window" "$game"
wait_for 5 "the splash to leave" no_window '^Doublonix$'

click_go "$game"
wait_for 5 "a first piece on the board" board_shows_a_piece "$game"

click_the_score "$game"
wait_for 5 "the saved score's confirmation" has_window '^Doublonix$'
saved=(*_sc_doublonix.txt)
[ -f "${saved[0]}" ] && [ "$(cat "${saved[0]}")" = "${saved[0]%%_*}" ] || fail "no score file as confirmed"
box=$(visible_window '^Doublonix$')
# Window names are matched regardless of case; the title must be the game's, not its program file's.
[ "$(xdotool getwindowname "$box")" = "Doublonix" ] || fail "the confirmation is titled $(xdotool getwindowname "$box")"
wmctrl -i -c "$box"
wait_for 5 "the confirmation to close" no_window '^Doublonix$'

click_the_rules "$game"
wait_for 5 "the rules window" has_window 'du jeu Doublonix$'
wait_centred "the rules window" "$(visible_window 'du jeu Doublonix$')"

wmctrl -i -c "$game"
wait_for 5 "the farewell window" has_window "^Merci d'avoir"
wait_for 5 "the game window to hide" no_window '^Doublonix\.exe$'
farewell=$(visible_window "^Merci d'avoir")
wait_centred "the farewell window" "$farewell"

click_the_link "$farewell"
wait_for 5 "the browser to be asked" grep -q -x 'https://velmoria.example/' "$work/opened"

close_the_farewell_window "$farewell" "$app"
echo "desktop flow: passed"
