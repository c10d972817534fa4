#!/usr/bin/env bash
# The program on a screen scaled to 200 % and to 150 % (QT_SCALE_FACTOR, as a desktop's
# scaling sets it), and at 100 %. Every picture pixel shows as a whole block of screen pixels,
# and:
# 1. a click at any screen pixel paints the picture pixel shown under it (a brush of radius
#    0.1 paints exactly one picture pixel), at odd offsets within the blocks;
# 2. a right click picks the colour shown under the pointer;
# 3. after pan steps of one screen pixel, what the canvas shows is what a whole repaint shows
#    (no seam, no block drawn on another grid), the brush outline's too: at 100 % and 200 %
#    Qt scrolls the steps in the X server's copy of the window alone, so the program's own
#    bytes there are stale until it paints them again, and the outline may keep none of them.
# Usage: e2e_scale.sh PATH/TO/kirabonta [PATH/TO/kb_close_window]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/x_session.sh"
e2e_init "$@"

for factor in 2 1.5 1; do
    dir="$E2E_TMP/work-$factor"
    brush="$dir/brush.txt"
    export QT_SCALE_FACTOR=$factor
    app_start_with_brush "$dir" "again-$factor" 0.1
    xdotool windowsize "$WID" 1900 1700
    sleep 1
    app_geometry
    shot "start-$factor"
    # The canvas's top-left screen pixel: right of and below the canvas frame's border, found
    # along a row and a column through the picture's left and top edges.
    note "scale $factor: window at ($WIN_X,$WIN_Y) ${WIN_W}x${WIN_H}"

    # 1. Clicks at screen points spread over a few blocks, at every offset within a block.
    points=()
    for i in $(seq 0 8); do
        points+=("$((WIN_X + 700 + 37 * i + i % 3)) $((WIN_Y + 600 + 29 * i + (i + 1) % 3))")
    done
    for p in "${points[@]}"; do
        read -r x y <<<"$p"
        xdotool mousemove "$x" "$y" click 1
        sleep 0.15
    done
    xdotool mousemove $((WIN_X + 1500)) $((WIN_Y + 1500))
    sleep 0.8
    shot "clicked-$factor"
    for p in "${points[@]}"; do
        read -r x y <<<"$p"
        got="$(pixel "$x" "$y")"
        [ "$got" = "0 0 0" ] ||
            fail "at $factor, a click at screen pixel ($x,$y) left it ($got): the painted pixel is not the one under the pointer"
        # The painted block is whole: no lone device pixel of it, at most 2 wide and high.
        width=0
        for dx in -2 -1 0 1 2; do [ "$(pixel $((x + dx)) "$y")" = "0 0 0" ] && width=$((width + 1)); done
        height=0
        for dy in -2 -1 0 1 2; do [ "$(pixel "$x" $((y + dy)))" = "0 0 0" ] && height=$((height + 1)); done
        if [ "$factor" = 2 ] || [ "$factor" = 1 ]; then
            [ "$width" = "$factor" ] && [ "$height" = "$factor" ] ||
                fail "at scale $factor, the pixel painted at ($x,$y) shows ${width}x${height} screen pixels, not ${factor}x${factor}"
        else
            [ "$width" -ge 1 ] && [ "$width" -le 2 ] && [ "$height" -ge 1 ] && [ "$height" -le 2 ] ||
                fail "at 150 %, the pixel painted at ($x,$y) shows ${width}x${height} screen pixels"
        fi
    done

    # 2. The eyedropper: a right click next to a painted block (on the white picture) picks
    # white; one on the block picks black.
    read -r x y <<<"${points[4]}"
    for dx in 1 2 3; do [ "$(pixel $((x + dx)) "$y")" != "0 0 0" ] && break; done
    xdotool mousemove $((x + dx)) "$y" click 3
    wait_for_slot "$brush" 1 255
    xdotool mousemove "$x" "$y" click 3
    wait_for_slot "$brush" 1 0

    # 3. Pan with the space bar held, the pointer moving one screen pixel at a time.
    xdotool mousemove $((WIN_X + 900)) $((WIN_Y + 900))
    xdotool windowfocus "$WID"
    sleep 0.3
    xdotool keydown space
    sleep 0.3
    for i in $(seq 1 7); do
        xdotool mousemove $((WIN_X + 900 + i)) $((WIN_Y + 900 + i / 2))
        sleep 0.08
    done
    xdotool keyup space
    xdotool mousemove $((WIN_X + 1800)) $((WIN_Y + 1600))
    sleep 0.8
    shot "panned-$factor"
    cp "$E2E_TMP/panned-$factor.rgb" "$E2E_TMP/panned-keep-$factor.rgb"
    # Tab twice: the window is laid out again and the canvas repainted whole, in place.
    xdotool key Tab
    sleep 0.8
    xdotool key Tab
    sleep 1.2
    shot "repainted-$factor"
    cmp -s "$E2E_TMP/panned-keep-$factor.rgb" "$E2E_TMP/repainted-$factor.rgb" ||
        fail "at $factor, what the canvas shows after panning differs from a whole repaint"
    app_close
done
