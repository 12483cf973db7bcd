#!/usr/bin/env bash
# The first run, without score.dat: the "エラー" box comes up while the main window is not yet
# shown, with the game's icon at the 48 × 48 it is given before the main window; only OK lets start-up go on to the main window with its sixteen card backs. Reading does
# not create the file.
source "$(dirname "$0")/lib.sh"

e2e_setup "$1"
e2e_launch_game
for _ in $(seq 200); do
    box=$(e2e_visible_windows エラー)
    [ -n "$box" ] && break
    [ -n "$(e2e_visible_windows Tavelune)" ] && fail "the main window came before the error box"
    sleep 0.05
done
[ -n "$box" ] || fail "no window titled エラー"
import -window "$box" "$E2E_ARTIFACTS/error-box.png"
mkdir "$E2E_ROOT/icon-48"
cp "$TAVELUNE_SOURCE_DIR/data/icons/tavelune-48.png" "$E2E_ROOT/icon-48/"
xprop -len 1000000 -id "$box" -notype 32c _NET_WM_ICON |
    "$E2E_PYTHON" "$TAVELUNE_SOURCE_DIR/tests/install/check_window_icon.py" "$E2E_ROOT/icon-48" ||
    fail "the error box's icon"

# The box stays up until OK, and the main window stays unmapped meanwhile.
for _ in $(seq 10); do
    [ -z "$(e2e_visible_windows Tavelune)" ] || fail "the main window is shown with the error box"
    [ -n "$(e2e_visible_windows エラー)" ] || fail "the error box closed by itself"
    sleep 0.1
done
xdotool key Return

e2e_wait_for_main_window
[ -z "$(e2e_visible_windows エラー)" ] || fail "the error box is still up with the main window"
e2e_screenshot startup.png
"$E2E_PYTHON" "$E2E_DIR/check_board.py" "$E2E_ARTIFACTS/startup.png" \
    "$TAVELUNE_SOURCE_DIR/pic/8.bmp" all-backs || fail "the board after start-up"
[ ! -e "$E2E_ROOT/bin/score.dat" ] || fail "reading score.dat created it"
