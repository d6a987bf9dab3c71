# Sourced by the end-to-end tests after tools/x-session.sh: where a player clicks, what they look for on
# the board, and the browser's stand-in.

# Clicks at a window's own coordinates, inside the texts that the game and farewell windows lay out.
click_go() { xdotool mousemove --window "$1" 420 240 click 1; }
click_the_score() { xdotool mousemove --window "$1" 575 170 click 1; }  # on its last digits
click_the_rules() { xdotool mousemove --window "$1" 422 314 click 1; }  # "Règle du jeu"
click_the_link() { xdotool mousemove --window "$1" 248 126 click 1; }   # over the domain name

# board_shows_a_piece WINDOW: pieces are painted in one of six colours, none of which the empty board shows.
board_shows_a_piece() {
  import -window "$1" "$work/game.png" &&
    /usr/bin/convert "$work/game.png" -crop 320x320+22+18 +repage -format %c histogram:info:- |
    grep -q -i -E '#(00FFFF|FF00FF|FF0000|FFFF00|00FF00|FFBF7F)'
}

# stand_in_for_the_browser: from now on, `xdg-open` records in $work/opened what it is asked to open.
stand_in_for_the_browser() {
  mkdir "$work/bin"
  cat >"$work/bin/xdg-open" <<STANDIN
#!/bin/sh
printf '%s\n' "\$1" >>"$work/opened"
STANDIN
  chmod +x "$work/bin/xdg-open"
  export PATH="$work/bin:$PATH"
}

# close_the_farewell_window WINDOW PID: closing the farewell window ends the program, with exit code 0.
close_the_farewell_window() {
  wmctrl -i -c "$1"
  wait_for 10 "the program to end" bash -c "! kill -0 $2"
  local status=0
  wait "$2" || status=$?
  [ "$status" -eq 0 ] || fail "the program ended with exit code $status"
}
