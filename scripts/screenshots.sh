#!/usr/bin/env bash
# Takes the README's screenshots, docs/screenshot-game.png and docs/screenshot-highscores.png,
# from the game under a private X server, with a score.dat that holds a few results.
# usage: scripts/screenshots.sh [EXECUTABLE]; without one it builds build/tavelune first.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -eq 0 ]; then
    scripts/build.sh --test
    set -- build/tavelune
fi
export TAVELUNE_SOURCE_DIR=$PWD
source tests/e2e/lib.sh

e2e_setup "$1"
# Four results in the file's own format: stage, score and the pass made from the score.
printf '%s\r\n' ' 4  690 rncowe' ' 3  480 puatph' ' 2  260 gyzdub' ' 1  70 hqmelk' ' 0  0 ' \
    >"$E2E_ROOT/bin/score.dat"
e2e_start_game
"$E2E_PYTHON" scripts/screenshots.py "$GAME_WINDOW" "$GAME_PID" "$E2E_ROOT/work/pic" \
    "$E2E_ARTIFACTS" docs
