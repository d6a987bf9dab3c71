#!/usr/bin/env bash
# The real program in a real X server with a window manager, driven as a player would: the splash, then
# the game window; "GO !" and a first piece on the board; the rules window; closing the game window shows
# the farewell window; its link reaches the browser; closing the farewell window ends the program with
# exit code 0. Needs no display of its own, and ends every process it starts.
set -euo pipefail

program=$(realpath "$1")
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "desktop flow: $*" >&2
  [ -s "$work/program.log" ] && sed 's/^/  program: /' "$work/program.log" >&2
  exit 1
}

# wait_for SECONDS DESCRIPTION COMMAND...: retries COMMAND until it succeeds.
wait_for() {
  local seconds=$1 what=$2
  shift 2
  local deadline=$((SECONDS + seconds))
  until "$@" >/dev/null 2>&1; do
    ((SECONDS < deadline)) || fail "timed out waiting for $what"
    sleep 0.1
  done
}

visible_window() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1; }
has_window() { [ -n "$(visible_window "$1")" ]; }
no_window() { [ -z "$(visible_window "$1")" ]; }

# Pieces are painted in one of six colours, none of which the empty board shows.
board_shows_a_piece() {
  import -window "$1" "$work/game.png" &&
    /usr/bin/convert "$work/game.png" -crop 320x320+22+18 +repage -format %c histogram:info:- |
    grep -q -i -E '#(00FFFF|FF00FF|FF0000|FFFF00|00FF00|FFBF7F)'
}

# A display and a window manager of our own: close requests go through the window manager, as a
# player's click on a window's close button does.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
wait_for 10 "the X server" test -s "$work/display"
export DISPLAY=":$(head -n 1 "$work/display")"
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
wait_for 10 "the window manager" wmctrl -m

# The browser's stand-in records what it was asked to open.
mkdir "$work/bin"
cat >"$work/bin/xdg-open" <<STANDIN
#!/bin/sh
printf '%s\n' "\$1" >>"$work/opened"
STANDIN
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"

cd "$work"
"$program" >"$work/program.log" 2>&1 &
app=$!
pids+=("$app")

wait_for 10 "the splash" has_window '^Doublonix$'
wait_for 10 "the game window" has_window '^Doublonix\.exe$'
wait_for 5 "the splash to leave" no_window '^Doublonix$'
game=$(visible_window '^Doublonix\.exe$')

xdotool mousemove --window "$game" 420 240 click 1  # "GO !"
wait_for 5 "a first piece on the board" board_shows_a_piece "$game"

xdotool mousemove --window "$game" 422 314 click 1  # "Règle du jeu"
wait_for 5 "the rules window" has_window 'du jeu Doublonix$'

wmctrl -i -c "$game"
wait_for 5 "the farewell window" has_window "^Merci d'avoir"
wait_for 5 "the game window to hide" no_window '^Doublonix\.exe$'
farewell=$(visible_window "^Merci d'avoir")

xdotool mousemove --window "$farewell" 248 126 click 1  # the link over the domain name
wait_for 5 "the browser to be asked" grep -q -x 'https://velmoria.example/' "$work/opened"

wmctrl -i -c "$farewell"
wait_for 10 "the program to end" bash -c "! kill -0 $app"
status=0
wait "$app" || status=$?
[ "$status" -eq 0 ] || fail "the program ended with exit code $status"
echo "desktop flow: passed"
