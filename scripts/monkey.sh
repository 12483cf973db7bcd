#!/usr/bin/env bash
# Runs the monkey test with random seeds, which the test command never does: its suite runs the
# same fixed seeds every time. Each seed is printed as it runs, and each failing one with the
# command that replays it. Needs the tree of scripts/build.sh.
# usage: scripts/monkey.sh [SEEDS]   (20 unless given)
set -euo pipefail
cd "$(dirname "$0")/.."

monkey=build/tests/test_monkey
[ -x "$monkey" ] || { echo "no $monkey: run scripts/build.sh first" >&2; exit 2; }
log=$(mktemp)
trap 'rm -f "$log"' EXIT

failures=0
for _ in $(seq "${1:-20}"); do
    seed=$(od -An -N8 -tu8 /dev/urandom | tr -d ' ')
    if QT_QPA_PLATFORM=offscreen TAVELUNE_MONKEY_SEED=$seed "$monkey" >"$log" 2>&1; then
        echo "seed $seed: passed"
    else
        failures=$((failures + 1))
        grep -E '^(FAIL|   Loc)' "$log" || tail -n 20 "$log"
        echo "seed $seed: FAILED; replay with" \
            "QT_QPA_PLATFORM=offscreen TAVELUNE_MONKEY_SEED=$seed $monkey"
    fi
done
[ "$failures" -eq 0 ] || { echo "$failures seeds failed" >&2; exit 1; }
