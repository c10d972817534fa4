#!/usr/bin/env bash
# Letting go of the space bar ends the pan at once: a pointer motion that comes right after
# the release (in the same instant) must not move the picture. The space bar is held for a
# second first, so that the X server repeats it.
# Usage: e2e_space_release.sh PATH/TO/kirabonta [PATH/TO/kb_close_window]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
e2e_init "$@"

app_start "$work" run
wait_for_picture before
expect_picture_offset 100 100

x0=$((CANVAS_X + 500)) y0=$((CANVAS_Y + 500))
xdotool mousemove $((x0 - 2)) "$y0"
xdotool windowfocus "$WID"
sleep 0.3
xdotool keydown space
sleep 1
# Grab the picture, then pan by (+20, 0).
xdotool mousemove "$x0" "$y0"
sleep 0.1
xdotool mousemove $((x0 + 20)) "$y0"
sleep 0.3
# Release and move by (+80,+50) in one go.
xdotool keyup space mousemove $((x0 + 100)) $((y0 + 50))

for i in $(seq 10); do
    sleep 0.3
    shot after
    locate_picture && [ $((PIC_X - CANVAS_X)) -eq 120 ] && [ $((PIC_Y - CANVAS_Y)) -eq 100 ] && break
done
locate_picture || fail "the picture no longer shows after panning"
expect_picture_offset 120 100

app_close
