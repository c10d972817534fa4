#!/usr/bin/env bash
# Start-up and shut-down of the real program in an empty working directory: the window shows,
# both record files are written as gzip-compressed JSON arrays, both records are printed on
# standard output, and closing the window ends the program with status 0.
# Usage: e2e_startup.sh PATH/TO/kirabonta [PATH/TO/kb_close_window]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/x_session.sh"
e2e_init "$@"

app_start "$work" run
note "window $WID at ($WIN_X,$WIN_Y) ${WIN_W}x${WIN_H}"
[ "$WIN_W" -eq 2000 ] && [ "$WIN_H" -eq 2000 ] && [ "$WIN_X" -eq 0 ] && [ "$WIN_Y" -eq 0 ] ||
    fail "a first start opens the window at ($WIN_X,$WIN_Y) ${WIN_W}x${WIN_H}, expected 2000x2000+0+0"

# Both record files: gzip, holding JSON arrays of 21 (settings) and 8 (brush) items.
for i in $(seq 50); do
    [ -s "$work/save.txt" ] && [ -s "$work/brush.txt" ] && break
    sleep 0.2
done
for f in save.txt:21 brush.txt:8; do
    file="$work/${f%%:*}" want="${f##*:}"
    [ -s "$file" ] || fail "${f%%:*} was not written"
    is_gzip "$file" || fail "${f%%:*} is not gzip-compressed"
    count="$(json_count "$file")" || fail "${f%%:*} does not unpack to a JSON array"
    [ "$count" -eq "$want" ] || fail "${f%%:*} holds $count items, expected $want"
done
[ "$(json_slot "$work/save.txt" 6)" = "2000x2000+0+0" ] ||
    fail "save.txt slot 6 is '$(json_slot "$work/save.txt" 6)', expected '2000x2000+0+0'"

# Standard output: the settings record, then the brush record, one line each.
for i in $(seq 50); do
    [ "$(wc -l <"$APP_OUT")" -ge 2 ] && break
    sleep 0.2
done
[ "$(wc -l <"$APP_OUT")" -eq 2 ] || fail "expected 2 lines on standard output, got: $(cat "$APP_OUT")"
# Items of a printed record: top-level commas outside quotes, plus one.
count_items() {
    perl -ne 'chomp; die "not a list: $_\n" unless /^\[.*\]$/; s/^\[//; s/\]$//;
              s/\x27[^\x27]*\x27/S/g; s/<[^>]*>/I/g; print scalar(split(/,/, $_, -1)), "\n";'
}
settings_line="$(sed -n 1p "$APP_OUT")"
brush_line="$(sed -n 2p "$APP_OUT")"
[ "$(count_items <<<"$settings_line")" -eq 21 ] || fail "settings line has not 21 items: $settings_line"
[ "$(count_items <<<"$brush_line")" -eq 8 ] || fail "brush line has not 8 items: $brush_line"
[[ "$settings_line" == "['#ffffff', '#000000', 20, "*"'2000x2000+0+0'"* ]] ||
    fail "unexpected settings line: $settings_line"
[ "$brush_line" = "[10, 0, 0, 0, 255, 0, <image 64x64>, <image 80x80>]" ] ||
    fail "unexpected brush line: $brush_line"

# Closing the window (WM_DELETE_WINDOW) ends the program with status 0; the records stay
# readable.
app_close
[ "$(json_count "$work/save.txt")" -eq 21 ] || fail "save.txt is no longer a 21-item array after closing"
[ "$(json_count "$work/brush.txt")" -eq 8 ] || fail "brush.txt is no longer an 8-item array after closing"
