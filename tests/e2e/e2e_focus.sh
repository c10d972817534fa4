#!/usr/bin/env bash
# The focus rule: any pointer motion in the main window gives the keyboard focus back to the
# window (no dialog is open). After a click on a colour slider, moving the pointer over the
# tool panel takes the focus from the slider, so arrow keys no longer change the colour.
# Usage: e2e_focus.sh PATH/TO/kirabonta [PATH/TO/kb_close_window]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/x_session.sh"
e2e_init "$@"

brush="$work/brush.txt"
app_start "$work" run
wait_for_picture before
wait_for_slot "$brush" 1 0

# The red slider: the first row of trough colour (#3794ff) in the window, left of the canvas.
trough="55 148 255"
found=""
for ((ty = WIN_Y; ty < WIN_Y + 400; ty++)); do
    tx=$(row "$ty" "$WIN_X" $((CANVAS_X - 1)) |
        awk -v t="$trough" '$1 " " $2 " " $3 == t { print NR - 1; exit }')
    if [ -n "$tx" ]; then found=$ty; break; fi
done
[ -n "$found" ] || fail "no slider trough in the tool panel"
tx=$((WIN_X + tx)) ty=$((found + 7))
note "red slider trough from ($tx,$ty)"

# focus_then_move WHERE X Y...: a press and release on the knob (at the trough's left end, value
# 0: the slider takes the focus and the value stays), then pointer motion through the points
# given, then three Right arrow keys: red must stay 0.
focus_then_move() {
    local where="$1"
    shift
    xdotool mousemove $((tx - 6)) "$ty"
    sleep 0.2
    xdotool click 1
    sleep 0.3
    [ "$(json_slot "$brush" 1)" = 0 ] || fail "a click on the knob changed red to $(json_slot "$brush" 1)"
    while [ $# -ge 2 ]; do
        xdotool mousemove "$1" "$2"
        sleep 0.05
        shift 2
    done
    sleep 0.3
    xdotool key Right Right Right
    sleep 1
    [ "$(json_slot "$brush" 1)" = 0 ] ||
        fail "arrow keys changed red to $(json_slot "$brush" 1) after the pointer moved over $where"
}
# Over the panel, away from the slider; along the slider itself; over the menu strip.
focus_then_move "the panel" $((tx + 20)) $((ty + 80)) $((tx + 40)) $((ty + 100)) $((tx + 60)) $((ty + 120))
focus_then_move "the slider" $((tx + 20)) "$ty" $((tx + 40)) "$ty" $((tx + 60)) "$ty"
focus_then_move "the menu strip" $((tx + 20)) $((WIN_Y + 3)) $((tx + 60)) $((WIN_Y + 3)) $((tx + 90)) $((WIN_Y + 4))

app_close
