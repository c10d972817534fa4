#!/usr/bin/env bash
# Letting go of the space bar ends the pan at once: a pointer motion that comes right after
# the release (in the same instant) must not move the picture. The space bar is held for a
# second first, so that the X server repeats it. A space bar let go while another window has
# the keyboard (the canvas-size dialog) ends the pan too: the picture no longer follows the
# pointer afterwards.
# Usage: e2e_space_release.sh PATH/TO/kirabonta [PATH/TO/kb_close_window]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/x_session.sh"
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

# Space held, a pan under way; Ctrl+N opens the size dialog, which takes the keyboard, and
# the space bar is let go there. Escape closes the dialog.
x0=$((CANVAS_X + 600)) y0=$((CANVAS_Y + 600))
xdotool mousemove "$x0" "$y0"
sleep 0.3
xdotool keydown space
sleep 0.3
xdotool mousemove $((x0 + 1)) "$y0"
sleep 0.1
xdotool mousemove $((x0 + 31)) "$y0"
sleep 0.3
xdotool key ctrl+n
timeout 10 xdotool search --sync --onlyvisible --name "キャンバスサイズ" >/dev/null ||
    fail "the size dialog did not open"
sleep 0.5
xdotool keyup space
sleep 0.3
xdotool key Escape
sleep 0.5
# The pointer moves over the canvas with no key held: the picture stays where the pan left it.
for dx in 60 120 180; do
    xdotool mousemove $((x0 + dx)) $((y0 + dx / 2))
    sleep 0.1
done
sleep 0.5
shot after_dialog
locate_picture || fail "the picture no longer shows after the dialog"
expect_picture_offset 150 100

app_close
