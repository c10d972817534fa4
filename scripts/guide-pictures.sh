#!/usr/bin/env bash
# shellcheck disable=SC2046  # drag takes the points that wave and spiral print as words
# Makes the pictures of the Japanese guide (docs/guide-ja.md) from the real program: each
# scene starts kirabonta in its own Xvfb with prepared records (tool, colour, size, window),
# drives it with xdotool and takes screenshots. KIRABONTA_SEED (default 2026) seeds the
# program's random source, so the rainbow, magic and poop pictures come out the same at
# every run. Re-run it whenever the program's look changes.
# Usage: scripts/guide-pictures.sh [BUILD_DIR]
#   BUILD_DIR (default build/) must hold the targets kirabonta, kb_close_window and
#   kb_tuio_send: cmake --build build --target kirabonta kb_close_window kb_tuio_send
# Needs what the end-to-end tests need (Xvfb, xdotool, ImageMagick, perl).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(realpath "${1:-$here/build}")"
out="$here/docs/guide-ja"
export KIRABONTA_SEED="${KIRABONTA_SEED:-2026}"
# shellcheck source-path=SCRIPTDIR source=lib/x_session.sh
source "$here/scripts/lib/x_session.sh"
e2e_init "$build/src/kirabonta" "$build/tests/e2e/kb_close_window"
mkdir -p "$out"

WINDOW="1500x1250+0+0"

# ---- records ----------------------------------------------------------------------------------

# The records of a first start, kept as templates (the brush file carries the poop sprites).
template="$E2E_TMP/template"
mkdir "$template"
app_start "$template" template
for i in $(seq 50); do
    [ -s "$template/save.txt" ] && [ -s "$template/brush.txt" ] && break
    sleep 0.2
done
app_close

# patch_record FILE SLOT=VALUE...: rewrites slots of a record file (numbers stay numbers).
patch_record() {
    local file="$1"
    shift
    zcat "$file" | perl -MJSON::PP -0777 -e '
        my $v = JSON::PP->new->decode(scalar <STDIN>);
        for (@ARGV) {
            my ($slot, $value) = split /=/, $_, 2;
            $v->[$slot] = ($value =~ /^-?[0-9.]+$/) ? $value + 0 : $value;
        }
        print JSON::PP->new->encode($v);' "$@" | gzip -3 >"$file.new"
    mv "$file.new" "$file"
}

# scene NAME TOOL "R G B" SIZE: starts the program in a fresh folder with that tool, brush
# colour and radius, in a 1500 x 1250 window, and waits for the picture.
scene() {
    local name="$1" tool="$2" size="$4" r g b
    read -r r g b <<<"$3"
    local dir="$E2E_TMP/$name"
    mkdir "$dir"
    cp "$template/save.txt" "$template/brush.txt" "$dir/"
    patch_record "$dir/save.txt" "5=$tool" "6=$WINDOW"
    patch_record "$dir/brush.txt" "0=$size" "1=$r" "2=$g" "3=$b"
    app_start "$dir" "$name"
    wait_for_picture "$name"
    SCENE_DIR="$dir"
    MENUS=()
    xdotool mousemove "$((WIN_X + WIN_W - 5))" "$((WIN_Y + WIN_H - 5))"
}

# ---- pointer ----------------------------------------------------------------------------------

# settle: waits (up to 10 s) until the program has used no processor time for 0.3 s, so that
# it has handled every event sent so far. A busy program would get the next drag's motions
# merged into fewer events, and a different stroke.
settle() {
    local i last="" now quiet=0
    for ((i = 0; i < 100 && quiet < 3; i++)); do
        now="$(awk '{ print $14 + $15 }' "/proc/$APP_PID/stat")"
        if [ "$now" = "$last" ]; then quiet=$((quiet + 1)); else quiet=0; fi
        last="$now"
        sleep 0.1
    done
}

# The pause between two motions of a drag, in seconds.
DRAG_PAUSE=0.012

