#!/usr/bin/env bash
# Panning: with the space bar held, moving the pointer drags the picture by the pointer's
# movement since its first motion; after the space bar is released the pointer moves freely.
# The space bar is held for over a second before the drag, as a child does.
#
# The X server repeats the held space bar as a real keyboard does (release/press pairs),
# which must not lose any of the drag; E2E_KEY_REPEAT=0 turns the repeat off.
# Usage: e2e_pan.sh PATH/TO/kirabonta [PATH/TO/kb_close_window]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/x_session.sh"
if [ "${E2E_KEY_REPEAT:-1}" != 1 ]; then XVFB_EXTRA_ARGS="-ardelay 600000"; fi
e2e_init "$@"

app_start "$work" run
wait_for_picture before
expect_picture_offset 100 100

# The pointer over the canvas; keys go to the window under it.
x0=$((CANVAS_X + 500)) y0=$((CANVAS_Y + 500))
xdotool mousemove $((x0 - 2)) "$y0"
xdotool windowfocus "$WID"
sleep 0.3
xdotool keydown space
sleep 1
# The first motion with space held grabs the picture at the pointer; then drag by (+40,-20).
xdotool mousemove "$x0" "$y0"
for step in 1 2 3 4; do
    sleep 0.1
    xdotool mousemove $((x0 + 10 * step)) $((y0 - 5 * step))
done
sleep 0.3
xdotool keyup space
sleep 0.3
# Released: this motion must not move the picture.
xdotool mousemove $((x0 + 200)) $((y0 + 150))

for i in $(seq 20); do
    shot after
    if locate_picture && [ $((PIC_X - CANVAS_X)) -eq 140 ] && [ $((PIC_Y - CANVAS_Y)) -eq 80 ]; then
        break
    fi
    sleep 0.5
done
locate_picture || fail "the picture no longer shows after panning"
note "picture at ($PIC_X,$PIC_Y), canvas at ($CANVAS_X,$CANVAS_Y)"
# 100 px in from the canvas corner to start with, moved by (+40,-20).
expect_picture_offset 140 80
# The canvas itself stayed put.
[ "$CANVAS_X" -eq "$((x0 - 500))" ] && [ "$CANVAS_Y" -eq "$((y0 - 500))" ] ||
    fail "the canvas moved to ($CANVAS_X,$CANVAS_Y) instead of the picture"

app_close
