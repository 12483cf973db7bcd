#!/usr/bin/env bash
# Builds the game and runs every test through CTest: the fast offscreen suite and the tests of the
# real program in its own X server; then runs the score-file fuzzer for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/build.sh
ctest --test-dir build --output-on-failure -j "$(nproc)"

# The fuzzer needs clang and is built on its own, without Qt.
cmake -S . -B build-fuzz -G Ninja -DTAVELUNE_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build-fuzz
ctest --test-dir build-fuzz --output-on-failure
