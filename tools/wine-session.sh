# Sourced after tools/x-session.sh by scripts that run Windows programs: a fresh Wine prefix in the scratch
# folder, with a home of its own, so that nothing of the machine's user is read or written; the prefix's
# processes end with the script. After start_wine_session: `wine` runs a Windows program, WINEPREFIX is set.

source "$(dirname "${BASH_SOURCE[0]}")/machine-paths.sh"
check_machine_paths wine_loader wine_server
wine_loader=${machine_paths[wine_loader]}
wine_server=${machine_paths[wine_server]}
wine() { "$wine_loader" "$@"; }

end_wine_session() {
  # The programs it kills were started by the script, whose shell would report each of them as killed.
  if [ -n "${WINEPREFIX:-}" ]; then { "$wine_server" -k; sleep 0.1; } 2>/dev/null || true; fi
}
trap 'end_wine_session; end_x_session' EXIT

start_wine_session() {
  export HOME=$work/home WINEPREFIX=$work/wine WINEDEBUG=-all
  mkdir -p "$HOME/Documents" "$WINEPREFIX"
  # No downloads of .NET and HTML engines on the first start, no menu entries on the host's desktop.
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  # The new prefix is made, and its server left to end with its last process, before anything else runs: a
  # program started while the prefix is still being set up gets a second service manager, whose RPC
  # service never starts, and every later window then waits 10 s for it.
  wine wineboot --init >"$work/wineboot.log" 2>&1
  "$wine_server" -w
  # Then one server for the whole session, so that each program after the first starts quickly, and its
  # services started here: started by a test, they would hold its output open, and the test would not end.
  "$wine_server" -p
  wine wineboot >>"$work/wineboot.log" 2>&1
}
