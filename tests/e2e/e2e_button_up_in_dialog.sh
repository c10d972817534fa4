#!/usr/bin/env bash
# A button let go inside a dialog, after the drag it started went on over a rebuilt canvas.
# 1. A stroke, Tab (the window is rebuilt while the button is held), Ctrl+O, the release in
#    the open dialog: afterwards no pointer grab of the program's is left (another X client
#    can grab the pointer), and the stroke ends at the next motion over the canvas.
# 2. A stroke held through the open dialog and through the save dialog (each closed with
#    Escape while the button stays down) goes on painting afterwards, and its release leaves
#    no pointer grab. The keys are sent without --clearmodifiers, which would let go of the
#    button too.
# 3. An eyedropper drag, Ctrl+O, the right release in the dialog, Escape: plain motion over the
#    picture afterwards picks nothing.
# Usage: e2e_button_up_in_dialog.sh PATH/TO/kirabonta [PATH/TO/kb_close_window]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/x_session.sh"
e2e_init "$@"
grab_free="$(dirname "$KB_CLOSE")/kb_pointer_grab_free"
[ -x "$grab_free" ] || fail "no kb_pointer_grab_free helper at $grab_free (build its target)"
brush="$work/brush.txt"

app_start "$work" run
wait_for_picture before
wait_for_slot "$brush" 1 0

# release_in_open_dialog BUTTON: Ctrl+O while BUTTON is held; the release falls on the dialog.
release_in_open_dialog() {
    xdotool key --clearmodifiers ctrl+o
    local dlg
    dlg="$(wait_window '画像ファイルを開く')"
    eval "$(xdotool getwindowgeometry --shell "$dlg" | sed 's/^/DLG_/')"
    xdotool mousemove $((DLG_X + DLG_WIDTH / 2)) $((DLG_Y + DLG_HEIGHT / 2))
    sleep 0.3
    xdotool mouseup "$1"
    sleep 0.5
    echo "$dlg"
}

# 1. The stroke across a rebuilt canvas.
press_drag_row $((CANVAS_Y + 400)) $((CANVAS_X + 300)) 25 $((CANVAS_X + 400))
sleep 0.3
xdotool key Tab
sleep 1
wait_for_picture rebuilt
dlg="$(release_in_open_dialog 1)"
"$grab_free" || fail "after the release in the dialog, the pointer is still grabbed"
xdotool key Escape
wait_gone "$dlg"
# The first motion over the canvas ends the stroke; later ones draw nothing.
for cy in 500 550 600 650; do
    xdotool mousemove $((CANVAS_X + 700)) $((CANVAS_Y + cy))
    sleep 0.1
done
# Off the canvas, so that the brush outline around the pointer is not in the way.
xdotool mousemove $((WIN_X + 5)) $((WIN_Y + 5))
sleep 0.5
shot after_stroke
for cy in 560 600 640; do
    p="$(pixel $((CANVAS_X + 700)) $((CANVAS_Y + cy)))"
    is_checker "$p" || fail "motion without a button drew at canvas point (700,$cy): ($p)"
done
"$grab_free" || fail "the pointer is grabbed after the stroke ended"

# 2. The stroke held through each file dialog.
row_y=250
for dialog in "ctrl+o 画像ファイルを開く" "shift+alt+s 名前を付けて保存"; do
    keys="${dialog%% *}" title="${dialog#* }"
    press_drag_row $((CANVAS_Y + row_y)) $((CANVAS_X + 300)) 25 $((CANVAS_X + 400))
    sleep 0.3
    xdotool key "$keys"
    dlg="$(wait_window "$title")"
    sleep 0.3
    xdotool key Escape
    wait_gone "$dlg"
    sleep 0.3
    # On down from where the stroke was, with the button still held.
    for dy in 10 20 30 40 50 60 70 80; do
        xdotool mousemove $((CANVAS_X + 400)) $((CANVAS_Y + row_y + dy))
        sleep 0.05
    done
    xdotool mouseup 1
    xdotool mousemove $((WIN_X + 5)) $((WIN_Y + 5))  # the brush outline out of the way
    sleep 0.5
    shot "held_through_${keys//+/_}"
    for dy in 30 50 70; do
        p="$(pixel $((CANVAS_X + 400)) $((CANVAS_Y + row_y + dy)))"
        if is_checker "$p"; then
            fail "$title: the stroke held through the dialog drew nothing at +$dy ($p)"
        fi
    done
    "$grab_free" || fail "$title: the pointer is grabbed after the held stroke's release"
    row_y=$((row_y + 150))
done

# 3. The eyedropper drag. A black stroke to pick from, then a right press on the transparent
# picture (white): the brush turns white.
press_drag_row $((CANVAS_Y + 800)) $((CANVAS_X + 300)) 20 $((CANVAS_X + 500))
xdotool mouseup 1
sleep 0.3
xdotool mousemove $((CANVAS_X + 300)) $((CANVAS_Y + 900))
sleep 0.2
xdotool mousedown 3
wait_for_slot "$brush" 1 255
dlg="$(release_in_open_dialog 3)"
"$grab_free" || fail "after the right release in the dialog, the pointer is grabbed"
xdotool key Escape
wait_gone "$dlg"
# Plain motion along the black stroke picks nothing.
for x in $(seq 320 20 480); do
    xdotool mousemove $((CANVAS_X + x)) $((CANVAS_Y + 800))
    sleep 0.05
done
sleep 1
[ "$(json_slot "$brush" 1)" = 255 ] ||
    fail "motion without a button after the drag picked a colour: red is $(json_slot "$brush" 1)"

app_close
