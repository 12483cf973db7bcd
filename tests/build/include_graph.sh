#!/usr/bin/env bash
# The program's folders include one another one way: app, ui, game, scores, ui/platform, each
# using only itself and the folders after it. The windows show the game, the game keeps its
# scores, and everything runs on the platform services; an include the other way makes a circle
# of folders. Fails naming every such include.
# Usage: include_graph.sh [source folder]
set -euo pipefail
cd "${1:-${TAVELUNE_SOURCE_DIR:?}}"

layers=(app ui game scores ui/platform)
rank() {
    local i
    for i in "${!layers[@]}"; do
        [ "${layers[$i]}" = "$1" ] && echo "$i" && return
    done
    echo -1
}

backward=0
for i in "${!layers[@]}"; do
    folder=${layers[$i]}
    while IFS=: read -r file line target; do
        case $target in
        ui/platform/*) included=$(rank ui/platform) ;;
        *) included=$(rank "${target%%/*}") ;;
        esac
        if [ "$included" -ge 0 ] && [ "$included" -lt "$i" ]; then
            echo "FAIL: $file:$line includes $target, from a folder before $folder/" >&2
            backward=1
        fi
    done < <(grep -Hn -o '^#include "[^"]*"' "$folder"/*.h "$folder"/*.cpp |
        sed 's/#include "\(.*\)"$/\1/')
done
[ "$backward" = 0 ] || exit 1
echo "every include of ${layers[*]} points forward"
