#!/usr/bin/env bash
# Removes what `cmake --install` put in place, as listed in the build folder's
# install_manifest.txt, and the game's folders once they are empty. A score.dat with scores in it
# is kept; the empty one the install made goes. After an install staged with DESTDIR, it removes
# the staged files, never those of the live system: the manifest names the paths without DESTDIR,
# and the install recorded it in install_destdir.txt.
# Usage: scripts/uninstall.sh [build-folder]   (default "build")
set -euo pipefail

build=${1:-build}
manifest=$build/install_manifest.txt
if [ ! -f "$manifest" ]; then
    echo "uninstall: $manifest not found; it is written by cmake --install" >&2
    exit 1
fi
destdir=
[ -f "$build/install_destdir.txt" ] && destdir=$(cat "$build/install_destdir.txt")

# The folders of the game's own files: <something>/tavelune and its pic/.
game_dirs=()
# The manifest's last line has no newline of its own.
while IFS= read -r file || [ -n "$file" ]; do
    rm -f -- "$destdir$file"
    dir=$(dirname -- "$destdir$file")
    case "$dir" in
    */tavelune/pic) game_dirs+=("$dir" "$(dirname -- "$dir")") ;;
    */tavelune) game_dirs+=("$dir") ;;
    esac
done <"$manifest"

for dir in "${game_dirs[@]}"; do
    if [ -f "$dir/score.dat" ] && [ ! -s "$dir/score.dat" ]; then rm -f -- "$dir/score.dat"; fi
    if [ -d "$dir" ] && ! rmdir -- "$dir" 2>/dev/null && [ -e "$dir/score.dat" ]; then
        echo "uninstall: kept $dir, which holds score.dat (your high scores)"
    fi
done
