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

# fail writes to the descriptor in fail_fd: standard error, except within wait_for, whose log takes its
# command's standard error, and which keeps the script's own on a descriptor of its own. That one is picked
# by bash among the free ones, so no descriptor a caller holds (a lock on 9, say) is ever written to.
fail_fd=2
fail() {
  {
    echo "$(basename "$0"): $*"
    [ ! -s "$work/program.log" ] || sed 's/^/  program: /' "$work/program.log"
  } >&"$fail_fd"
  exit 1
}

# need TOOL...: fails naming every tool that is not installed, before a check reads a missing tool's silence
# as an answer.
need() {
  local tool missing=()
  for tool; do command -v "$tool" >/dev/null || missing+=("$tool"); done
  ((${#missing[@]} == 0)) ||
    fail "needs ${missing[*]}, not installed here (tools/install-deps names the packages)"
}

# wait_for SECONDS DESCRIPTION COMMAND...: retries COMMAND until it succeeds; on time-out, shows what its
# last try said. The descriptor it keeps for fail is open only while it runs: open for the whole script, it
# would be inherited by every program the script starts, and one that outlives the script would hold the
# script's standard error open.
wait_for() {
  local seconds=$1 what=$2 fail_fd
  shift 2
  local deadline=$((SECONDS + seconds))
  exec {fail_fd}>&2
  until "$@" >"$work/wait_for.log" 2>&1; do
    ((SECONDS < deadline)) ||
      fail "timed out after $seconds s waiting for $what$(sed 's/^/\n  last try: /' "$work/wait_for.log")"
    sleep 0.05
  done
  exec {fail_fd}>&-
}

# running_and PID NAME LOG COMMAND...: whether COMMAND succeeds, for wait_for to retry; fails at once, with
# what LOG holds (none for an empty LOG), when the process PID, NAME, that it waits on has ended first.
running_and() {
  local pid=$1 name=$2 log=$3
  shift 3
  "$@" && return 0
  kill -0 "$pid" 2>/dev/null || fail "$name ended while waited on${log:+: $(<"$log")}"
  return 1
}

# find_windows PATTERN: sets `windows` to the visible windows whose names match, one a line. xdotool search
# exits 1 alike when nothing matches and when it fails, so only what it says tells a failure. A window that
# goes while xdotool walks the tree makes it fail with BadWindow, which a new search gets past; while
# windows come and go (Wine makes and drops windows of its own as a program starts), that may take a few.
find_windows() {
  for _ in 1 2 3 4 5 6 7 8 9 10; do
    windows=$(xdotool search --onlyvisible --name "$1" 2>"$work/xdotool.log") || true
    [ -z "$windows" ] && [ -s "$work/xdotool.log" ] || return 0
    grep -q BadWindow "$work/xdotool.log" || break
  done
  fail "xdotool search --name '$1' failed: $(<"$work/xdotool.log")"
}
visible_window() {
  find_windows "$1"
  [ -n "$windows" ] || fail "no visible window named like '$1'"
  head -n 1 <<<"$windows"
}
has_window() { find_windows "$1" && [ -n "$windows" ]; }
no_window() { find_windows "$1" && [ -z "$windows" ]; }

# Close requests go through the window manager, as a player's click on a window's close button does.
start_x_session() {
  need Xvfb openbox wmctrl
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  track $!
  wait_for 30 "the X server" running_and $! Xvfb "$work/xvfb.log" test -s "$work/display"
  local display
  display=$(head -n 1 "$work/display")
  export DISPLAY=":$display"
  openbox >"$work/openbox.log" 2>&1 &
  track $!
  wait_for 30 "the window manager" running_and $! openbox "$work/openbox.log" wmctrl -m
}
