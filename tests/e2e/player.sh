# Sourced by the end-to-end tests after tools/x-session.sh: where a player clicks, what they look for on
# the board, and the browser's stand-in.

# Clicks at the game window's own coordinates, inside the texts that it lays out.
click_go() { xdotool mousemove --window "$1" 420 240 click 1; }
click_the_score() { xdotool mousemove --window "$1" 575 170 click 1; }  # on its last digits
click_the_rules() { xdotool mousemove --window "$1" 422 314 click 1; }  # "Règle du jeu"

# click_the_link WINDOW: clicks the middle of the farewell window's link, which lies over the domain name
# wherever the caption's wrapping put it: the one text drawn in aqua.
click_the_link() {
  wait_for 15 "the link in the farewell window" find_the_link "$1"
  xdotool mousemove --window "$1" $((link_x + link_w / 2)) $((link_y + link_h / 2)) click 1
}
# find_the_link WINDOW: sets link_x, link_y, link_w and link_h to the box of the aqua in the caption's band
# (the window's x 15 to 482, y 77 to 137); returns 1 when there is none.
find_the_link() {
  local box
  import -window "$1" "$work/farewell.png" &&
    box=$(/usr/bin/convert "$work/farewell.png" -crop 467x60+15+77 +repage -fill black +opaque '#00FFFF' \
      -format %@ info:) || return 1
  echo "the aqua's box in the caption: $box"
  [[ $box =~ ^([1-9][0-9]*)x([1-9][0-9]*)\+([0-9]+)\+([0-9]+)$ ]] || return 1
  link_w=${BASH_REMATCH[1]} link_h=${BASH_REMATCH[2]}
  link_x=$((15 + BASH_REMATCH[3])) link_y=$((77 + BASH_REMATCH[4]))
}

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
# browser_asked_for URL: whether the browser's stand-in was asked to open URL. Prints what it was asked,
# which wait_for shows if it times out.
browser_asked_for() {
  [ -e "$work/opened" ] || { echo "nothing yet"; return 1; }
  cat "$work/opened"
  grep -q -x -F -e "$1" "$work/opened"
}

# close_the_farewell_window WINDOW PID: closing the farewell window ends the program, with exit code 0.
close_the_farewell_window() {
  wmctrl -i -c "$1"
  wait_for 30 "the program to end" bash -c "! kill -0 $2"
  local status=0
  wait "$2" || status=$?
  [ "$status" -eq 0 ] || fail "the program ended with exit code $status"
}
