#!/usr/bin/env bash
# Configures build/ and builds the game; with --test, installs the test packages too and builds
# everything, the tests included.
# Usage: scripts/build.sh [--test]
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install_deps.sh "$@"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
if [ "${1:-}" = --test ]; then
    cmake --build build
else
    cmake --build build --target tavelune
fi
