#!/usr/bin/env bash
# Every drawing kept under the real program, ended each way a family ends it: Ctrl+Q, the
# window's close button, and the signals SIGTERM (a logout), SIGINT and SIGHUP. Each run draws
# a line, saves the picture through Save As for comparison, clears it (kept on disk a moment
# later), then takes the clear back (the picture shows the saved drawing again, a change not
# yet on disk) and ends the program at once: the kept file in the drawings' folder equals, pixel for pixel, the picture
# last shown. The first run keeps in the Pictures folder xdg-user-dirs names; New picture
# begins a second drawing with a file of its own, and a start-up left blank writes nothing.
# Usage: e2e_keeping.sh PATH/TO/kirabonta [PATH/TO/kb_close_window]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/x_session.sh"
e2e_init "$@"
# A change waits 2.5 s before it is written of its own accord: the ends below come sooner, so
# what they find on disk is what the end itself wrote.
export KIRABONTA_KEEP_AFTER_MS=2500
command -v identify >/dev/null || fail "ImageMagick's identify is not installed"

# kept_in DIR: the names of the drawings kept in DIR, one a line, sorted.
kept_in() {
    find "$1" -maxdepth 1 -type f -regextype posix-extended \
        -regex '.*/[0-9]{4}-[0-9]{2}-[0-9]{2}_[0-9]{2}-[0-9]{2}-[0-9]{2}(-[0-9]+)?\.png' \
        -printf '%f\n' 2>/dev/null | sort
}

# same_pixels A B WHAT: the two PNGs hold the same size and RGBA bytes (alpha and the colour
# of transparent pixels included).
same_pixels() {
    [ "$(identify -format '%wx%h' "$1")" = "$(identify -format '%wx%h' "$2")" ] ||
        fail "$3: $(basename "$1") and $(basename "$2") differ in size"
    cmp -s <(convert "$1" -depth 8 rgba:-) <(convert "$2" -depth 8 rgba:-) ||
        fail "$3: $(basename "$1") differs from $(basename "$2")"
}

# draw_line Y: a black line along canvas row Y, x 300 to 700.
draw_line() {
    press_drag_row "$((CANVAS_Y + $1))" "$((CANVAS_X + 300))" 50 "$((CANVAS_X + 700))"
    sleep 0.05
    xdotool mouseup 1
    xdotool mousemove "$((CANVAS_X + 900))" "$((CANVAS_Y + 900))"
}

# end_by WAY: ends the program that way and expects it gone with status 0 within 10 s.
end_by() {
    case "$1" in
        quit) xdotool windowfocus --sync "$WID"; xdotool key --clearmodifiers ctrl+q ;;
        close) "$KB_CLOSE" "$WID" || fail "could not close window $WID" ;;
        TERM | INT | HUP) kill -"$1" "$APP_PID" ;;
    esac
    local i status=0
    for ((i = 0; i < 100; i++)); do
        kill -0 "$APP_PID" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$APP_PID" 2>/dev/null && fail "$1: kirabonta still runs 10 s later"
    wait "$APP_PID" || status=$?
    APP_PID=""
    [ "$status" -eq 0 ] || fail "$1: kirabonta exited with status $status"
}

for way in quit close TERM INT HUP; do
    dir="$E2E_TMP/run-$way"
    mkdir -p "$dir"
    if [ "$way" = quit ]; then
        kept="$DRAWINGS"
        app_start "$dir" "$way"
    else
        kept="$E2E_TMP/kept-$way"
        app_start "$dir" "$way" --drawings-dir "$kept"
    fi
    wait_for_picture "start-$way"
    sleep 1.5
    [ -z "$(kept_in "$kept")" ] || fail "$way: a blank start-up kept a file: $(kept_in "$kept")"
    if [ "$way" = close ]; then
        # A first drawing, then New picture: the second drawing gets a file of its own.
        draw_line 200
        xdotool windowfocus --sync "$WID"
        xdotool key --clearmodifiers ctrl+n
        dlg="$(wait_window 'キャンバスサイズ')"
        xdotool windowfocus --sync "$dlg"
        sleep 0.3
        xdotool key Return
        wait_gone "$dlg"
        sleep 0.5
    fi
    draw_line 400
    sleep 0.3
    save_as "$dir/shown.png"
    # A clear, kept on disk after a moment; then the clear taken back and the end at once:
    # the picture shown last (the line again) is on disk only if the end writes it.
    xdotool windowfocus --sync "$WID"
    xdotool key --clearmodifiers Delete
    sleep 3.5
    # The clear is on disk: the line's pixel is transparent in the kept file.
    cleared="$(ls -t "$kept"/*.png | head -n 1)"
    [ "$(convert "$cleared" -format '%[fx:int(255*a)]' -crop '1x1+400+300' +repage info:)" = 0 ] ||
        fail "$way: the clear was not kept within 3.5 s"
    xdotool key --clearmodifiers ctrl+z
    # The line shows again (the undo is done) before the end is sent.
    for i in $(seq 25); do
        shot "undone-$way"
        [ "$(pixel $((CANVAS_X + 500)) $((CANVAS_Y + 400)))" = "0 0 0" ] && break
        sleep 0.1
    done
    end_by "$way"
    files="$(kept_in "$kept")"
    want=1
    [ "$way" = close ] && want=2
    [ "$(printf '%s\n' "$files" | grep -c .)" -eq "$want" ] ||
        fail "$way: the drawings' folder holds '$files', not $want drawing(s)"
    last="$(ls -t "$kept"/*.png | head -n 1)"
    same_pixels "$last" "$dir/shown.png" "$way"
    if [ "$way" = close ]; then
        first="$(ls -tr "$kept"/*.png | head -n 1)"
        [ "$(convert "$first" -format '%[fx:int(255*a)]' -crop '1x1+400+100' +repage info:)" = 255 ] ||
            fail "close: the first drawing's file lacks its line"
    fi
    [ -z "$(find "$kept" -name '.kirabonta-*')" ] || fail "$way: a temporary file was left"
    note "$way: kept $(basename "$last"), equal to the picture last shown"
done
