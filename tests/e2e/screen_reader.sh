#!/usr/bin/env bash
# A blind player with a screen reader's view of the game: on a private D-Bus session with its own
# accessibility bus, the game started with accessibility on, and a player that knows the board
# only from the accessibility tree and turns cards only by their press action clears a stage and
# plays on to game over, while the screen is checked against the tree at every step.
if [ -z "${TAVELUNE_PRIVATE_BUS:-}" ]; then
    TAVELUNE_PRIVATE_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "$0")/lib.sh"

e2e_setup "$1"
e2e_write_score_file

# The accessibility bus of this session; its registry is started by that bus when the game asks.
/usr/libexec/at-spi-bus-launcher --launch-immediately 2>/dev/null &
LAUNCHER_PID=$!
trap 'kill "$LAUNCHER_PID" 2>/dev/null || true; e2e_cleanup' EXIT
for _ in $(seq 100); do
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q true && break
    sleep 0.05
done

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
e2e_start_game
e2e_play screen_reader.py "$E2E_ROOT/bin/score.dat"
