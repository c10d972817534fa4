#!/usr/bin/env bash
# Moving the window during a stroke renews the stroke overlay: the part of the stroke drawn
# before the move must vanish from the screen at once (it never enters the picture), not stay
# on screen until something else repaints it.
# Usage: e2e_stroke_move.sh PATH/TO/kirabonta [PATH/TO/kb_close_window]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/x_session.sh"
e2e_init "$@"

app_start "$work" run
wait_for_picture before
expect_picture_offset 100 100

# A stroke along canvas row 400 from x = 300 to 500, the button still held.
y=$((CANVAS_Y + 400))
press_drag_row "$y" "$((CANVAS_X + 300))" 25 "$((CANVAS_X + 500))"
for i in $(seq 20); do
    shot during
    [ "$(pixel $((CANVAS_X + 400)) "$y")" = "0 0 0" ] && break
    sleep 0.25
done
[ "$(pixel $((CANVAS_X + 400)) "$y")" = "0 0 0" ] || fail "the stroke does not show while drawn"

# The window moves by (+30,+20) while the button is held.
xdotool windowmove "$WID" $((WIN_X + 30)) $((WIN_Y + 20))
sleep 1
app_geometry
wait_for_picture moved
expect_picture_offset 100 100
# What was drawn before the move no longer shows.
for x in $(seq 300 10 450); do
    p="$(pixel $((CANVAS_X + x)) $((CANVAS_Y + 400)))"
    is_checker "$p" || fail "after the move, canvas point ($x,400) still shows ($p): a stroke that will not be kept"
done

xdotool mouseup 1
xdotool mousemove "$((CANVAS_X + 900))" "$((CANVAS_Y + 900))"
sleep 0.5
shot after
for x in $(seq 300 10 450); do
    p="$(pixel $((CANVAS_X + x)) $((CANVAS_Y + 400)))"
    is_checker "$p" || fail "after the release, canvas point ($x,400) is ($p), expected the checkerboard"
done

app_close
