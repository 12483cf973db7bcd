#!/usr/bin/env bash
# The real program at QT_SCALE_FACTOR 1 and 2, each after a Start: at 2 the window is twice the
# size, the cards are drawn from the full-resolution pictures and the gauge is the same raster with
# every pixel a 2 × 2 block, and so is the focus ring that the keys of the Start bring up. At the
# fractional factors 1.25 and 1.5 every life slot shows the scale-1 slot pixel for pixel.
source "$(dirname "$0")/lib.sh"

E2E_SCREEN=1600x1200 # the doubled window does not fit on 800 × 600
e2e_setup "$1"
e2e_write_score_file

for scale in 1 2 1.25 1.5; do
    QT_SCALE_FACTOR=$scale e2e_start_game
    # Start: open "ﾒﾆｭｰ" at its title, then its first entry.
    xdotool mousemove --window "$GAME_WINDOW" "$(awk "BEGIN { print int(20 * $scale) }")" \
        "$(awk "BEGIN { print int(9 * $scale) }")" click 1
    sleep 0.3
    xdotool key Down Return
    sleep 1
    e2e_screenshot "scale$scale.png"
    kill "$GAME_PID"
    wait "$GAME_PID" 2>/dev/null || true
    GAME_PID=
done

"$E2E_PYTHON" "$E2E_DIR/hidpi_check.py" "$E2E_ARTIFACTS/scale1.png" "$E2E_ARTIFACTS/scale2.png" \
    "$E2E_ARTIFACTS/scale1.25.png" "$E2E_ARTIFACTS/scale1.5.png" \
    "$E2E_ROOT/work/pic"
