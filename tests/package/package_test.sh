#!/usr/bin/env bash
# The Debian package as a player gets it: built by scripts/package.sh, passed by lintian without
# an error or a warning, installed with apt-get on this machine, played to game over twice by an
# ordinary user (nobody, with a home of its own) under Xvfb, the result of the first game kept for
# the second; then removed, leaving nothing but that player's score file.
# It installs and removes a package, so it runs only as root, alone, and only when no tavelune
# package is installed.
# Usage: package_test.sh BUILD_FOLDER
source "$(dirname "$0")/../e2e/lib.sh"

SKIP=77
if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: the package test installs a package and needs root"
    exit $SKIP
fi
if dpkg-query -W -f='${Status}' tavelune 2>/dev/null | grep -q "install ok installed"; then
    echo "SKIP: a tavelune package is installed already; the test would replace and remove it"
    exit $SKIP
fi

fail() {
    echo "FAIL: $*" >&2
    echo "screenshots: $E2E_ARTIFACTS" >&2
    exit 1
}

apt_get() {
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 -y -q "$@" >/dev/null
}
remove_package() {
    if dpkg-query -W -f='${Status}' tavelune 2>/dev/null | grep -q "installed"; then
        apt_get remove tavelune || dpkg --purge tavelune
    fi
}
trap 'remove_package; e2e_cleanup' EXIT

rm -rf "$E2E_ARTIFACTS"
mkdir -p "$E2E_ARTIFACTS"

# Built and checked.
deb=$("$TAVELUNE_SOURCE_DIR/scripts/package.sh" "$1/package")
[[ "$(basename "$deb")" =~ ^tavelune_[0-9.]+-[0-9]+_$(dpkg --print-architecture)\.deb$ ]] ||
    fail "package named $deb"
lintian --fail-on error,warning --pedantic --display-info "$deb" ||
    fail "lintian reports an error or a warning"
depends=$(dpkg-deb -f "$deb" Depends)
[[ "$depends" == *"fonts-ipaexfont-gothic | fonts-japanese-gothic"* ]] ||
    fail "Depends lacks the Japanese font: $depends"
[[ "$depends" == *libqt6widgets6* ]] || fail "Depends lacks Qt's widgets: $depends"
files=$(dpkg-deb -c "$deb" | awk '{ print substr($6, 2) }' | grep -v '/$')
for file in /usr/games/tavelune /usr/libexec/tavelune/tavelune /usr/share/games/tavelune/pic/8.bmp \
    /usr/share/doc/tavelune/copyright /usr/share/doc/tavelune/changelog.Debian.gz \
    /usr/share/applications/io.github.tavelune.tavelune.desktop \
    /usr/share/metainfo/io.github.tavelune.tavelune.metainfo.xml \
    /usr/share/icons/hicolor/256x256/apps/tavelune.png /usr/share/man/man6/tavelune.6.gz; do
    grep -qx "$file" <<<"$files" || fail "the package lacks $file"
done
version=$(dpkg-deb -f "$deb" Version)
grep -q "<release version=\"${version%-*}\"" \
    "$TAVELUNE_SOURCE_DIR/data/io.github.tavelune.tavelune.metainfo.xml" ||
    fail "the metainfo has no release $version"

# Installed.
apt_get install "$deb"
player_path=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games # Debian's for a user
[ "$(PATH=$player_path command -v tavelune)" = /usr/games/tavelune ] ||
    fail "tavelune is not on a player's PATH"

# An ordinary user, whose home and runtime folder are temporary; the score file is looked for in
# its data folder, XDG_DATA_HOME being unset.
player_home="$E2E_ROOT/home"
mkdir -p "$player_home" "$E2E_ROOT/runtime"
chown nobody:nogroup "$player_home" "$E2E_ROOT/runtime"
chmod 700 "$E2E_ROOT/runtime"
chmod 755 "$E2E_ROOT"
score_file="$player_home/.local/share/tavelune/score.dat"
e2e_start_xvfb

# start_as_player: starts the command on PATH as that user from its home, as a shell would.
start_as_player() {
    (cd "$player_home" && exec setpriv --reuid=nobody --regid=nogroup --clear-groups \
        env -i HOME="$player_home" LANG=C.UTF-8 PATH="$player_path" DISPLAY="$DISPLAY" \
        XDG_RUNTIME_DIR="$E2E_ROOT/runtime" tavelune 2>>"$E2E_ARTIFACTS/game.log") &
    GAME_PID=$!
}

play_game_over() {
    e2e_wait_for_main_window
    [ "$(stat -c %U "/proc/$GAME_PID")" = nobody ] || fail "the game does not run as nobody"
    [ "$(readlink "/proc/$GAME_PID/exe")" = /usr/libexec/tavelune/tavelune ] ||
        fail "another program runs: $(readlink "/proc/$GAME_PID/exe")"
    [ "$(readlink "/proc/$GAME_PID/cwd")" = /usr/share/games/tavelune ] ||
        fail "started in $(readlink "/proc/$GAME_PID/cwd")"
    "$E2E_PYTHON" "$(dirname "$0")/game_over_kept.py" "$GAME_WINDOW" "$GAME_PID" \
        /usr/share/games/tavelune/pic "$E2E_ARTIFACTS" "$score_file"
    kill "$GAME_PID"
    wait "$GAME_PID" 2>/dev/null || true
    GAME_PID=
}

# The first run: there is no score file yet, so the "エラー" box comes first.
start_as_player
for _ in $(seq 200); do
    box=$(e2e_visible_windows エラー)
    [ -n "$box" ] && break
    sleep 0.05
done
[ -n "$box" ] || fail "the first run showed no エラー box"
xdotool key Return
play_game_over
[ "$(stat -c %U "$score_file")" = nobody ] || fail "$score_file is not the player's"

# The second run finds the result: no box, and the next game over keeps it above its own.
start_as_player
e2e_wait_for_main_window
[ -z "$(e2e_visible_windows エラー)" ] || fail "the second run showed the エラー box"
play_game_over
cp "$score_file" "$E2E_ARTIFACTS/score.dat"

# Removed: none of the package's files or folders is left, and the player's scores are.
apt_get remove tavelune
for file in $files; do
    [ ! -e "$file" ] || fail "$file is left after apt-get remove"
done
for dir in /usr/libexec/tavelune /usr/share/games/tavelune /usr/share/doc/tavelune; do
    [ ! -e "$dir" ] || fail "$dir is left after apt-get remove"
done
[ -s "$score_file" ] || fail "apt-get remove took the player's score file"
echo "kept across runs and the removal: $(tr -d '\r' <"$score_file" | tr '\n' '|')"
