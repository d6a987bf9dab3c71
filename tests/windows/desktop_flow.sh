#!/usr/bin/env bash
# The Windows game as a player gets it, under Wine in a private X display with a window manager:
# - a silent install into a fresh Wine prefix: the program, its Start-menu shortcuts (the game, and the
#   day's challenge, which starts it with --defi), its uninstaller in Windows' list of programs under the
#   release's version;
# - started by the shortcut: the splash, then the game window; "GO !" and a first piece; a score saved lands
#   in the player's Documents; the rules window; closing the game window shows the farewell window; its
#   link reaches the browser at the board game's address that the program was built with; closing the
#   farewell window ends the program;
# - started from its installed path in a read-only folder: a save there says "Impossible de créer le
#   fichier …" and the game goes on; closing the game and farewell windows ends it with exit code 0;
# - a silent uninstall leaves no file of the game under Program Files, nor the shortcuts.
# Needs no display of its own, and ends every process it starts.
# Usage: desktop_flow.sh SETUP.exe VERSION BOARD_GAME_URL
set -euo pipefail

(($# == 3)) || { echo "usage: $(basename "$0") SETUP.exe VERSION BOARD_GAME_URL" >&2; exit 2; }
setup=$(realpath "$1")
version=$2
board_game_url=$3
source "$(dirname "$0")/../../tools/x-session.sh"
source "$(dirname "$0")/../../tools/wine-session.sh"
source "$(dirname "$0")/../e2e/player.sh"
need xdotool xclip import /usr/bin/convert

installed='C:\Program Files\Doublonix'
start_menu='C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Doublonix'
shortcut="$start_menu\Doublonix.lnk"
challenge_shortcut="$start_menu\Doublonix - Défi du jour.lnk"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Doublonix'
# unix_path WINDOWS_PATH: where a Windows path lies on this side. It runs in $(…), where its failure stops
# the test only through an assignment: its answers are assigned before any check reads them.
unix_path() {
  local path
  path=$(wine winepath -u "$1" 2>/dev/null) && [ -n "$path" ] || fail "winepath cannot place $1"
  echo "$path"
}

# copied_box BOX TITLE: the box's title and text, as Windows copies them with Ctrl+C, one per line. The
# clipboard is emptied first, so that the copy is told from what an earlier box left there; xclip stays to
# serve the empty text, with none of the test's output held open, until the box takes the clipboard.
copied_box() {
  xclip -selection clipboard </dev/null >/dev/null 2>&1
  # xclip takes the clipboard from a child of its own: the box's copy must not come before it.
  wait_for 15 "the clipboard to be emptied" clipboard_is_empty
  xdotool windowactivate --sync "$1" key ctrl+c
  wait_for 15 "the box's text, titled $2, on the clipboard" clipboard_has_line "$2"
  clipboard | grep -v -e '^---' -e '^OK *$'
}
clipboard() { xclip -selection clipboard -o | tr -d '\r'; }
clipboard_is_empty() { local text; text=$(clipboard) && [ -z "$text" ]; }
# clipboard_has_line LINE: prints the clipboard, which wait_for shows if it times out.
clipboard_has_line() {
  local text
  text=$(clipboard) || return 1
  echo "$text"
  grep -q -x -F -e "$1" <<<"$text"
}

# save_score GAME: clicks the score and prints the box that answers; the box is closed.
save_score() {
  local box
  click_the_score "$1"
  wait_for 15 "a box after the save" has_window '^Doublonix$'
  box=$(visible_window '^Doublonix$')
  copied_box "$box" Doublonix
  xdotool windowactivate --sync "$box" key Return
  wait_for 15 "the box to close" no_window '^Doublonix$'
}

# wait_for_the_game: the splash, then the game window alone; prints the game window.
wait_for_the_game() {
  wait_for 60 "the splash" has_window '^Doublonix$'
  wait_for 30 "the game window" has_window '^Doublonix\.exe$'
  wait_for 15 "the splash to leave" no_window '^Doublonix$'
  visible_window '^Doublonix\.exe$'
}

# close_the_game GAME: closes the game window, which shows the farewell window; prints that window.
close_the_game() {
  wmctrl -i -c "$1"
  wait_for 15 "the farewell window" has_window "^Merci d'avoir"
  wait_for 15 "the game window to hide" no_window '^Doublonix\.exe$'
  visible_window "^Merci d'avoir"
}

start_x_session
start_wine_session

# Wine hands web addresses to the Linux side's xdg-open.
stand_in_for_the_browser
# The game's log, which tells when the game goes on. Wine hands no QT_ variable of the Linux side to Windows
# programs; WINEQT_X reaches them as QT_X. Qt on Windows logs to the debugger unless told otherwise.
export WINEQT_LOGGING_RULES="doublonix.game.info=true" WINEQT_FORCE_STDERR_LOGGING=1

wine "$setup" /S
program=$(unix_path "$installed\\Doublonix.exe")
installed_folder=$(unix_path "$installed")
shortcut_file=$(unix_path "$shortcut")
[ -f "$program" ] || fail "the setup did not install Doublonix.exe"
[ -f "$shortcut_file" ] || fail "the setup made no Start-menu shortcut"
challenge_shortcut_file=$(unix_path "$challenge_shortcut")
[ -f "$challenge_shortcut_file" ] || fail "the setup made no Start-menu shortcut for the day's challenge"
# A shortcut's arguments are stored in UTF-16.
LC_ALL=C grep -q -a -P -- '-\x00-\x00d\x00e\x00f\x00i\x00' "$challenge_shortcut_file" ||
  fail "the challenge's shortcut does not start the game with --defi"
wine reg query "$uninstall_key" /v UninstallString | grep -q -F "$installed\\Uninstall.exe" ||
  fail "the uninstaller is not in the list of programs"
wine reg query "$uninstall_key" /v DisplayVersion | tr -d '\r' | grep -q -E "REG_SZ[[:space:]]+$version\$" ||
  fail "the list of programs does not show version $version"

# Started by its shortcut, in the player's Documents. The shortcut's starter ends with the program, but
# does not pass on its exit code: that is checked on the next start.
cd "$work"
wine start /wait "$shortcut" >>"$work/program.log" 2>&1 &
starter=$!
track "$starter"
game=$(wait_for_the_game)

click_go "$game"
wait_for 15 "a first piece on the board" board_shows_a_piece "$game"

saved=$(save_score "$game")
score=$(sed -n 's/^Votre score de \([0-9]*\) a été enregistré dans le fichier \1_sc_doublonix\.txt$/\1/p' <<<"$saved")
[ -n "$score" ] || fail "the save said: $saved"
profile=$(wine cmd /c 'echo %USERPROFILE%' | tr -d '\r') && [ -n "$profile" ] ||
  fail "Windows did not tell the player's profile folder"
documents=$(unix_path "$profile\Documents")
[ "$(cat "$documents/${score}_sc_doublonix.txt" 2>/dev/null)" = "$score" ] ||
  fail "no score file ${score}_sc_doublonix.txt in the player's Documents"

click_the_rules "$game"
wait_for 15 "the rules window" has_window 'du jeu Doublonix$'

farewell=$(close_the_game "$game")
click_the_link "$farewell"
wait_for 15 "the browser to be asked for $board_game_url" browser_asked_for "$board_game_url"
wmctrl -i -c "$farewell"
wait_for 30 "the program to end" bash -c "! kill -0 $starter"

# Started from its installed path in a folder the player may not write to: a read-only bind mount, as
# root writes into any folder.
readonly_folder=$work/readonly
mkdir "$readonly_folder"
if mount --bind "$readonly_folder" "$readonly_folder" 2>/dev/null; then
  trap 'end_wine_session; umount -l "$readonly_folder"; end_x_session' EXIT
  mount -o remount,bind,ro "$readonly_folder" "$readonly_folder" || fail "cannot make $readonly_folder read-only"
  cd "$readonly_folder"
else
  echo "windows desktop flow: the save into a read-only folder is skipped: cannot mount (needs root with the right to mount)"
fi
wine "$installed\\Doublonix.exe" >>"$work/program.log" 2>&1 &
app=$!
track "$app"
game=$(wait_for_the_game)
click_go "$game"
wait_for 15 "a first piece on the board" board_shows_a_piece "$game"
if [ "$PWD" = "$readonly_folder" ]; then
  refused=$(save_score "$game")
  grep -q -x 'Impossible de créer le fichier [0-9]*_sc_doublonix\.txt\.' <<<"$refused" ||
    fail "a save into a read-only folder said: $refused"
  left=$(ls -A "$readonly_folder")
  [ -z "$left" ] || fail "the read-only folder holds $left"
  # grep -c fails when it counts none, which is no failure here.
  ticks=$(grep -c ' tick: ' "$work/program.log" || true)
  wait_for 15 "the game to go on" bash -c "(( \$(grep -c ' tick: ' '$work/program.log') > $ticks ))"
fi
farewell=$(close_the_game "$game")
close_the_farewell_window "$farewell" "$app"
cd "$work"

# The uninstaller hands over to a copy of itself and returns at once: wait for the copy's work.
wine "$installed\\Uninstall.exe" /S
wait_for 60 "the uninstall" bash -c "! '$wine_loader' reg query '$uninstall_key'"
wait_for 30 "the uninstall to remove the files" test ! -e "$installed_folder"
[ ! -e "$shortcut_file" ] || fail "the uninstall left the Start-menu shortcut"
[ ! -e "$challenge_shortcut_file" ] || fail "the uninstall left the challenge's Start-menu shortcut"
echo "windows desktop flow: passed"
