#!/usr/bin/env bash
# Two copies of the program beside one score.dat, each in an X server of its own, both started
# before either game is over: the first to end scores 20, the other 10, and score.dat keeps both.
source "$(dirname "$0")/lib.sh"

FIRST_XVFB_PID=
FIRST_GAME_PID=
two_copies_cleanup() {
    [ -n "$FIRST_GAME_PID" ] && kill "$FIRST_GAME_PID" 2>/dev/null || true
    [ -n "$FIRST_XVFB_PID" ] && kill "$FIRST_XVFB_PID" 2>/dev/null || true
    e2e_cleanup
}
trap two_copies_cleanup EXIT

# expect_score_file PATTERN: score.dat matches the extended regular expression PATTERN (its CR LF
# line ends as "|") within 5 s of the game over.
expect_score_file() {
    local content=
    for _ in $(seq 100); do
        content=$(tr '\r\n' '~|' <"$E2E_ROOT/bin/score.dat" | sed 's/~|/|/g')
        grep -Eqx "$1" <<<"$content" && return 0
        sleep 0.05
    done
    fail "score.dat holds '$content', not '$1'"
}

e2e_setup "$1"
e2e_write_score_file
e2e_start_game
FIRST_XVFB_PID=$XVFB_PID FIRST_GAME_PID=$GAME_PID
FIRST_DISPLAY=$DISPLAY FIRST_WINDOW=$GAME_WINDOW

e2e_start_xvfb
e2e_start_game
e2e_play two_copies.py 2
expect_score_file ' 1  20 [a-z]{6}\|( 0  0 \|){4}'

export DISPLAY=$FIRST_DISPLAY
GAME_WINDOW=$FIRST_WINDOW GAME_PID=$FIRST_GAME_PID
e2e_play two_copies.py 1
expect_score_file ' 1  20 [a-z]{6}\| 1  10 [a-z]{6}\|( 0  0 \|){3}'
