#!/usr/bin/env bash
# A player with a perfect memory clears stage 1 in the real window, and stage 2 begins on time.
source "$(dirname "$0")/lib.sh"

e2e_setup "$1"
e2e_write_score_file
e2e_start_game
e2e_play clear_stage.py
