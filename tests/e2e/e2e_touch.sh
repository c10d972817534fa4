#!/usr/bin/env bash
# Fingers on the real program: Qt's TUIO touch plugin (QT_QPA_GENERIC_PLUGINS=tuiotouch) turns
# the frames kb_tuio_send sends over UDP (tuio_fingers) into real touch events of the focused
# window.
# 1. One finger drags across the canvas: it paints a line, as the left button does.
# 2. Two fingers come down together and drag: the picture follows them, and the short line
#    the first finger painted before the second came is taken back; nothing is painted.
# Usage: e2e_touch.sh PATH/TO/kirabonta [PATH/TO/kb_close_window]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/x_session.sh"
e2e_init "$@"
TUIO_SEND="$(dirname "$KB_CLOSE")/kb_tuio_send"
[ -x "$TUIO_SEND" ] || fail "no kb_tuio_send helper at $TUIO_SEND (build its target)"

# The plugin on a port of its own; another when that one is taken after all.
for attempt in 1 2 3 4 5; do
    tuio_plugin
    app_start "$work" "run$attempt"
    # The plugin binds its port as the program starts, before the window shows.
    tuio_bound && break
    note "TUIO port $TUIO_PORT taken; another"
    app_close
    ((attempt < 5)) || fail "no free TUIO port in 5 tries"
done
wait_for_picture before
expect_picture_offset 100 100
# The touch plugin sends its events to the window with the keyboard focus.
xdotool mousemove $((CANVAS_X + 50)) $((CANVAS_Y + 50))
xdotool windowfocus --sync "$WID"
sleep 0.5

cx() { echo $((CANVAS_X + $1)); }
cy() { echo $((CANVAS_Y + $1)); }

# 1. One finger: a line along canvas row 300 from x 300 to 600.
for x in $(seq 300 30 600); do tuio_fingers 1 "$(cx "$x")" "$(cy 300)"; done
tuio_fingers
sleep 0.5
shot one_finger
for x in 320 450 580; do
    p="$(pixel "$(cx "$x")" "$(cy 300)")"
    if is_checker "$p"; then fail "one finger painted nothing at canvas point ($x,300): ($p)"; fi
done

# 2. Two fingers: the first paints a short way down column 800 (canvas), the second comes at
# once (the three frames in one burst, 10 ms apart); both drag 60 right and 40 down.
tuio_fingers 2 "$(cx 800)" "$(cy 200)" / 2 "$(cx 800)" "$(cy 230)" \
    / 2 "$(cx 800)" "$(cy 230)" 3 "$(cx 900)" "$(cy 230)"
for step in 1 2 3 4; do
    tuio_fingers 2 "$(cx $((800 + 15 * step)))" "$(cy $((230 + 10 * step)))" \
        3 "$(cx $((900 + 15 * step)))" "$(cy $((230 + 10 * step)))"
done
tuio_fingers
sleep 0.5
for i in $(seq 20); do
    shot two_fingers
    if locate_picture && [ $((PIC_X - CANVAS_X)) -eq 160 ] && [ $((PIC_Y - CANVAS_Y)) -eq 140 ]; then
        break
    fi
    ((i < 20)) || fail "after the two-finger drag the picture is at canvas point" \
        "($((PIC_X - CANVAS_X)),$((PIC_Y - CANVAS_Y))), expected (160,140)"
    sleep 0.2
done
# The first finger's short line (picture column 700, rows 100 to 130) is gone: it would show at
# canvas column 860, rows 240 to 270. The one-finger line moved with the picture.
for y in 245 255 265; do
    p="$(pixel "$(cx 860)" "$(cy "$y")")"
    is_checker "$p" || fail "the first finger's line still shows at canvas (860,$y): ($p)"
done
p="$(pixel "$(cx 510)" "$(cy 340)")"
if is_checker "$p"; then fail "the one-finger line did not move with the picture: ($p)"; fi

app_close
