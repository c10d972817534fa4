#!/usr/bin/env bash
# Pictures in and out with real keys: a drawn line is saved through Save As (Shift+Alt+S) by
# typing a name into the real file dialog, New picture (Ctrl+N) makes a 600 x 400 picture
# through the size dialog driven by the keyboard, and Open (Ctrl+O) brings the drawing back
# pixel for pixel.
# Usage: e2e_files.sh PATH/TO/kirabonta [PATH/TO/kb_close_window]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/x_session.sh"
e2e_init "$@"
command -v identify >/dev/null || fail "ImageMagick's identify is not installed"

app_start "$work" run
wait_for_picture before

# A black line from canvas point (300,400) to (700,400): picture row 300, x 200 to 600.
y=$((CANVAS_Y + 400))
press_drag_row "$y" "$((CANVAS_X + 300))" 50 "$((CANVAS_X + 700))"
sleep 0.05
xdotool mouseup 1
xdotool mousemove "$((CANVAS_X + 900))" "$((CANVAS_Y + 900))"
sleep 0.5

# Save As through the real dialog: the typed name gets the default extension png.
save_as "$work/drawing"
[ "$(od -A n -t x1 -N 4 "$work/drawing.png" | tr -d ' \n')" = "89504e47" ] ||
    fail "drawing.png is not a PNG"
[ "$(identify -format '%wx%h' "$work/drawing.png")" = "1000x1000" ] || fail "drawing.png is not 1000x1000"
# The saved pixels: black and opaque on the line, transparent beside it.
pixel_of() { convert "$work/drawing.png" -format "%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)] %[fx:int(255*a)]" -crop "1x1+$1+$2" +repage info:; }
[ "$(pixel_of 400 300)" = "0 0 0 255" ] || fail "saved pixel (400,300) is $(pixel_of 400 300)"
[ "$(pixel_of 400 340 | cut -d' ' -f4)" = "0" ] || fail "saved pixel (400,340) is $(pixel_of 400 340)"

# New picture with the keyboard: Ctrl+N, width 600, Tab, height 400, Tab to OK, Space.
xdotool windowfocus --sync "$WID"
xdotool key --clearmodifiers ctrl+n
dlg="$(wait_window 'キャンバスサイズ')"
xdotool windowfocus --sync "$dlg"
sleep 0.3
xdotool key ctrl+a
xdotool type --delay 20 600
xdotool key Tab ctrl+a
xdotool type --delay 20 400
xdotool key Tab space
wait_gone "$dlg"
wait_for_slot "$work/save.txt" 10 600
wait_for_slot "$work/save.txt" 11 400
# The records are written before the canvas repaints: allow the repaint a few seconds (a
# sanitizer build is slow).
for i in $(seq 25); do
    shot blank
    p="$(pixel $((CANVAS_X + 400)) "$y")"
    is_checker "$p" && break
    sleep 0.2
done
is_checker "$p" || fail "after New picture the line still shows ($p)"

# Open the drawing again with Ctrl+O and the real dialog.
xdotool windowfocus --sync "$WID"
xdotool key --clearmodifiers ctrl+o
dlg="$(wait_window '画像ファイルを開く')"
xdotool windowfocus --sync "$dlg"
sleep 0.5
xdotool type --delay 20 "$work/drawing.png"
xdotool key Return
wait_gone "$dlg"
wait_for_picture reopened
expect_picture_offset 100 100
for x in $(seq 300 20 700); do
    p="$(pixel $((CANVAS_X + x)) "$y")"
    [ "$p" = "0 0 0" ] || fail "reopened picture at canvas ($x,400) is ($p), expected black"
done
p="$(pixel $((CANVAS_X + 500)) $((y + 40)))"
is_checker "$p" || fail "reopened picture beside the line is ($p), expected the checkerboard"
# Opening kept the remembered new-picture size.
[ "$(json_slot "$work/save.txt" 10)" = 600 ] || fail "opening changed the remembered width"

app_close
