#!/usr/bin/env bash
# A blind player with a screen reader's view of the game: on a private D-Bus session with its own
# accessibility bus, the game started with accessibility on, and a player that knows the board
# only from the accessibility tree and turns cards only by their press action clears a stage and
# plays on to game over, while the screen is checked against the tree at every step.
if [ -z "${TAVELUNE_PRIVATE_BUS:-}" ]; then
    TAVELUNE_PRIVATE_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "$0")/lib.sh"

e2e_setup "$1"
e2e_write_score_file

e2e_start_accessibility_bus
# The screen reader's words in Japanese, as a Japanese desktop has them.
export LANG=ja_JP.UTF-8
e2e_start_game
e2e_play screen_reader.py "$E2E_ROOT/bin/score.dat"
