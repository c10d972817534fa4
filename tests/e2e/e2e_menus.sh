#!/usr/bin/env bash
# Menus and keys in the real window: a menu opened with the mouse and a text size chosen with
# the keyboard makes the menu strip taller and is remembered; e and b choose tools and the
# settings file follows; Ctrl+F, Delete, Ctrl+Z and Ctrl+Y change what the canvas shows. The
# home page entry hands its address to the browser (a stand-in that takes its time) and the
# program goes on at once.
# E2E_SCREENSHOT=FILE.png keeps a picture of the window at text size 20 with a drawing and
# the View menu open (as the README's picture is made).
# Usage: e2e_menus.sh PATH/TO/kirabonta [PATH/TO/kb_close_window]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/x_session.sh"
e2e_init "$@"

ACTIVE="24 88 161"  # moji_haikei[7]: the background of the title under the pointer

# The browser: a stand-in xdg-open that notes the address and stays a while.
mkdir "$E2E_TMP/bin"
cat >"$E2E_TMP/bin/xdg-open" <<SCRIPT
#!/bin/sh
echo "\$1" >>"$E2E_TMP/browser.txt"
sleep 5
SCRIPT
chmod +x "$E2E_TMP/bin/xdg-open"
export PATH="$E2E_TMP/bin:$PATH"

app_start "$work" run
wait_for_picture before
settings="$work/save.txt"

# menu_height: the height of the menu strip, from its top border to its bottom border, seen
# in a column near the window's right edge (nothing but the strip's background in between).
menu_height() {
    local x=$((WIN_X + WIN_W - 5)) y
    for ((y = WIN_Y + 1; y < WIN_Y + 400; y++)); do
        [ "$(pixel "$x" "$y")" = "0 0 0" ] || { echo $((y - WIN_Y + 1)); return; }
    done
    echo 0
}

# hover_title X: puts the pointer on the menu strip at screen x X and sets TITLE_X0, TITLE_X1
# to the span of the title it lights up.
hover_title() {
    local y=$((WIN_Y + MENU_H / 2)) i span
    xdotool mousemove "$1" "$y"
    for i in $(seq 20); do
        sleep 0.2
        shot hover
        span=$(row "$y" "$WIN_X" $((WIN_X + 1000)) |
            awk -v c="$ACTIVE" '($1 " " $2 " " $3) == c { if (f == "") f = NR - 1; l = NR - 1 }
                                 END { if (f != "") print f, l }')
        if [ -n "$span" ]; then
            read -r TITLE_X0 TITLE_X1 <<<"$span"
            TITLE_X0=$((WIN_X + TITLE_X0)) TITLE_X1=$((WIN_X + TITLE_X1))
            # The title under the pointer, not one still lit from before.
            ((TITLE_X0 <= $1 && $1 <= TITLE_X1)) && return 0
        fi
    done
    fail "no menu title lit up under the pointer at x $1"
}

MENU_H=$(menu_height)
note "menu strip ${MENU_H} px high at text size 20"
((MENU_H > 20 && MENU_H < 80)) || fail "menu strip is ${MENU_H} px high at text size 20"

# A drawing: a zigzag with the normal brush.
xdotool mousemove $((CANVAS_X + 250)) $((CANVAS_Y + 300))
sleep 0.2
xdotool mousedown 1
for step in $(seq 1 16); do
    sleep 0.03
    xdotool mousemove $((CANVAS_X + 250 + 40 * step)) $((CANVAS_Y + 300 + (step % 2) * 120))
done
xdotool mouseup 1

# The View menu ("表示", the third title), opened with the mouse.
hover_title $((WIN_X + 12))
hover_title $((TITLE_X1 + 4))
hover_title $((TITLE_X1 + 4))
note "the View title spans x $TITLE_X0..$TITLE_X1"
xdotool click 1
sleep 0.5
# Into the text size cascade with the keyboard.
xdotool key Down
sleep 0.2
xdotool key Right
sleep 0.5
if [ -n "${E2E_SCREENSHOT:-}" ]; then
    shot menu_open
    convert -size "${SCREEN_W}x${SCREEN_H}" -depth 8 "rgb:$E2E_TMP/menu_open.rgb" \
        -crop "1150x720+${WIN_X}+${WIN_Y}" +repage "$E2E_SCREENSHOT"
fi
# "10" is chosen; four down is "50".
for i in 1 2 3 4; do
    xdotool key Down
    sleep 0.1
done
xdotool key Return
wait_for_slot "$settings" 2 50
wait_for_slot "$settings" 4 1100x600
for i in $(seq 20); do
    shot bigger
    app_geometry
    BIG_H=$(menu_height)
    ((BIG_H > MENU_H + 30)) && break
    sleep 0.5
done
note "menu strip ${BIG_H} px high at text size 50"
((BIG_H > MENU_H + 30)) || fail "the menu strip did not grow with text size 50 (${BIG_H} px)"

# The home page, from the Help menu: the File title clicked, Left to the last menu (which
# opens with its first entry chosen).
MENU_H=$BIG_H
hover_title $((WIN_X + 12))
xdotool click 1
sleep 0.5
for k in Left Return; do
    xdotool key "$k"
    sleep 0.2
done
for i in $(seq 25); do
    [ -s "$E2E_TMP/browser.txt" ] && break
    sleep 0.2
done
[ -s "$E2E_TMP/browser.txt" ] || fail "the home page entry did not start the browser"
grep -q '^https\?://' "$E2E_TMP/browser.txt" || fail "the browser got '$(cat "$E2E_TMP/browser.txt")'"
note "the browser was asked for $(cat "$E2E_TMP/browser.txt")"

# Keys in the main window (answered while the browser still runs): e chooses the eraser, b the next brush; a capital E does nothing.
xdotool mousemove $((WIN_X + 1500)) $((WIN_Y + 1500))
xdotool windowfocus "$WID"
sleep 0.3
xdotool key e
wait_for_slot "$settings" 5 0
xdotool key b
wait_for_slot "$settings" 5 1
xdotool key b
wait_for_slot "$settings" 5 2
xdotool key shift+e
xdotool key b
wait_for_slot "$settings" 5 3

# Fill, clear, undo, redo: what the canvas shows at one picture point.
wait_for_picture relaid
probe_x=$((PIC_X + 700)) probe_y=$((PIC_Y + 700))
# expect_point X Y WHAT black|checker: waits for screen point (X,Y) to show black or the
# checkerboard after WHAT.
expect_point() {
    local i p
    for i in $(seq 20); do
        shot "$3"
        p="$(pixel "$1" "$2")"
        if [ "$4" = black ] && [ "$p" = "0 0 0" ]; then return 0; fi
        if [ "$4" = checker ] && is_checker "$p"; then return 0; fi
        sleep 0.25
    done
    fail "after $3 the point ($1,$2) shows ($p), expected $4"
}
expect_at() { expect_point "$probe_x" "$probe_y" "$1" "$2"; }
expect_at start checker
# Undo and redo of the zigzag drawn at the start (picture point (230, 205) lies on it).
zig_x=$((PIC_X + 230)) zig_y=$((PIC_Y + 205))
expect_point "$zig_x" "$zig_y" before black
xdotool key ctrl+z
expect_point "$zig_x" "$zig_y" undo checker
xdotool key ctrl+y
expect_point "$zig_x" "$zig_y" redo black

# Fill, clear and their undo and redo.
xdotool key ctrl+f
expect_at fill black
xdotool key Delete
expect_at clear checker
xdotool key ctrl+z
expect_at undo black
xdotool key ctrl+y
expect_at redo checker

app_close
