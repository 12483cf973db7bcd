#!/usr/bin/env bash
# A picture missing from pic/: the real program shows the picture message, a dialog titled
# Tavelune, and after OK ends with a failing status; its main window is never shown.
source "$(dirname "$0")/lib.sh"

fail() {
    echo "FAIL: $*" >&2
    echo "screenshots: $E2E_ARTIFACTS" >&2
    exit 1
}

# Whether window $1 is a dialog rather than a normal window such as the main window.
is_dialog() {
    xprop -id "$1" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_DIALOG
}

e2e_setup "$1"
e2e_write_score_file
rm "$E2E_ROOT/work/pic/3.bmp"
e2e_launch_game
box=
for _ in $(seq 200); do
    box=$(e2e_visible_windows Tavelune)
    [ -n "$box" ] && break
    sleep 0.05
done
[ -n "$box" ] || fail "no window titled Tavelune"
is_dialog "$box" || fail "the first window shown is not the message box"
import -window "$box" "$E2E_ARTIFACTS/picture-message.png"
xdotool key Return
for _ in $(seq 100); do
    kill -0 "$GAME_PID" 2>/dev/null || break
    for window in $(e2e_visible_windows Tavelune); do
        is_dialog "$window" || fail "the main window was shown after the picture message"
    done
    sleep 0.05
done
e2e_expect_exit 1
