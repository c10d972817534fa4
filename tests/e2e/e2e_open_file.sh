#!/usr/bin/env bash
# A picture named on the command line opens as Open opens it, once the window stands: its
# pixels show, and Ctrl+S writes back to it. Of two files named, the first opens and standard
# error names the other. A file that does not open leaves the blank start-up picture.
# Usage: e2e_open_file.sh PATH/TO/kirabonta [PATH/TO/kb_close_window]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/x_session.sh"
e2e_init "$@"
command -v convert >/dev/null || fail "ImageMagick's convert is not installed"

# A 1000 x 1000 picture, transparent but for a red block at picture (100..299, 100..199).
cat="$work/cat.png"
convert -size 1000x1000 xc:none -fill 'rgb(200,30,60)' -draw 'rectangle 100,100 299,199' \
    "PNG32:$cat"
red="200 30 60"

app_start "$work" named "$cat" "$work/second.png"
wait_for_picture named
[ "$(pixel $((PIC_X + 150)) $((PIC_Y + 150)))" = "$red" ] ||
    fail "the named file's red block does not show (pixel $(pixel $((PIC_X + 150)) $((PIC_Y + 150))))"
grep -q "only the first file opens; not opened: .*second.png" "$APP_ERR" ||
    fail "standard error does not name the file left unopened"
# Ctrl+S writes back to the named file: a black line across the block's right.
press_drag_row $((PIC_Y + 400)) $((PIC_X + 100)) 50 $((PIC_X + 600))
xdotool mouseup 1
xdotool key --clearmodifiers ctrl+s
for i in $(seq 50); do
    a="$(convert "$cat" -format '%[fx:int(255*a)]' -crop '1x1+300+400' +repage info:)"
    [ "$a" = 255 ] && break
    sleep 0.2
done
[ "$a" = 255 ] || fail "Ctrl+S did not write the line back into the named file"
app_close

# A file that is no picture: the blank start-up picture, 1000 x 1000, shows.
printf 'not a picture\n' >"$work/note.png"
app_start "$work" unopenable "$work/note.png"
wait_for_picture unopenable
is_checker "$(pixel $((PIC_X + 150)) $((PIC_Y + 150)))" ||
    fail "a file that does not open changed the picture"
expect_picture_offset 100 100
app_close
