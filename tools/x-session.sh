# Sourced by scripts that drive the real program: a private X display with a window manager, a scratch
# folder, and the ending of every process started, whatever happens.
# After start_x_session: DISPLAY is set, $work is a scratch folder, and pids started with `track` end with
# the script.

work=$(mktemp -d)
tracked=()
track() { tracked+=("$1"); }
end_x_session() {
  for pid in "${tracked[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${tracked[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap end_x_session EXIT

fail() {
  echo "$(basename "$0"): $*" >&2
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
    sleep 0.05
  done
}

visible_window() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1; }
has_window() { [ -n "$(visible_window "$1")" ]; }
no_window() { [ -z "$(visible_window "$1")" ]; }

# Close requests go through the window manager, as a player's click on a window's close button does.
start_x_session() {
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  track $!
  wait_for 10 "the X server" test -s "$work/display"
  export DISPLAY=":$(head -n 1 "$work/display")"
  openbox >"$work/openbox.log" 2>&1 &
  track $!
  wait_for 10 "the window manager" wmctrl -m
}
