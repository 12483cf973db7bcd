#!/usr/bin/env bash
# Installs the built game into a temporary prefix as `cmake --install` does for a user, then checks
# the installed tree, has both validators pass the launcher and the metainfo, starts the game
# through its launcher in a private X server, and uninstalls it again.
# Usage: install_test.sh BUILD_FOLDER
source "$(dirname "$0")/../e2e/lib.sh"

build=$1
root="$E2E_ROOT/install root" # the blank makes the launcher quote its paths
prefix="$root/usr"
game="$prefix/share/tavelune"
app_id=io.github.tavelune.tavelune
launcher="$prefix/share/applications/$app_id.desktop"
metainfo="$prefix/share/metainfo/$app_id.metainfo.xml"
icon="$prefix/share/icons/hicolor/48x48/apps/tavelune.png"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# cmake --install writes its manifest into the build folder; keep the one of the user's install.
manifest="$build/install_manifest.txt"
if [ -f "$manifest" ]; then cp "$manifest" "$E2E_ROOT/manifest.saved"; fi
restore_manifest() {
    if [ -f "$E2E_ROOT/manifest.saved" ]; then
        cp "$E2E_ROOT/manifest.saved" "$manifest"
    else
        rm -f "$manifest"
    fi
}
trap 'restore_manifest; e2e_cleanup' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

# The game folder: the program beside the thirteen pictures.
[ -x "$game/tavelune" ] || fail "no executable $game/tavelune"
pictures=(0 1 2 3 4 5 6 7 8 life life2 nolife nolife2)
[ "$(ls "$game/pic" | wc -l)" -eq ${#pictures[@]} ] || fail "pic/ holds: $(ls "$game/pic")"
for name in "${pictures[@]}"; do
    cmp "$TAVELUNE_SOURCE_DIR/pic/$name.bmp" "$game/pic/$name.bmp" || fail "pic/$name.bmp differs"
done
[ "$(identify -format '%wx%h' "$icon")" = 48x48 ] || fail "$icon is not 48 x 48"
[ -s "$prefix/share/icons/hicolor/scalable/apps/tavelune.svg" ] || fail "no scalable icon"

# The launcher and the metainfo pass their validators; validate-tree also checks that the
# metainfo's launchable is the installed launcher.
report=$(desktop-file-validate "$launcher" 2>&1) || fail "desktop-file-validate: $report"
[ -z "$report" ] || fail "desktop-file-validate: $report"
appstreamcli validate --no-net --explain "$metainfo"
appstreamcli validate-tree --no-net --explain "$root"

# The launcher names the installed program and folder of this very prefix.
exec_value=$(sed -n 's/^Exec=//p' "$launcher")
path_value=$(sed -n 's/^Path=//p' "$launcher")
[ "$exec_value" = "\"$game/tavelune\"" ] || fail "Exec=$exec_value"
[ "$path_value" = "$game" ] || fail "Path=$path_value"

# Started as a desktop starts it, from the launcher: the main window shows with the game's icon,
# and the program runs in its own folder, where it finds pic/. An empty table of the file's own
# format keeps start-up free of a message box.
printf ' 0  0 \r\n%.0s' 1 2 3 4 5 >"$game/score.dat"
e2e_start_xvfb
gio launch "$launcher"
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Tavelune$' | head -n 1)
[ -n "$window" ] || fail "no window Tavelune"
GAME_PID=$(xdotool getwindowpid "$window")
[ "$(readlink "/proc/$GAME_PID/exe")" = "$game/tavelune" ] || fail "another program runs"
[ "$(readlink "/proc/$GAME_PID/cwd")" = "$game" ] || fail "started in $(readlink "/proc/$GAME_PID/cwd")"
xprop -id "$window" WM_CLASS | grep -q '"tavelune"' || fail "WM_CLASS differs from StartupWMClass"
xprop -id "$window" -notype 32c _NET_WM_ICON | "$E2E_PYTHON" "$(dirname "$0")/check_window_icon.py" \
    "$TAVELUNE_SOURCE_DIR/data/icons/tavelune.png"
kill "$GAME_PID"

# Uninstalling removes every installed file, the generated launcher included, and keeps only the
# scores the game wrote in its folder.
"$TAVELUNE_SOURCE_DIR/scripts/uninstall.sh" "$build" >/dev/null
left=$(find "$root" -type f)
[ "$left" = "$game/score.dat" ] || fail "left after uninstall: $left"
