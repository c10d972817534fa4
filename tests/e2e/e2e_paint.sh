#!/usr/bin/env bash
# Painting with the normal brush: a left-button drag across the canvas leaves a black line
# (the default brush colour) along its path and nowhere else; the picture starts 100 px right
# of and below the canvas's top-left corner.
# Usage: e2e_paint.sh PATH/TO/kirabonta [PATH/TO/kb_close_window]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/x_session.sh"
e2e_init "$@"

app_start "$work" run
wait_for_picture before
expect_picture_offset 100 100

# Drag from canvas point (300,400) to (700,400) in steps of 50 px.
y=$((CANVAS_Y + 400))
press_drag_row "$y" "$((CANVAS_X + 300))" 50 "$((CANVAS_X + 700))"
sleep 0.05
xdotool mouseup 1
# Park the pointer away from the path.
xdotool mousemove "$((CANVAS_X + 900))" "$((CANVAS_Y + 900))"

# Wait for the end of the line to show.
for i in $(seq 20); do
    shot after
    [ "$(pixel $((CANVAS_X + 690)) "$y")" = "0 0 0" ] && break
    sleep 0.5
done
# E2E_SCREENSHOT=FILE.png keeps this screenshot (as the README's picture is made).
if [ -n "${E2E_SCREENSHOT:-}" ]; then shot_png after "$E2E_SCREENSHOT"; fi

# Along the path, across the brush's width (radius 10): black.
for x in $(seq 300 10 700); do
    for dy in -7 0 7; do
        p="$(pixel $((CANVAS_X + x)) $((y + dy)))"
        [ "$p" = "0 0 0" ] || fail "canvas point ($x,$((400 + dy))) on the stroke is ($p), expected black"
    done
done
# Just beyond the brush's reach above, below and past both ends: still the checkerboard.
for point in 300,370 500,370 700,370 300,430 500,430 700,430 260,400 740,400 500,800 900,200; do
    cxp=${point%,*} cyp=${point#*,}
    p="$(pixel $((CANVAS_X + cxp)) $((CANVAS_Y + cyp)))"
    is_checker "$p" || fail "canvas point ($cxp,$cyp) off the stroke is ($p), expected the checkerboard"
done
# The stroke moved nothing: the picture is still where it was.
locate_picture || fail "the picture no longer shows after painting"
expect_picture_offset 100 100

app_close
