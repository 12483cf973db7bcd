#!/usr/bin/env bash
# The whole game by keyboard alone, in the real window and with no mouse event at all: the menu by
# Alt, the cards by the arrows and Space or Return; stage 1 cleared, stage 2 lost, the result in
# score.dat, the high-score window closed by Return.
source "$(dirname "$0")/lib.sh"

e2e_setup "$1"
e2e_write_score_file
e2e_start_game
# The keyboard goes to the window it is given to; no pointer is moved to the window.
xdotool windowfocus --sync "$GAME_WINDOW"
e2e_play keyboard_play.py "$E2E_ROOT/bin/score.dat"