# drag BUTTON X0 Y0 X1 Y1 ...: presses BUTTON at the first picture point, moves through the
# others in steps of about 6 pixels, and releases at the last one.
drag() {
    local button="$1"
    shift
    local points=("$@") i chain=()
    for ((i = 2; i < ${#points[@]}; i += 2)); do
        local x0=${points[i - 2]} y0=${points[i - 1]} x1=${points[i]} y1=${points[i + 1]}
        local dx=$((x1 - x0)) dy=$((y1 - y0)) n k
        n=$(((${dx#-} > ${dy#-} ? ${dx#-} : ${dy#-}) / 6 + 1))
        for ((k = 1; k <= n; k++)); do
            chain+=(mousemove "$((PIC_X + x0 + dx * k / n))" "$((PIC_Y + y0 + dy * k / n))" sleep "$DRAG_PAUSE")
        done
    done
    # One xdotool run for the whole drag: the same events at the same pace at every run.
    settle
    xdotool mousemove "$((PIC_X + points[0]))" "$((PIC_Y + points[1]))" sleep 0.1 \
        mousedown "$button" "${chain[@]}" sleep 0.1 mouseup "$button" sleep 0.2
}

# wave X0 Y X1 AMPLITUDE: the points of a wave from (X0, Y) to (X1, Y), as drag takes them.
wave() {
    awk -v x0="$1" -v y="$2" -v x1="$3" -v a="$4" 'BEGIN {
        for (x = x0; x <= x1; x += 20) printf "%d %d ", x, y + a * sin((x - x0) / 60.0)
    }'
}

# spiral CX CY R0 R1 TURNS: the points of a spiral around (CX, CY).
spiral() {
    awk -v cx="$1" -v cy="$2" -v r0="$3" -v r1="$4" -v turns="$5" 'BEGIN {
        n = int(turns * 36)
        for (i = 0; i <= n; i++) {
            t = i / 36 * 6.2831853; r = r0 + (r1 - r0) * i / n
            printf "%d %d ", cx + r * cos(t), cy + r * sin(t)
        }
    }'
}

# click BUTTON X Y: a click at a picture point.
click() {
    xdotool mousemove "$((PIC_X + $2))" "$((PIC_Y + $3))"
    sleep 0.1
    xdotool click "$1"
    sleep 0.3
}

park() { xdotool mousemove "$((WIN_X + WIN_W - 5))" "$((WIN_Y + WIN_H - 5))"; sleep 0.5; }
# rest X Y: the pointer rests over a picture point (the brush outline shows around it).
rest() { xdotool mousemove "$((PIC_X + $1))" "$((PIC_Y + $2))"; sleep 0.5; }

# ---- the tool panel ---------------------------------------------------------------------------

# panel_rows: finds the rows of the tool panel (left of the canvas) that hold text or controls;
# sets ROWS to "TOP BOTTOM" pairs, top to bottom.
panel_rows() {
    shot panel
    local x0=$((WIN_X + 3)) x1=$((CANVAS_X - 3))
    mapfile -t ROWS < <(convert -size "${SCREEN_W}x${SCREEN_H}" -depth 8 "rgb:$SHOT" \
        -crop "$((x1 - x0))x$((WIN_H - 4))+$x0+$((WIN_Y + 2))" +repage -threshold 30% \
        -scale "1x$((WIN_H - 4))!" -depth 8 gray:- | od -A n -v -t u1 -w1 |
        awk -v top="$((WIN_Y + 2))" '
            { on = ($1 > 0) }
            on && !was { start = NR - 1 }
            !on && was { print top + start, top + NR - 2 }
            { was = on }')
}

# tool_rows: finds the tool buttons among the panel's rows by what they are, radio buttons: a
# row whose ink (the text colour, light on the panel) begins at the panel's left edge with a
# round ring about 16 pixels across, hollow (the chosen one is filled with the trough colour,
# which is not ink). Sets TOOLS to their rows' middles (screen y), top to bottom.
tool_rows() {
    panel_rows
    TOOLS=()
    local row top bottom w=40
    for row in "${ROWS[@]}"; do
        read -r top bottom <<<"$row"
        if ring_at_left "$top" "$bottom" "$w"; then TOOLS+=("$(((top + bottom) / 2))"); fi
    done
}

# ring_at_left TOP BOTTOM W: whether the panel's row from TOP to BOTTOM begins, within its left
# W pixels, with a radio button's ring (see tool_rows).
ring_at_left() {
    local top="$1" bottom="$2" w="$3"
    convert -size "${SCREEN_W}x${SCREEN_H}" -depth 8 "rgb:$SHOT" \
        -crop "${w}x$((bottom - top + 1))+$WIN_X+$top" +repage -depth 8 rgb:- |
        od -A n -v -t u1 -w3 | awk -v w="$w" '
            { i = NR - 1; x = i % w; y = int(i / w); h = y + 1
              if ($1 > 128 && $2 > 128 && $3 > 128) { ink[x, y] = 1; col[x]++ } }
            END {
                # The first run of columns with ink, from near the left edge (a line as tall
                # as the row is the window edge, not ink).
                for (s = 0; s < w && (!col[s] || col[s] == h); s++) ;
                if (s > 6) exit 1
                for (e = s; e + 1 < w && col[e + 1] && col[e + 1] < h; e++) ;
                t = -1
                for (y = 0; y < h; y++)
                    for (x = s; x <= e; x++)
                        if (ink[x, y]) { if (t < 0) t = y; b = y }
                cw = e - s + 1; ch = b - t + 1
                if (cw < 12 || cw > 20 || ch < 12 || ch > 20 || cw - ch > 2 || ch - cw > 2)
                    exit 1
                # Hollow in the middle, ink on all four sides.
                cx = int((s + e) / 2); cy = int((t + b) / 2)
                for (y = cy - 1; y <= cy + 1; y++)
                    for (x = cx - 1; x <= cx + 1; x++)
                        if (ink[x, y]) exit 1
                l = r = u = d = 0
                for (k = 0; k < 3; k++) {
                    l += ink[s + k, cy]; r += ink[e - k, cy]
                    u += ink[cx, t + k]; d += ink[cx, b - k]
                }
                exit !(l && r && u && d)
            }'
}

# tool_button INDEX: clicks the tool button INDEX (0 eraser ... 5 poop), the panel's tool
# buttons being in tool order, top to bottom.
tool_button() {
    tool_rows
    ((${#TOOLS[@]} > $1)) || fail "found ${#TOOLS[@]} tool buttons in the panel, not tool $1"
    xdotool mousemove "$((WIN_X + 10))" "${TOOLS[$1]}"
    sleep 0.1
    xdotool click 1
    wait_for_slot "$SCENE_DIR/save.txt" 5 "$1"
}

# colour_slider INDEX VALUE: sets slider INDEX (0 red, 1 green, 2 blue) to VALUE with the keyboard:
# a click on its trough gives it the focus, Home goes to 0, Right steps up.
colour_slider() {
    # The colour sliders' troughs are the first rows in the trough colour (#3794ff), looked for
    # in two columns of the panel's right part (the knob hides the trough in at most one).
    local xa=$((CANVAS_X - 20)) xb=$((CANVAS_X - 70)) y0=$((WIN_Y + 2)) y1=$((WIN_Y + WIN_H / 2))
    local found=()
    shot troughs
    mapfile -t found < <(paste -d ' ' <(column "$xa" "$y0" "$y1") <(column "$xb" "$y0" "$y1") | awk -v y0="$y0" '
        { on = ($1 == 55 && $2 == 148 && $3 == 255) || ($4 == 55 && $5 == 148 && $6 == 255) }
        on && !was { print y0 + NR - 1 }
        { was = on }')
    ((${#found[@]} >= 3)) || fail "cannot find the colour sliders"
    # A click on the trough gives the slider the focus; Home then Right sets the value exactly.
    xdotool mousemove "$xa" "$((found[$1] + 4))"
    sleep 0.1
    xdotool click 1 key Home
    [ "$2" -eq 0 ] || xdotool key --repeat "$2" --delay 2 Right
    wait_for_slot "$SCENE_DIR/brush.txt" "$(($1 + 1))" "$2"
    settle
}

# ---- the menu bar ------------------------------------------------------------------------------

# menu_buttons: finds the four menu buttons in the strip above the canvas by their text; sets
# MENUS to "LEFT RIGHT" pairs (screen x), left to right, and MENU_Y to the strip's middle. The
# runs of columns with text are split into four labels at the three widest gaps.
menu_buttons() {
    shot menus
    local x0=$((WIN_X + 2)) y0=$((WIN_Y + 2)) h=$((CANVAS_Y - WIN_Y - 6)) w=$((WIN_W / 2))
    ((h > 4)) || fail "no menu strip above the canvas"
    MENU_Y=$((y0 + h / 2))
    mapfile -t MENUS < <(convert -size "${SCREEN_W}x${SCREEN_H}" -depth 8 "rgb:$SHOT" \
        -crop "${w}x${h}+$x0+$y0" +repage -threshold 30% -scale "${w}x1!" -depth 8 gray:- |
        od -A n -v -t u1 -w1 | awk -v left="$x0" '
            { on = ($1 > 0) }
            on && !was { n++; s[n] = NR - 1 }
            !on && was { e[n] = NR - 2 }
            { was = on }
            END {
                if (on) e[n] = NR - 1
                if (n < 4) exit
                # The three widest gaps between runs end the first three labels.
                for (k = 1; k <= 3; k++) {
                    best = 0
                    for (i = 1; i < n; i++)
                        if (!cut[i] && s[i + 1] - e[i] > best) { best = s[i + 1] - e[i]; at = i }
                    cut[at] = 1
                }
                first = 1
                for (i = 1; i <= n; i++)
                    if (cut[i] || i == n) { print left + s[first], left + e[i]; first = i + 1 }
            }')
    ((${#MENUS[@]} == 4)) || fail "found ${#MENUS[@]} menu buttons, expected 4"
}

# open_menu INDEX: clicks menu button INDEX (0 file, 1 edit, 2 view, 3 help). The buttons are
# found once per scene, while no title is highlighted (a closed menu leaves its title marked).
open_menu() {
    ((${#MENUS[@]} == 4)) || menu_buttons
    local l r
    read -r l r <<<"${MENUS[$1]}"
    MENU_X=$(((l + r) / 2))
    xdotool mousemove "$MENU_X" "$MENU_Y" sleep 0.2 click 1 sleep 0.6
}

# ---- pictures ---------------------------------------------------------------------------------

# picture NAME X Y W H [WIDTH]: saves the picture region (picture coordinates) as NAME.png,
# scaled to WIDTH pixels wide (default: as it is).
picture() {
    local name="$1" x="$2" y="$3" w="$4" h="$5" width="${6:-$4}"
    shot "pic-$name"
    convert -size "${SCREEN_W}x${SCREEN_H}" -depth 8 "rgb:$SHOT" \
        -crop "${w}x${h}+$((PIC_X + x))+$((PIC_Y + y))" +repage -resize "${width}x" \
        -strip "$out/$name.png"
    note "$out/$name.png"
}

# window_picture NAME [WIDTH] [HEIGHT]: the window (its top HEIGHT pixels), WIDTH wide.
window_picture() {
    local name="$1" width="${2:-$WIN_W}" height="${3:-$WIN_H}"
    shot "win-$name"
    convert -size "${SCREEN_W}x${SCREEN_H}" -depth 8 "rgb:$SHOT" \
        -crop "${WIN_W}x${height}+${WIN_X}+${WIN_Y}" +repage -resize "${width}x" \
        -strip "$out/$name.png"
    note "$out/$name.png"
}

# window_picture_region NAME W H: the window's top-left W x H pixels, as they are.
window_picture_region() {
    region_picture "$1" "$WIN_X" "$WIN_Y" "$2" "$3"
}

# region_picture NAME X Y W H: a screen region, as it is.
region_picture() {
    shot "reg-$1"
    convert -size "${SCREEN_W}x${SCREEN_H}" -depth 8 "rgb:$SHOT" -crop "$4x$5+$2+$3" +repage \
        -strip "$out/$1.png"
    note "$out/$1.png"
}

# ---- the scenes -------------------------------------------------------------------------------

# The window at start-up, and the tool panel.
scene_start() {
    scene start 1 "30 110 230" 10
    window_picture start 800
    panel_rows
    read -r _ last_bottom <<<"${ROWS[${#ROWS[@]} - 1]}"
    region_picture panel "$WIN_X" "$WIN_Y" "$((CANVAS_X - WIN_X))" "$((last_bottom + 12 - WIN_Y))"
    app_close
}

# The normal brush: two waves, the second after moving the colour sliders.
scene_normal() {
    scene normal 1 "30 110 230" 12
    drag 1 $(wave 80 180 920 70)
    colour_slider 0 240
    colour_slider 1 80
    colour_slider 2 120
    drag 1 $(wave 80 380 920 90)
    rest 860 200
    picture normal 0 40 1000 560 600
    app_close
}

# The eraser: a wide band of thick strokes, then the eraser drawn through it as a wave.
scene_eraser() {
    scene eraser 1 "250 160 30" 45
    for y in 180 260 340 420; do
        drag 1 100 "$y" 900 "$y"
    done
    tool_button 0
    drag 1 $(wave 100 300 900 110)
    park
    picture eraser 0 60 1000 480 600
    app_close
}

# The rainbow brush: a spiral whose colour drifts.
scene_rainbow() {
    scene rainbow 2 "255 60 60" 22
    drag 1 $(spiral 500 300 20 260 3)
    park
    picture rainbow 0 20 1000 560 600
    app_close
}

# The upside-down brush: a blue wave with the normal brush in the upper left shows where the
# pointer goes; the same wave with the upside-down brush paints green, point-mirrored, in the
# lower right.
scene_abekobe() {
    scene abekobe 1 "60 120 230" 14
    drag 1 $(wave 60 140 520 60)
    tool_button 3
    colour_slider 0 40
    colour_slider 1 170
    colour_slider 2 90
    drag 1 $(wave 60 140 520 60)
    rest 60 140  # the outline shows where the paint would appear: in the lower right
    picture abekobe 0 0 1000 1000 500
    app_close
}

# The brush outline: a big brush resting over a stroke shows where and how big it paints.
scene_outline() {
    scene outline 1 "240 90 40" 60
    drag 1 $(wave 80 250 560 60)
    rest 600 230
    picture outline 250 80 560 360 560
    app_close
}

# The magic brush: one curve becomes a symmetric pattern at the release.
scene_magic() {
    scene magic 4 "150 60 220" 10
    drag 1 $(wave 260 300 560 50)
    park
    picture magic 0 0 1000 1000 500
    app_close
}

# The poop brush: strokes while the sprite falls.
scene_poop() {
    scene poop 5 "120 70 30" 12
    # The sprite's mischief takes a while: slower motions keep them from being merged.
    DRAG_PAUSE=0.05
    for y in 200 330 460 590; do
        drag 1 $(wave 80 "$y" 920 40)
    done
    park
    picture poop 0 0 1000 1000 600
    app_close
    DRAG_PAUSE=0.012
}

# The right-button colour pick: a red and a blue wave, then a right click on the red one; the
# swatch and the sliders show red again.
scene_pick() {
    scene pick 1 "230 40 40" 30
    drag 1 $(wave 380 200 920 60)
    colour_slider 0 30
    colour_slider 2 230
    drag 1 $(wave 380 420 920 60)
    click 3 380 200
    park
    [ "$(json_slot "$SCENE_DIR/brush.txt" 1)" = 230 ] || note "warning: the pick gave red $(json_slot "$SCENE_DIR/brush.txt" 1)"
    window_picture pick 800 760
    app_close
}

# Undo and redo: three strokes, then Ctrl+Z twice: before and after, side by side.
scene_undo() {
    scene undo 1 "240 90 40" 24
    drag 1 $(wave 100 150 900 50)
    colour_slider 0 60
    colour_slider 1 170
    drag 1 $(wave 100 300 900 50)
    colour_slider 1 60
    colour_slider 2 230
    drag 1 $(wave 100 450 900 50)
    park
    picture undo-before 0 60 1000 480 400
    xdotool key ctrl+z sleep 0.4 key ctrl+z sleep 0.6
    picture undo-after 0 60 1000 480 400
    convert "$out/undo-before.png" -size 24x1 xc:white "$out/undo-after.png" -gravity center +append \
        -strip "$out/undo.png"
    rm "$out/undo-before.png" "$out/undo-after.png"
    note "$out/undo.png"
    app_close
}

# Fill: the whole picture in the brush colour, then a drawing on top.
scene_fill() {
    scene fill 1 "255 230 120" 16
    xdotool key ctrl+f sleep 0.6
    colour_slider 0 230
    colour_slider 1 60
    colour_slider 2 60
    drag 1 $(spiral 500 300 10 200 2.5)
    park
    picture fill 0 40 1000 560 600
    app_close
}

# menu_picture NAME: the window's top-left part, where the open menu (and its cascade) shows.
menu_picture() {
    window_picture_region "$1" "$MENU_W" "$MENU_H"
}

# The four menus, each open: ファイル, 編集, 表示 (with its text-size cascade) and ヘルプ.
scene_menus() {
    scene menus 1 "30 110 230" 10
    MENU_W=480 MENU_H=250
    open_menu 0
    menu_picture menu-file
    xdotool key Escape sleep 0.4
    open_menu 1
    menu_picture menu-edit
    xdotool key Escape sleep 0.4
    open_menu 2
    # The pointer resting on the first entry (the text-size cascade) opens it.
    xdotool mousemove "$((MENU_X + 20))" "$((CANVAS_Y + 15))" sleep 0.3 \
        mousemove "$((MENU_X + 30))" "$((CANVAS_Y + 16))" sleep 1
    MENU_W=700 MENU_H=420
    menu_picture menu-view
    xdotool key Escape sleep 0.2 key Escape sleep 0.4
    open_menu 3
    MENU_W=540 MENU_H=250
    menu_picture menu-help
    xdotool key Escape sleep 0.4
    app_close
}

# dialog_picture NAME TITLE: waits for the dialog titled TITLE, saves it as NAME.png and
# closes it with Escape.
dialog_picture() {
    # shellcheck disable=SC2034  # getwindowgeometry --shell sets them all
    local name="$1" title="$2" id X Y WIDTH HEIGHT WINDOW SCREEN
    id="$(timeout 10 xdotool search --sync --onlyvisible --name "^$title\$" | head -n 1)" ||
        fail "no dialog titled $title"
    sleep 0.8
    eval "$(xdotool getwindowgeometry --shell "$id")"
    region_picture "$name" "$X" "$Y" "$WIDTH" "$HEIGHT"
    # No window manager gives the dialog the keyboard focus: Escape goes to it once it has it.
    xdotool windowfocus "$id" sleep 0.3 key Escape
    sleep 0.5
    ! xdotool search --onlyvisible --name "^$title\$" >/dev/null || fail "Escape left $title open"
}

# The dialogs: the size dialog of a new picture (Ctrl+N; 編集 → キャンバスサイズ opens the
# same one) and the about box (ヘルプ → Kirabonta について).
scene_dialogs() {
    scene dialogs 1 "30 110 230" 10
    xdotool key ctrl+n
    dialog_picture size-dialog "キャンバスサイズ"
    open_menu 3
    # The third entry: Down three times from the closed state, then Return.
    xdotool key Down sleep 0.2 key Down sleep 0.2 key Down sleep 0.2 key Return
    dialog_picture about "Kirabonta について"
    app_close
}

# Panning: a drawing, then the space bar held while the pointer moves up and to the left.
scene_pan() {
    scene pan 1 "240 120 30" 20
    drag 1 $(spiral 500 500 10 300 3)
    local x=$((PIC_X + 700)) y=$((PIC_Y + 700)) k chain=()
    for ((k = 1; k <= 30; k++)); do chain+=(mousemove $((x - 10 * k)) $((y - 6 * k)) sleep 0.02); done
    settle
    xdotool mousemove "$x" "$y" sleep 0.2 keydown space
    settle
    xdotool "${chain[@]}" sleep 0.2 keyup space
    park
    window_picture pan 700 1000
    app_close
}

# Fingers (through Qt's TUIO touch plugin): one finger draws a wave, then two fingers come
# down together and slide the picture down and to the right.
scene_touch() {
    TUIO_SEND="$build/tests/e2e/kb_tuio_send"
    tuio_plugin
    scene touch 1 "30 120 240" 20
    unset QT_QPA_GENERIC_PLUGINS
    tuio_bound || fail "the TUIO port $TUIO_PORT was taken; run it again"
    xdotool windowfocus --sync "$WID"
    settle
    local x
    for x in $(seq 150 20 650); do
        tuio_fingers 1 "$((PIC_X + x))" "$((PIC_Y + 300 + (x % 120 < 60 ? x % 60 : 60 - x % 60)))"
    done
    tuio_fingers
    settle
    tuio_fingers 2 "$((PIC_X + 300))" "$((PIC_Y + 500))" 3 "$((PIC_X + 500))" "$((PIC_Y + 500))"
    for x in $(seq 10 10 150); do
        tuio_fingers 2 "$((PIC_X + 300 + x))" "$((PIC_Y + 500 + x / 2))" \
            3 "$((PIC_X + 500 + x))" "$((PIC_Y + 500 + x / 2))"
    done
    tuio_fingers
    park
    window_picture touch 700 1000
    app_close
}

# ---- run ------------------------------------------------------------------------------------

# GUIDE_SCENES="normal eraser" makes only those pictures.
for name in ${GUIDE_SCENES:-start normal outline eraser rainbow abekobe magic poop pick pan touch undo fill menus dialogs}; do
    "scene_$name"
done
