#!/usr/bin/env bash
# The real program in a real X window: after start-up the board shows sixteen equal card backs.
# Its captions and menu are drawn in the game's font: the window looks the same, pixel for pixel,
# as under a fontconfig whose only font is IPAex Gothic, where every font is the game's font.
source "$(dirname "$0")/lib.sh"

e2e_setup "$1"
e2e_write_score_file
e2e_start_game
e2e_screenshot startup.png
"$E2E_PYTHON" "$E2E_DIR/check_board.py" "$E2E_ARTIFACTS/startup.png" \
    "$TAVELUNE_SOURCE_DIR/pic/8.bmp" all-backs
kill "$GAME_PID"
wait "$GAME_PID" || true
GAME_PID=

ipaex=$(readlink -f "$(fc-match -f '%{file}' IPAexGothic)")
[[ "$ipaex" == */ipaexg.ttf ]] || fail "IPAex Gothic is not installed (fonts-ipaexfont-gothic)"
cat >"$E2E_ROOT/ipaex-only.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <dir>$(dirname "$ipaex")</dir>
  <cachedir>$E2E_ROOT/fontconfig-cache</cachedir>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
</fontconfig>
CONF
FONTCONFIG_FILE="$E2E_ROOT/ipaex-only.conf" e2e_start_game
e2e_screenshot startup-ipaex-only.png
"$E2E_PYTHON" "$E2E_DIR/same_pixels.py" "$E2E_ARTIFACTS/startup.png" \
    "$E2E_ARTIFACTS/startup-ipaex-only.png" || fail "the window is not drawn in the game's font"
