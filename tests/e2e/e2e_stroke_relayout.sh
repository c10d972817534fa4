#!/usr/bin/env bash
# Tab in the middle of a stroke rebuilds the window (the panel hides) while the button is held.
# The rebuilt canvas takes the stroke over: the drag goes on drawing from the stroke's last
# point and the release commits it. What was drawn before Tab goes with the old overlay.
# Usage: e2e_stroke_relayout.sh PATH/TO/kirabonta [PATH/TO/kb_close_window]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/x_session.sh"
e2e_init "$@"

app_start "$work" run
wait_for_picture before
expect_picture_offset 100 100

# A stroke along canvas row 400 from x = 300 to 500, the button still held.
y=$((CANVAS_Y + 400))
press_drag_row "$y" "$((CANVAS_X + 300))" 25 "$((CANVAS_X + 500))"
sleep 0.5

# Tab hides the panel: the canvas is made anew further left.
xdotool key Tab
sleep 1
wait_for_picture rebuilt
expect_picture_offset 100 100

# The drag goes on over the new canvas: down column 500 from row 400 to 600, then the release.
for cy in $(seq 425 25 600); do
    xdotool mousemove "$((CANVAS_X + 500))" "$((CANVAS_Y + cy))"
    sleep 0.05
done
sleep 0.3
shot during
p="$(pixel $((CANVAS_X + 500)) $((CANVAS_Y + 550)))"
[ "$p" = "0 0 0" ] || fail "the stroke does not show on the rebuilt canvas: canvas point (500,550) is ($p)"
xdotool mouseup 1
sleep 0.3
xdotool mousemove "$((CANVAS_X + 900))" "$((CANVAS_Y + 900))"
sleep 0.5
shot after
# Committed: the part drawn after Tab stays (from the stroke's last point, (500,400), down).
for cy in $(seq 410 20 600); do
    p="$(pixel $((CANVAS_X + 500)) $((CANVAS_Y + cy)))"
    [ "$p" = "0 0 0" ] || fail "after the release, canvas point (500,$cy) is ($p), expected the stroke"
done
# The part drawn before Tab is gone.
for x in $(seq 300 10 450); do
    p="$(pixel $((CANVAS_X + x)) $((CANVAS_Y + 400)))"
    is_checker "$p" || fail "after the release, canvas point ($x,400) is ($p), expected the checkerboard"
done
# The stroke is one undo step: Ctrl+Z takes it away whole.
xdotool key ctrl+z
sleep 0.5
shot undone
p="$(pixel $((CANVAS_X + 500)) $((CANVAS_Y + 550)))"
is_checker "$p" || fail "after Ctrl+Z, canvas point (500,550) is ($p), expected the checkerboard"

app_close
