#!/usr/bin/env bash
# The installed package as its players get it, run by autopkgtest (debian/tests/control) in its
# testbed as root: the command on PATH starts the installed program in the folder of its pictures
# under Xvfb. Root plays to game over: the result goes to root's data folder, never into the
# program's folder, which root could write. An ordinary user (nobody, with a home of its own)
# plays to game over twice, the first result kept for the second.
source "$(dirname "$0")/../e2e/lib.sh"

E2E_ARTIFACTS=${AUTOPKGTEST_ARTIFACTS:-$E2E_ARTIFACTS}
[ "$(id -u)" -eq 0 ] || fail "the test plays as root and as nobody, so it runs as root"
rm -rf "$E2E_ARTIFACTS"
mkdir -p "$E2E_ARTIFACTS"
chmod 755 "$E2E_ROOT"
player_path=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games # Debian's for a user
[ "$(PATH=$player_path command -v tavelune)" = /usr/games/tavelune ] ||
    fail "tavelune is not on a player's PATH"
e2e_start_xvfb

# start_as USER HOME: starts the command on PATH as that user from its home, as a shell would,
# with XDG_DATA_HOME unset.
start_as() {
    mkdir -p "$E2E_ROOT/runtime-$1"
    chown "$1" "$E2E_ROOT/runtime-$1"
    chmod 700 "$E2E_ROOT/runtime-$1"
    (cd "$2" && exec setpriv --reuid="$1" --regid="$(id -g "$1")" --clear-groups \
        env -i HOME="$2" LANG=C.UTF-8 PATH="$player_path" DISPLAY="$DISPLAY" \
        XDG_RUNTIME_DIR="$E2E_ROOT/runtime-$1" tavelune 2>>"$E2E_ARTIFACTS/game-$1.log") &
    GAME_PID=$!
}

# first_run USER HOME: the first start finds no score file, so the "エラー" box comes first.
first_run() {
    start_as "$1" "$2"
    for _ in $(seq 200); do
        box=$(e2e_visible_windows エラー)
        [ -n "$box" ] && break
        sleep 0.05
    done
    [ -n "$box" ] || fail "the first run of $1 showed no エラー box"
    xdotool key Return
}

# play_game_over USER SCORE_FILE: plays the started game to game over; the result joins SCORE_FILE.
play_game_over() {
    e2e_wait_for_main_window
    [ "$(stat -c %U "/proc/$GAME_PID")" = "$1" ] || fail "the game does not run as $1"
    [ "$(readlink "/proc/$GAME_PID/exe")" = /usr/libexec/tavelune/tavelune ] ||
        fail "another program runs: $(readlink "/proc/$GAME_PID/exe")"
    [ "$(readlink "/proc/$GAME_PID/cwd")" = /usr/share/games/tavelune ] ||
        fail "started in $(readlink "/proc/$GAME_PID/cwd")"
    "$E2E_PYTHON" "$(dirname "$0")/game_over_kept.py" "$GAME_WINDOW" "$GAME_PID" \
        /usr/share/games/tavelune/pic "$E2E_ARTIFACTS" "$2"
    kill "$GAME_PID"
    wait "$GAME_PID" 2>/dev/null || true
    GAME_PID=
    [ "$(stat -c %U "$2")" = "$1" ] || fail "$2 is not $1's"
}

# Root, whose home is its own as the system says.
root_home=$(getent passwd root | cut -d: -f6)
rm -rf "$root_home/.local/share/tavelune"
first_run root "$root_home"
play_game_over root "$root_home/.local/share/tavelune/score.dat"
[ "$(ls -A /usr/libexec/tavelune)" = tavelune ] ||
    fail "root's game left files in the program's folder: $(ls -A /usr/libexec/tavelune)"

# An ordinary user: the second run finds the first result, shows no box, and keeps it above its own.
player_home="$E2E_ROOT/home"
mkdir -p "$player_home"
chown nobody:nogroup "$player_home"
score_file="$player_home/.local/share/tavelune/score.dat"
first_run nobody "$player_home"
play_game_over nobody "$score_file"
start_as nobody "$player_home"
e2e_wait_for_main_window
[ -z "$(e2e_visible_windows エラー)" ] || fail "the second run showed the エラー box"
play_game_over nobody "$score_file"
cp "$score_file" "$E2E_ARTIFACTS/score.dat"
echo "nobody's table after two games: $(tr -d '\r' <"$score_file" | tr '\n' '|')"
