#!/usr/bin/env bash
# The open menu's highlighted title and entry in the real window, at scale 1 and 2: their text
# stands at 4.5 : 1 or more against the highlight, measured on the screen's pixels.
source "$(dirname "$0")/lib.sh"

E2E_SCREEN=1600x1200 # the doubled window does not fit on 800 × 600
e2e_setup "$1"
e2e_write_score_file
for scale in 1 2; do
    QT_SCALE_FACTOR=$scale e2e_start_game
    xdotool windowfocus --sync "$GAME_WINDOW"
    e2e_play menu_highlight.py "$scale"
    kill "$GAME_PID"
    wait "$GAME_PID" 2>/dev/null || true
    GAME_PID=
done
