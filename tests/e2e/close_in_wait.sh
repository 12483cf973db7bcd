#!/usr/bin/env bash
# The close box of the main window during the wait of the mismatch that costs the last life ends
# the real program at once, with status 0: the game does not run on to its end, and score.dat is
# left as it was.
source "$(dirname "$0")/lib.sh"

e2e_setup "$1"
printf ' 3  250 qwerty\r\n 1  20 asdfgh\r\n 0  0 \r\n 0  0 \r\n 0  0 \r\n' >"$E2E_ROOT/bin/score.dat"
touch -d '2001-02-03 04:05:06' "$E2E_ROOT/bin/score.dat"
e2e_start_game
e2e_play close_in_wait.py "$E2E_ROOT/bin/score.dat"
e2e_expect_exit 0
