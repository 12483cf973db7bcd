#!/usr/bin/env bash
# The real program started from odd folders. From a folder named in Shift_JIS, the score.dat
# beside it is read (no message at start-up) and gets the result of a game over, and nothing is
# written to /. From a folder whose path is too long for the system to tell, the table is read
# from the player's data folder.
source "$(dirname "$0")/lib.sh"

e2e_setup "$1"
# The steps of lib.sh reach the program through bin/; the kernel gives the folder's real name.
folder="$E2E_ROOT/$(printf '\x83\x51\x81\x5b\x83\x80')"
mv "$E2E_ROOT/bin" "$folder"
ln -s "$folder" "$E2E_ROOT/bin"
root_file=$(cat /score.dat 2>/dev/null || echo none)
e2e_write_score_file
e2e_start_game
[ -z "$(e2e_visible_windows エラー)" ] || fail "start-up in the Shift_JIS folder gave a message"
e2e_play game_over.py "$folder/score.dat"
[ "$(cat /score.dat 2>/dev/null || echo none)" = "$root_file" ] || fail "/score.dat was written"
kill "$GAME_PID"
wait "$GAME_PID" 2>/dev/null || true

# A program folder more than 4096 bytes deep, reached one folder at a time; pic/ lies in it too,
# as the program is started from there.
data="$E2E_ROOT/data"
mkdir -p "$data/tavelune"
printf ' 0  0 \r\n%.0s' 1 2 3 4 5 >"$data/tavelune/score.dat"
"$E2E_PYTHON" - "$E2E_ROOT" "$folder/tavelune" "$E2E_ROOT/work/pic" <<'PYTHON'
import os, shutil, sys
root, program, pictures = sys.argv[1:]
os.chdir(root)
depth = len(root)
while depth <= 4200:
    os.mkdir("d" * 200)
    os.chdir("d" * 200)
    depth += 201
shutil.copy(program, "tavelune")
shutil.copytree(pictures, "pic")
PYTHON
XDG_DATA_HOME="$data" "$E2E_PYTHON" -c '
import os, sys
os.chdir(sys.argv[1])
while os.path.isdir("d" * 200):
    os.chdir("d" * 200)
os.execv("./tavelune", ["tavelune"])' "$E2E_ROOT" &
GAME_PID=$!
for _ in $(seq 200); do
    [ -n "$(e2e_visible_windows エラー)" ] && fail "start-up in the deep folder gave a message"
    [ -n "$(e2e_visible_windows Tavelune)" ] && break
    sleep 0.05
done
e2e_wait_for_main_window
e2e_screenshot deep-folder.png
# The deep tree is removed from inside, as rm cannot reach it by its full path.
kill "$GAME_PID"
wait "$GAME_PID" 2>/dev/null || true
(cd "$E2E_ROOT" && rm -rf d*)
