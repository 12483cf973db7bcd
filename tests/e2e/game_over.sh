#!/usr/bin/env bash
# Seven mismatches end the game in the real window, and score.dat beside the program gets the
# result; the working folder gets no file.
source "$(dirname "$0")/lib.sh"

e2e_setup "$1"
e2e_write_score_file
e2e_start_game
e2e_play game_over.py "$E2E_ROOT/bin/score.dat"
if [ -e "$E2E_ROOT/work/score.dat" ]; then
    echo "FAIL: score.dat written to the working folder" >&2
    exit 1
fi
