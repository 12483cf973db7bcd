#!/usr/bin/env bash
# Removes what `cmake --install` put in place, as listed in the build folder's
# install_manifest.txt, and the game's folder once it is empty. The game's score.dat is kept.
# Usage: scripts/uninstall.sh [build-folder]   (default "build")
set -euo pipefail

manifest=${1:-build}/install_manifest.txt
if [ ! -f "$manifest" ]; then
    echo "uninstall: $manifest not found; it is written by cmake --install" >&2
    exit 1
fi

game_dir=
# The manifest's last line has no newline of its own.
while IFS= read -r file || [ -n "$file" ]; do
    rm -f -- "$file"
    [ "$(basename -- "$file")" = tavelune ] && game_dir=$(dirname -- "$file")
done <"$manifest"

if [ -n "$game_dir" ]; then
    rmdir -- "$game_dir/pic" "$game_dir" 2>/dev/null ||
        echo "uninstall: kept $game_dir, which still holds files such as score.dat (your high scores)"
fi
