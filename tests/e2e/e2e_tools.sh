#!/usr/bin/env bash
# The upside-down brush and the eyedropper with real mouse input: a click with the
# upside-down brush paints at the point mirrored through the picture's centre (the picture
# fits in the view), and a right click picks the colour under the pointer, which the next
# stroke paints: white from a never-painted pixel, then black from the first click's paint.
# Usage: e2e_tools.sh PATH/TO/kirabonta [PATH/TO/kb_close_window]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/x_session.sh"
e2e_init "$@"

# A first run writes the records; the upside-down brush (tool 3) is then chosen in them.
app_start "$work" first
wait_for_picture first
app_close
set_slot "$work/save.txt" 5 3

app_start "$work" run
wait_for_picture before
expect_picture_offset 100 100

# click BUTTON X Y: a click at canvas point (X, Y), the pointer parked away afterwards.
click() {
    xdotool mousemove "$((CANVAS_X + $2))" "$((CANVAS_Y + $3))"
    sleep 0.2
    xdotool click "$1"
    sleep 0.2
    xdotool mousemove "$((CANVAS_X + 1150))" "$((CANVAS_Y + 1150))"
}

# wait_for_colour X Y "R G B": waits up to 10 s for canvas point (X, Y) to show the colour.
wait_for_colour() {
    local i p=""
    for ((i = 0; i < 20; i++)); do
        shot now
        p="$(pixel $((CANVAS_X + $1)) $((CANVAS_Y + $2)))"
        [ "$p" = "$3" ] && return 0
        sleep 0.5
    done
    fail "canvas point ($1,$2) shows ($p), expected ($3)"
}

# expect_disc X Y "R G B": a disc of radius 10 about canvas point (X, Y) in that colour, the
# checkerboard just beyond it.
expect_disc() {
    local d p
    for d in -8,0 8,0 0,-8 0,8 -5,-5 5,5 0,0; do
        p="$(pixel $((CANVAS_X + $1 + ${d%,*})) $((CANVAS_Y + $2 + ${d#*,})))"
        [ "$p" = "$3" ] || fail "canvas point ($(($1 + ${d%,*})),$(($2 + ${d#*,}))) is ($p), expected ($3)"
    done
    for d in -12,0 12,0 0,-12 0,12; do
        p="$(pixel $((CANVAS_X + $1 + ${d%,*})) $((CANVAS_Y + $2 + ${d#*,})))"
        is_checker "$p" || fail "canvas point ($(($1 + ${d%,*})),$(($2 + ${d#*,}))) beyond the disc is ($p)"
    done
}

# 1. Click at picture (100, 200): the black disc shows at picture (899, 799), nothing where
# the pointer was.
click 1 200 300
wait_for_colour 999 899 "0 0 0"
expect_disc 999 899 "0 0 0"
is_checker "$(pixel $((CANVAS_X + 200)) $((CANVAS_Y + 300)))" || fail "the click painted under the pointer"
if [ -n "${E2E_SCREENSHOT:-}" ]; then shot_png now "$E2E_SCREENSHOT.mirror.png"; fi

# 2. Right click on a never-painted point picks white; the next click (picture (200, 100))
# paints white at picture (799, 899), over both checkerboard colours.
click 3 600 300
wait_for_slot "$work/brush.txt" 1 255
click 1 300 200
wait_for_colour 899 999 "255 255 255"
expect_disc 899 999 "255 255 255"

# 3. Right click on the first disc picks black; the next click (picture (300, 300)) paints
# black at picture (699, 699).
click 3 999 899
wait_for_slot "$work/brush.txt" 1 0
click 1 400 400
wait_for_colour 799 799 "0 0 0"
expect_disc 799 799 "0 0 0"
expect_disc 999 899 "0 0 0"
if [ -n "${E2E_SCREENSHOT:-}" ]; then shot_png now "$E2E_SCREENSHOT.picks.png"; fi

app_close
