#!/usr/bin/env bash
# The window geometry is remembered: moving and resizing the window rewrites save.txt slot 6
# ("WxH+X+Y"), the next start opens the window there, and a run that leaves the window alone
# keeps the record as it was. A remembered place off the screen (a monitor that was unplugged)
# opens on the screen instead.
# Usage: e2e_geometry.sh PATH/TO/kirabonta [PATH/TO/kb_close_window]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/x_session.sh"
e2e_init "$@"

save="$work/save.txt"

# First run: move to (30,40), resize to 1800x1600, close.
app_start "$work" first
wait_for_slot "$save" 6 "2000x2000+0+0"
others="$(json_without_slot "$save" 6)"
xdotool windowmove "$WID" 30 40
wait_for_slot "$save" 6 "2000x2000+30+40"
xdotool windowsize "$WID" 1800 1600
wait_for_slot "$save" 6 "1800x1600+30+40"
app_geometry
[ "$WIN_X,$WIN_Y,$WIN_W,$WIN_H" = "30,40,1800,1600" ] ||
    fail "the window is at ($WIN_X,$WIN_Y) ${WIN_W}x${WIN_H} after moving and resizing it"
app_close
[ "$(json_slot "$save" 6)" = "1800x1600+30+40" ] ||
    fail "after closing, save.txt slot 6 is '$(json_slot "$save" 6)', expected '1800x1600+30+40'"
[ "$(json_without_slot "$save" 6)" = "$others" ] ||
    fail "moving the window changed other settings: $(zcat "$save")"

# Second run in the same directory: the window opens where it was left. Close it untouched.
app_start "$work" second
note "second run: window at ($WIN_X,$WIN_Y) ${WIN_W}x${WIN_H}"
[ "$WIN_X,$WIN_Y,$WIN_W,$WIN_H" = "30,40,1800,1600" ] ||
    fail "the second run opens the window at ($WIN_X,$WIN_Y) ${WIN_W}x${WIN_H}, expected 1800x1600+30+40"
# The picture shows in the moved window too (its configure handling has run by then).
wait_for_picture second
expect_picture_offset 100 100
app_close
[ "$(json_slot "$save" 6)" = "1800x1600+30+40" ] ||
    fail "a run without moving the window changed slot 6 to '$(json_slot "$save" 6)'"
[ "$(json_without_slot "$save" 6)" = "$others" ] ||
    fail "a run without changes altered the settings: $(zcat "$save")"

# Third run: the record places the window off the screen, where only nothing would show. It
# opens in the middle of the screen at its remembered size.
zcat "$save" | perl -MJSON::PP -0777 -ne '
    my $v = decode_json($_); $v->[6] = "800x600+3000+2000"; print encode_json($v);' |
    gzip >"$save.new"
mv "$save.new" "$save"
app_start "$work" third
expected="$(((SCREEN_W - 800) / 2)),$(((SCREEN_H - 600) / 2)),800,600"
[ "$WIN_X,$WIN_Y,$WIN_W,$WIN_H" = "$expected" ] ||
    fail "a window remembered off the screen opens at ($WIN_X,$WIN_Y) ${WIN_W}x${WIN_H}, expected $expected"
wait_for_slot "$save" 6 "800x600+$(((SCREEN_W - 800) / 2))+$(((SCREEN_H - 600) / 2))"
app_close
