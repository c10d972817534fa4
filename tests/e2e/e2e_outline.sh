#!/usr/bin/env bash
# The brush outline under the real pointer: resting over the canvas, a ring as wide as the
# brush shows around it (dark on the dab's rim, each tone one logical pixel thick: two screen
# pixels at 200 %), at 100 % and at 200 %; moved off the canvas,
# the ring is gone and the canvas shows what it showed before. Brush radius 40.
# Usage: e2e_outline.sh PATH/TO/kirabonta [PATH/TO/kb_close_window]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/x_session.sh"
e2e_init "$@"

# dark_extent Y X0 X1: "FIRST LAST" screen x of the black pixels of row Y between X0 and X1
# (of the current screenshot), or "-1 -1".
dark_extent() {
    row "$1" "$2" "$3" | awk -v x0="$2" '
        BEGIN { first = -1; last = -1 }
        { if ($1 == 0 && $2 == 0 && $3 == 0) { if (first < 0) first = x0 + NR - 1; last = x0 + NR - 1 } }
        END { print first, last }'
}

# expect_ring X Y DIAMETER THICKNESS WHAT: the ring's dark line crosses row Y DIAMETER pixels
# apart, centred on X within a pixel, and nothing else dark lies on the row near it; each tone
# is THICKNESS screen pixels thick (one logical pixel) on either side.
expect_ring() {
    local x=$1 y=$2 d=$3 t=$4 what=$5 first last i
    read -r first last < <(dark_extent "$y" $((x - d / 2 - 8)) $((x + d / 2 + 8)))
    ((first >= 0)) || fail "$what: no outline on the row through the pointer ($x,$y)"
    [ $((last - first)) -eq "$d" ] ||
        fail "$what: the outline crosses the row from $first to $last, not $d pixels apart"
    local mid2=$((first + last - 2 * x))
    ((mid2 >= -2 && mid2 <= 2)) || fail "$what: the outline is centred on $(((first + last) / 2)), not on the pointer's $x"
    for ((i = 0; i < t; i++)); do
        [ "$(pixel $((first + i)) "$y")" = "0 0 0" ] && [ "$(pixel $((last - i)) "$y")" = "0 0 0" ] ||
            fail "$what: the dark line is thinner than $t pixels (at $((first + i)) or $((last - i)))"
        [ "$(pixel $((last + 1 + i)) "$y")" = "255 255 255" ] &&
            [ "$(pixel $((first - 1 - i)) "$y")" = "255 255 255" ] ||
            fail "$what: the light line outside the dark one is thinner than $t pixels (at $((first - 1 - i)) or $((last + 1 + i)))"
    done
    [ "$(pixel $((first + t)) "$y")" != "0 0 0" ] && [ "$(pixel $((last - t)) "$y")" != "0 0 0" ] ||
        fail "$what: the dark line is thicker than $t pixels"
    [ "$(pixel $((x)) "$y")" != "0 0 0" ] || fail "$what: the centre is dark"
}

for factor in 1 2; do
    export QT_SCALE_FACTOR=$factor
    app_start_with_brush "$E2E_TMP/work-$factor" "run-$factor" 40
    if [ "$factor" = 1 ]; then
        wait_for_picture before
        x=$((CANVAS_X + 400)) y=$((CANVAS_Y + 300))
    else
        xdotool windowsize "$WID" 1900 1700
        sleep 1.5
        app_geometry
        x=$((WIN_X + 1200)) y=$((WIN_Y + 900))  # right of the panel, over the picture
    fi
    shot "bare-$factor"
    bare="$(row "$y" $((x - 100)) $((x + 100)))"
    xdotool mousemove "$x" "$y"
    ok=""
    for i in $(seq 20); do
        sleep 0.25
        shot "over-$factor"
        read -r first last < <(dark_extent "$y" $((x - 100)) $((x + 100)))
        if ((first >= 0)); then ok=1; break; fi
    done
    [ -n "$ok" ] || fail "at ${factor}00 %, no outline showed under the pointer"
    # E2E_SCREENSHOT=FILE.png keeps this screenshot.
    if [ -n "${E2E_SCREENSHOT:-}" ] && [ "$factor" = 1 ]; then shot_png "over-$factor" "$E2E_SCREENSHOT"; fi
    expect_ring "$x" "$y" $((80 * factor)) "$factor" "scale $factor"
    # Off the canvas (onto the menu bar): the ring goes, and the row shows what it showed.
    xdotool mousemove $((WIN_X + 5)) $((WIN_Y + 5))
    gone=""
    for i in $(seq 20); do
        sleep 0.25
        shot "off-$factor"
        if [ "$(row "$y" $((x - 100)) $((x + 100)))" = "$bare" ]; then gone=1; break; fi
    done
    [ -n "$gone" ] || fail "at scale $factor, the row through the outline did not show what it showed before once the pointer left the canvas"
    app_close
done
