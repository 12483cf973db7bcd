#!/usr/bin/env bash
# The real program in a real X window: after start-up the board shows sixteen equal card backs.
source "$(dirname "$0")/lib.sh"

e2e_setup "$1"
e2e_write_score_file
e2e_start_game
e2e_screenshot startup.png
"$E2E_PYTHON" "$E2E_DIR/check_board.py" "$E2E_ARTIFACTS/startup.png" \
    "$TAVELUNE_SOURCE_DIR/pic/8.bmp" all-backs
