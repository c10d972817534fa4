#!/usr/bin/env bash
# The magic and the poop brush with real mouse input.
#  - Magic: while the button is held, a soft glow follows the pointer and no opaque paint
#    shows; after the release the stroke and a symmetric copy of it about the picture's centre
#    are in the picture (every one of the six finishes puts a copy into the right half of the
#    picture, while the stroke and its wandering trail stay in the left half).
#  - Poop: a sprite falls down the picture while the pointer moves.
# The tool is chosen through the settings file (slot 5), as the program remembers it.
# E2E_SHOTS=DIR keeps PNG screenshots of the glow, the finish and the sprite there.
# Usage: e2e_magic_poop.sh PATH/TO/kirabonta [PATH/TO/kb_close_window]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/x_session.sh"
e2e_init "$@"

# count_dark X Y W H: pixels of the screenshot's rectangle darker than 60 in every channel.
count_dark() {
    convert -size "${SCREEN_W}x${SCREEN_H}" -depth 8 "rgb:$SHOT" -crop "${3}x${4}+${1}+${2}" \
        +repage -depth 8 rgb:- | od -A n -v -t u1 -w3 |
        awk '$1 < 60 && $2 < 60 && $3 < 60 { n++ } END { print n + 0 }'
}
# sprite_rows X Y W H: the first and last row (from Y) of the rectangle holding a pixel that is
# neither a checkerboard colour nor black: "-1 -1" when there is none.
sprite_rows() {
    convert -size "${SCREEN_W}x${SCREEN_H}" -depth 8 "rgb:$SHOT" -crop "${3}x${4}+${1}+${2}" \
        +repage -depth 8 rgb:- | od -A n -v -t u1 -w3 |
        awk -v w="$3" -v a="$CHECKER_A" -v b="$CHECKER_B" '
            BEGIN { first = -1; last = -1 }
            { p = $1 " " $2 " " $3; r = int((NR - 1) / w)
              if (p != a && p != b && p != "0 0 0") { if (first < 0) first = r; last = r } }
            END { print first, last }'
}
keep_shot() { if [ -n "${E2E_SHOTS:-}" ]; then shot_png "$1" "$E2E_SHOTS/$1.png"; fi; }
# choose_tool N: the settings file remembers tool N for the next start.
choose_tool() {
    local f="$work/save.txt"
    zcat "$f" | perl -MJSON::PP -0777 -ne '
        my $v = decode_json($_); $v->[5] = '"$1"'; print JSON::PP->new->encode($v);' |
        gzip -3 >"$f.new"
    mv "$f.new" "$f"
}

# A first run writes the settings file.
app_start "$work" first
wait_for_picture first
app_close

# ---- magic brush ----------------------------------------------------------------------------
choose_tool 4
app_start "$work" magic
wait_for_picture magic_before
expect_picture_offset 100 100
px=$((PIC_X + 300)) py=$((PIC_Y + 350))
xdotool mousemove "$px" "$py"
sleep 0.2
xdotool mousedown 1
for dx in 4 8 12 16; do
    sleep 0.05
    xdotool mousemove "$((px + dx))" "$py"
done
px=$((px + 16))
sleep 0.5
shot glow
keep_shot glow
# A glow: around the pointer the checkerboard is darkened softly, nowhere opaque black.
p="$(pixel "$px" "$py")"
[ "$p" != "0 0 0" ] || fail "opaque paint under the pointer while the magic button is held"
is_checker "$p" && fail "no glow under the pointer while the magic button is held"
p40="$(pixel "$((px + 40))" "$py")"
is_checker "$p40" && fail "the glow does not reach 40 px from the pointer (it is ($p40))"
# (The brush outline's dark line, radius 10 about the pointer, is not paint.)
outline="$(count_dark $((px - 12)) $((py - 12)) 25 25)"
[ "$(count_dark "$PIC_X" "$PIC_Y" 1000 1000)" -eq "$outline" ] || fail "dark paint shows before the release"
xdotool mouseup 1
xdotool mousemove "$((PIC_X + 1100))" "$((PIC_Y + 500))"
for i in $(seq 20); do
    shot finish
    [ "$(pixel "$px" "$py")" = "0 0 0" ] && break
    sleep 0.3
done
keep_shot finish
[ "$(pixel "$px" "$py")" = "0 0 0" ] || fail "the magic stroke is not in the picture after the release"
left="$(count_dark "$PIC_X" "$PIC_Y" 500 1000)"
right="$(count_dark "$((PIC_X + 520))" "$PIC_Y" 480 1000)"
note "dark pixels: $left in the left half, $right right of x = 520"
[ "$left" -gt 300 ] || fail "the stroke left only $left dark pixels"
[ "$right" -gt 100 ] || fail "no symmetric copy in the right half of the picture ($right dark pixels)"
app_close

# ---- poop brush -----------------------------------------------------------------------------
choose_tool 5
# A fixed seed: the sprite's random start and drift could otherwise carry it past the
# picture's side edge before the screenshots, which would show no sprite.
export KIRABONTA_SEED=2026
app_start "$work" poop
wait_for_picture poop_before
y=$((PIC_Y + 900))
xdotool mousemove "$((PIC_X + 200))" "$y"
sleep 0.2
xdotool mousedown 1
move() {  # move N: N motions back and forth along row y
    local i
    for ((i = 0; i < $1; i++)); do
        xdotool mousemove "$((PIC_X + 200 + (i % 30) * 20))" "$y"
        sleep 0.03
    done
}
move 20
sleep 0.4
shot sprite1
read -r first1 last1 < <(sprite_rows "$PIC_X" "$PIC_Y" 1000 700)
move 30
sleep 0.4
shot sprite2
keep_shot sprite2
read -r first2 last2 < <(sprite_rows "$PIC_X" "$PIC_Y" 1000 700)
note "sprite rows: $first1..$last1, then $first2..$last2"
[ "$last1" -ge 0 ] || fail "no sprite shows after 20 motions"
[ "$last2" -gt "$last1" ] || fail "the sprite did not fall: rows $first1..$last1, then $first2..$last2"
xdotool mouseup 1
app_close
