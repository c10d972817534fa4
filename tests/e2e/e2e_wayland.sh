#!/usr/bin/env bash
# The program as a Wayland client of a real compositor: weston (its X11 backend, inside this
# test's Xvfb) shows the program's window in its own X window; xdotool's pointer and keys on
# that window reach the program as Wayland input, and screenshots of the Xvfb show what it
# draws. Checked: a stroke paints under the pointer; the space bar pans; Tab in the middle of
# a stroke rebuilds the window and the stroke goes on, with nothing printed about grabs; quit
# keeps the position the settings held (a Wayland window cannot know its own) and records the
# new size.
# Usage: e2e_wayland.sh PATH/TO/kirabonta [PATH/TO/kb_close_window]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/x_session.sh"
e2e_init "$@"
# weston's output, 1600x1200, in the kiosk shell: the program's window fills it.
start_weston kb-wayland 1600 1200
note "weston's output at ($WIN_X,$WIN_Y) ${WIN_W}x${WIN_H}"

save="$work/save.txt" brush="$work/brush.txt"
# wayland_start NAME: the program as a Wayland client; its window shows the picture.
wayland_start() {
    APP_OUT="$E2E_TMP/$1.out" APP_ERR="$E2E_TMP/$1.err"
    # weston's window takes the X keyboard before the program connects. Moving the X focus
    # to it later makes weston send the program's surface a keyboard leave, and under load
    # the enter that should follow was sometimes lost, so the keys went nowhere. Focusing a
    # window that already has the focus sends nothing.
    xdotool windowfocus --sync "$WID"
    (cd "$work" && QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=kb-wayland exec "$KB_BIN") \
        >"$APP_OUT" 2>"$APP_ERR" </dev/null &
    APP_PID=$!
    wait_for_picture "$1"
    # The pointer enters the program's surface.
    xdotool mousemove $((WIN_X + WIN_W / 2)) $((WIN_Y + WIN_H / 2))
    sleep 1
}
# wayland_quit: Ctrl+Q, and the program ends with status 0.
wayland_quit() {
    xdotool key ctrl+q
    local i
    for ((i = 0; i < 100; i++)); do
        kill -0 "$APP_PID" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$APP_PID" 2>/dev/null && fail "the program did not quit on Ctrl+Q"
    wait "$APP_PID" || fail "the program exited with status $?"
    APP_PID=""
}

# A first run writes the records; the window's place is then set to one the test knows.
wayland_start first
wait_for_slot "$save" 6 "$(json_slot "$save" 6)"
wayland_quit
zcat "$save" | perl -MJSON::PP -0777 -ne '
    my $v = decode_json($_); $v->[6] = "1200x900+40+50"; print encode_json($v);' | gzip >"$save.new"
mv "$save.new" "$save"

wayland_start second
expect_picture_offset 100 100
# A stroke under the pointer: along canvas row 300 from x = 200 to 400.
y=$((CANVAS_Y + 300))
press_drag_row "$y" $((CANVAS_X + 200)) 25 $((CANVAS_X + 400))
xdotool mouseup 1
xdotool mousemove $((CANVAS_X + 900)) $((CANVAS_Y + 900))
sleep 0.8
shot stroke
for x in 200 300 400; do
    p="$(pixel $((CANVAS_X + x)) "$y")"
    [ "$p" = "0 0 0" ] || fail "canvas point ($x,300) under the stroke is ($p), expected black"
done

# Tab in the middle of a stroke: the window is rebuilt (the panel hides) and the drag goes on
# over the rebuilt canvas.
press_drag_row $((CANVAS_Y + 500)) $((CANVAS_X + 200)) 25 $((CANVAS_X + 300))
sleep 0.3
xdotool key Tab
sleep 1
wait_for_picture rebuilt
for cy in $(seq 525 25 650); do
    xdotool mousemove $((CANVAS_X + 300)) $((CANVAS_Y + cy))
    sleep 0.05
done
xdotool mouseup 1
xdotool mousemove $((CANVAS_X + 900)) $((CANVAS_Y + 900))
sleep 0.8
shot after_tab
p="$(pixel $((CANVAS_X + 300)) $((CANVAS_Y + 600)))"
[ "$p" = "0 0 0" ] || fail "the stroke did not go on over the rebuilt canvas: canvas point (300,600) is ($p)"
if grep -i "grab" "$APP_ERR"; then fail "the program printed about grabs"; fi

# A pan: the space bar held; the first motion takes hold of the picture, the next three move
# it by (+30, +23).
x0=$((CANVAS_X + 800)) y0=$((CANVAS_Y + 800))
xdotool mousemove "$x0" "$y0"
sleep 0.2
xdotool keydown space
sleep 0.3
for i in 1 2 3 4; do
    xdotool mousemove $((x0 + 10 * i)) $((y0 + 30 * i / 4))
    sleep 0.1
done
xdotool keyup space
xdotool mousemove $((CANVAS_X + 1200)) $((CANVAS_Y + 900))
sleep 0.8
shot panned
locate_picture || fail "the picture no longer shows after panning"
expect_picture_offset 130 123

# Quit: the size is the window's new one, the position the one the settings held.
wayland_quit
geometry="$(json_slot "$save" 6)"
note "after quitting: slot 6 is $geometry"
case "$geometry" in
    *x*+40+50) ;;
    *) fail "after a Wayland run, the window's place is '$geometry', expected the size and +40+50" ;;
esac
[ "${geometry%%+*}" != "1200x900" ] || fail "the window's new size was not recorded: '$geometry'"
stop_weston
