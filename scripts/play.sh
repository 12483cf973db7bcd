#!/usr/bin/env bash
# Builds the game and starts it from the project's root, where its pictures are.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/build.sh
exec build/tavelune
