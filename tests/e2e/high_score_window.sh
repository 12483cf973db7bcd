#!/usr/bin/env bash
# The real high-score window: ﾊｲｽｺｱ opens it over the main window with the rows of score.dat, it
# stays out of the task bar, and OK and its close box each close it while the game goes on.
# Its labels are read through the accessibility bus, on a session bus of the test's own.
[ -n "${E2E_SESSION_BUS:-}" ] || E2E_SESSION_BUS=1 exec dbus-run-session -- bash "$0" "$@"
source "$(dirname "$0")/lib.sh"

e2e_setup "$1"
printf ' 12  4560 qhvdmr\r\n 3  250 qwerty\r\n 1  20 asdfgh\r\n-1  10 zxcvbn\r\n 0  0 \r\n' \
    >"$E2E_ROOT/bin/score.dat"
# Starts the accessibility bus before the game, so that the game registers on it.
"$E2E_PYTHON" -c 'import pyatspi; pyatspi.Registry.getDesktop(0)'
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
e2e_start_game
e2e_play high_score_window.py "12 4560" "3 250" "1 20" "-1 10" "0 0"
