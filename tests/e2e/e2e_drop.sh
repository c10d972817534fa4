#!/usr/bin/env bash
# Pictures dropped onto the real window through X's drag and drop (XDND, as a file manager and
# a browser drop them): a PNG file from a file manager (text/uri-list) opens as Open does, and
# picture data without a file (image/png) opens as a picture; a file that is no picture
# changes nothing.
# Usage: e2e_drop.sh PATH/TO/kirabonta [PATH/TO/kb_close_window]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/x_session.sh"
e2e_init "$@"
KB_DROP="$(dirname "$KB_CLOSE")/kb_xdnd_drop"
[ -x "$KB_DROP" ] || fail "no kb_xdnd_drop helper at $KB_DROP (build its target)"

# block_shows COLOUR WHAT: the picture's block (picture 100..299, 100..199) shows in COLOUR.
block_shows() {
    local i p
    for i in $(seq 25); do
        shot "$2"
        p="$(pixel $((PIC_X + 150)) $((PIC_Y + 150)))"
        [ "$p" = "$1" ] && return 0
        sleep 0.2
    done
    fail "$2: the dropped picture's block does not show ($p, not $1)"
}

# A 1000 x 1000 picture, transparent but for a block.
picture() {
    convert -size 1000x1000 xc:none -fill "rgb($1)" -draw 'rectangle 100,100 299,199' "PNG32:$2"
}

app_start "$work" drop
wait_for_picture start
at_x=$((PIC_X + 500)) at_y=$((PIC_Y + 500))

picture "200,30,60" "$work/cat.png"
printf 'file://%s\r\n' "$work/cat.png" >"$work/uris"
"$KB_DROP" "$WID" "$at_x" "$at_y" text/uri-list "$work/uris" ||
    fail "the window did not take a file from a file manager"
block_shows "200 30 60" file

printf 'not a picture\n' >"$work/note.png"
printf 'file://%s\r\n' "$work/note.png" >"$work/bad"
"$KB_DROP" "$WID" "$at_x" "$at_y" text/uri-list "$work/bad" || true
sleep 0.5
block_shows "200 30 60" "no picture"

picture "20,160,40" "$work/web.png"
"$KB_DROP" "$WID" "$at_x" "$at_y" image/png "$work/web.png" ||
    fail "the window did not take picture data"
block_shows "20 160 40" data
app_close
