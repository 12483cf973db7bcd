#!/usr/bin/env bash
# Builds the game and runs every test through CTest: the fast offscreen suite and the tests of the
# real program in its own X server.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/build.sh
cd build
ctest --output-on-failure -j "$(nproc)"
