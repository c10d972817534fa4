# The real program driven in its own Xvfb with xdotool, shared by the end-to-end tests
# (tests/e2e), scripts/bench-window.sh and scripts/guide-pictures.sh. A script does
#     set -euo pipefail
#     source PATH/TO/scripts/lib/x_session.sh
#     e2e_init "$@"      # $1: the kirabonta binary, $2 (optional): kb_close_window
# and then gets its own Xvfb (DISPLAY exported), a fresh temporary directory $E2E_TMP that is
# removed on exit (set E2E_KEEP=1 to keep it, with its screenshots), an empty working
# directory $work inside it for the program, and the helpers below.
# Every check that fails calls fail, which prints the reason and exits non-zero; the EXIT
# trap then ends the program and the X server, whatever happened.
#
# Screen coordinates are used throughout: no window manager runs, so a window's frame is its
# client area and `xdotool windowmove X Y` puts its top-left pixel at (X, Y).

E2E_NAME="$(basename "$0" .sh)"
E2E_TMP=""
XVFB_PID=""
APP_PID=""
WESTON_PID=""
APP_OUT=""
APP_ERR=""
WID=""

# The picture's checkerboard colours and the canvas background in a fresh working directory.
CHECKER_A="255 255 255"
CHECKER_B="200 200 200"

note() { echo "$E2E_NAME: $*"; }

fail() {
    echo "$E2E_NAME: FAIL: $*" >&2
    if [ -n "$APP_ERR" ] && [ -s "$APP_ERR" ]; then
        echo "$E2E_NAME: the program's standard error:" >&2
        tail -n 20 "$APP_ERR" >&2
    fi
    exit 1
}

e2e_cleanup() {
    local status=$?
    trap - EXIT
    if [ -n "$APP_PID" ] && kill -0 "$APP_PID" 2>/dev/null; then
        kill "$APP_PID" 2>/dev/null || true
        wait "$APP_PID" 2>/dev/null || true
    fi
    stop_weston
    if [ -n "$XVFB_PID" ] && kill -0 "$XVFB_PID" 2>/dev/null; then
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
    fi
    if [ -n "$E2E_TMP" ] && [ -d "$E2E_TMP" ]; then
        if [ "${E2E_KEEP:-0}" = 1 ]; then
            echo "$E2E_NAME: kept $E2E_TMP"
        else
            rm -rf "$E2E_TMP"
        fi
    fi
    if [ "$status" -eq 0 ]; then echo "$E2E_NAME: passed"; fi
    exit "$status"
}

e2e_init() {
    KB_BIN="${1:-}"
    [ -n "$KB_BIN" ] || { echo "usage: $0 PATH/TO/kirabonta [PATH/TO/kb_close_window]" >&2; exit 2; }
    KB_BIN="$(realpath "$KB_BIN")"
    [ -x "$KB_BIN" ] || fail "no executable kirabonta at $KB_BIN"
    KB_CLOSE="${2:-$(dirname "$KB_BIN")/../tests/e2e/kb_close_window}"
    [ -x "$KB_CLOSE" ] || fail "no kb_close_window helper at $KB_CLOSE (build its target)"
    KB_CLOSE="$(realpath "$KB_CLOSE")"
    local tool
    for tool in Xvfb xdotool import convert perl od zcat timeout realpath; do
        command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/deps.sh installs it)"
    done

    trap e2e_cleanup EXIT
    trap 'exit 130' INT TERM
    E2E_TMP="$(mktemp -d "${TMPDIR:-/tmp}/kirabonta-e2e.XXXXXX")"
    mkdir -m 700 "$E2E_TMP/runtime"
    # The program's working directory (where it keeps save.txt and brush.txt), empty.
    work="$E2E_TMP/work"
    mkdir "$work"
    export XDG_RUNTIME_DIR="$E2E_TMP/runtime"
    # The user's Pictures folder, as xdg-user-dirs names it: the program keeps every drawing in
    # its folder Kirabonta ($DRAWINGS), never in the Pictures folder of whoever runs the tests.
    export XDG_CONFIG_HOME="$E2E_TMP/config"
    mkdir -p "$XDG_CONFIG_HOME" "$E2E_TMP/Pictures"
    printf 'XDG_PICTURES_DIR="%s"\n' "$E2E_TMP/Pictures" >"$XDG_CONFIG_HOME/user-dirs.dirs"
    DRAWINGS="$E2E_TMP/Pictures/Kirabonta"
    export QT_QPA_PLATFORM=xcb
    unset WAYLAND_DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS
    export QT_AUTO_SCREEN_SCALE_FACTOR=0
    start_xvfb
}

# Starts Xvfb on the first free display number (it picks the number and reports it), with the
# extra server options in XVFB_EXTRA_ARGS and the screen size in E2E_SCREEN (WxH, 2200x2100
# unless set; both set before e2e_init).
start_xvfb() {
    # shellcheck disable=SC2086  # word splitting wanted: a list of options
    Xvfb -displayfd 3 -screen 0 "${E2E_SCREEN:-2200x2100}x24" -nolisten tcp ${XVFB_EXTRA_ARGS:-} \
        3>"$E2E_TMP/display" 2>"$E2E_TMP/xvfb.log" &
    XVFB_PID=$!
    local i
    for ((i = 0; i < 200; i++)); do
        [ -s "$E2E_TMP/display" ] && break
        kill -0 "$XVFB_PID" 2>/dev/null || fail "Xvfb did not start: $(tail -n 5 "$E2E_TMP/xvfb.log")"
        sleep 0.1
    done
    [ -s "$E2E_TMP/display" ] || fail "Xvfb did not report a display within 20 s"
    export DISPLAY=":$(head -n 1 "$E2E_TMP/display")"
    read -r SCREEN_W SCREEN_H < <(xdotool getdisplaygeometry) || fail "cannot query $DISPLAY"
    note "Xvfb on $DISPLAY (${SCREEN_W}x${SCREEN_H})"
}

# start_weston SOCKET W H [SCALE]: a Wayland compositor inside the Xvfb: weston's X11 backend,
# its output W x H (in its own logical pixels) at output scale SCALE (1 unless given), in the
# kiosk shell, where a client's window fills the output. Waits for its socket SOCKET (in
# $XDG_RUNTIME_DIR) and its X window; sets WESTON_PID and WID (weston's window, which takes the
# xdotool input that reaches its clients) and the window's geometry (app_geometry). The EXIT
# trap ends it.
start_weston() {
    local socket=$1 width=$2 height=$3 scale=${4:-1} i
    command -v weston >/dev/null || fail "weston is not installed (scripts/deps.sh installs it)"
    rm -f "$XDG_RUNTIME_DIR/$socket" "$XDG_RUNTIME_DIR/$socket.lock"
    weston --backend=x11-backend.so --use-pixman --width="$width" --height="$height" \
        --scale="$scale" --socket="$socket" --shell=kiosk-shell.so --idle-time=0 \
        >"$E2E_TMP/weston-$socket.log" 2>&1 &
    WESTON_PID=$!
    for ((i = 0; i < 100; i++)); do
        [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
        kill -0 "$WESTON_PID" 2>/dev/null ||
            fail "weston did not start: $(tail -n 5 "$E2E_TMP/weston-$socket.log")"
        sleep 0.1
    done
    [ -S "$XDG_RUNTIME_DIR/$socket" ] || fail "weston made no socket within 10 s"
    # Found by class: weston names its window only after it shows.
    WID="$(timeout 10 xdotool search --sync --onlyvisible --classname '^weston' | head -n 1)" ||
        fail "weston's window did not show"
    app_geometry
}

# stop_weston: ends the compositor start_weston started.
stop_weston() {
    [ -n "$WESTON_PID" ] || return 0
    kill "$WESTON_PID" 2>/dev/null || true
    wait "$WESTON_PID" 2>/dev/null || true
    WESTON_PID=""
}

# ---- the program ----------------------------------------------------------------------------

# app_start DIR NAME [ARG...]: starts kirabonta with DIR as its working directory and the
# given arguments; its standard output and error go to $E2E_TMP/NAME.out and NAME.err
# (outside DIR, which stays the program's own).
app_start() {
    local dir="$1" name="$2" tries=0
    shift 2
    APP_OUT="$E2E_TMP/$name.out"
    APP_ERR="$E2E_TMP/$name.err"
    while :; do
        (cd "$dir" && exec "$KB_BIN" "$@") >"$APP_OUT" 2>"$APP_ERR" </dev/null &
        APP_PID=$!
        find_window '^Kirabonta$' 30 && break
        # The program ended before its window showed. Refused by an X server that answers
        # (seen now and then when many servers start at once): a moment later, once more.
        if ((tries < 2)) && grep -q "could not connect to display" "$APP_ERR" &&
            xdotool getdisplaygeometry >/dev/null 2>&1; then
            tries=$((tries + 1))
            note "kirabonta could not connect to $DISPLAY, which answers: starting it again"
            wait "$APP_PID" 2>/dev/null || true
            sleep 0.5
            continue
        fi
        fail "kirabonta exited before showing its window"
    done
    WID=$FOUND_WID
    app_geometry
}

# app_start_with_brush DIR NAME RADIUS: a first run writes DIR's records; the program then
# starts again (as NAME) with the brush radius RADIUS.
app_start_with_brush() {
    mkdir -p "$1"
    app_start "$1" "first-$2"
    wait_for_slot "$1/brush.txt" 1 0
    app_close
    set_slot "$1/brush.txt" 0 "$3"
    app_start "$1" "$2"
}

# find_window NAME_PATTERN SECONDS: sets FOUND_WID to the first visible window whose name
# matches, waiting up to SECONDS (the time it says, however soon xdotool fails): xdotool is
# asked again every tenth of a second, since a search may fail for a moment (a window that
# goes away while it looks). Returns 1 when the program ($APP_PID) ended first. When the wait
# gives up, it fails naming what it saw: the X server gone, or xdotool's own last complaint.
find_window() {
    local pattern=$1 seconds=$2 ids="" status=0 err="$E2E_TMP/xdotool-search.err"
    local deadline=$((SECONDS + seconds))
    FOUND_WID=""
    : >"$err"
    while :; do
        status=0
        ids="$(xdotool search --onlyvisible --name "$pattern" 2>"$err")" || status=$?
        FOUND_WID="$(printf '%s\n' "$ids" | head -n 1)"
        [ -n "$FOUND_WID" ] && return 0
        if [ -n "$APP_PID" ] && ! kill -0 "$APP_PID" 2>/dev/null; then
            return 1
        fi
        if [ -n "$XVFB_PID" ] && ! kill -0 "$XVFB_PID" 2>/dev/null; then
            fail "the X server on $DISPLAY ended while waiting for a window named $pattern"
        fi
        [ "$SECONDS" -lt "$deadline" ] || break
        sleep 0.1
    done
    local why="no visible window named $pattern within $seconds s"
    # xdotool's status is 1 with nothing on standard error when it simply found nothing.
    if [ -s "$err" ]; then
        why="$why (xdotool search, status $status: $(tail -n 3 "$err" | tr '\n' ' '))"
    fi
    fail "$why"
}


app_geometry() {
    local X Y WIDTH HEIGHT WINDOW SCREEN
    eval "$(xdotool getwindowgeometry --shell "$WID")"
    WIN_X=$X WIN_Y=$Y WIN_W=$WIDTH WIN_H=$HEIGHT
}

# Closes the window as a window manager's close button does and expects the program to exit
# with status 0 within 10 s.
app_close() {
    "$KB_CLOSE" "$WID" || fail "could not send WM_DELETE_WINDOW to window $WID"
    local i
    for ((i = 0; i < 100; i++)); do
        kill -0 "$APP_PID" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$APP_PID" 2>/dev/null && fail "kirabonta still runs 10 s after its window was closed"
    local status=0
    wait "$APP_PID" || status=$?
    APP_PID=""
    [ "$status" -eq 0 ] || fail "kirabonta exited with status $status after its window was closed"
}

# ---- dialogs --------------------------------------------------------------------------------

# wait_window TITLE: the id of the visible window named TITLE, within 20 s.
wait_window() {
    find_window "^$1\$" 20 || fail "kirabonta exited before a window named '$1' showed"
    echo "$FOUND_WID"
}
# wait_gone ID: waits up to 10 s for the window to close.
wait_gone() {
    local i
    for ((i = 0; i < 50; i++)); do
        xdotool getwindowname "$1" >/dev/null 2>&1 || return 0
        xdotool search --onlyvisible --name . 2>/dev/null | grep -qx "$1" || return 0
        sleep 0.2
    done
    fail "window $1 is still open"
}

# save_as PATH: Save As (Shift+Alt+S) through the real dialog, PATH typed as the name (the
# dialog adds ".png" to a name without an extension); waits until the file is written.
save_as() {
    xdotool windowfocus --sync "$WID"
    xdotool key --clearmodifiers shift+alt+S
    local dlg i
    dlg="$(wait_window '名前を付けて保存')"
    xdotool windowfocus --sync "$dlg"
    sleep 0.5
    xdotool type --delay 20 "$1"
    xdotool key Return
    wait_gone "$dlg"
    local written="$1"
    [[ "$(basename "$written")" == *.* ]] || written="$written.png"
    for i in $(seq 50); do [ -s "$written" ] && break; sleep 0.2; done
    [ -s "$written" ] || fail "Save As wrote no $written"
}

# ---- record files ---------------------------------------------------------------------------

# set_slot FILE INDEX VALUE: the record in FILE with item INDEX set to the number VALUE.
set_slot() {
    perl -MJSON::PP -MIO::Compress::Gzip=gzip -MIO::Uncompress::Gunzip=gunzip -e '
        my ($file, $i, $value) = @ARGV;
        gunzip($file => \my $text) or die "cannot read $file\n";
        my $v = decode_json($text);
        $v->[$i] = 0 + $value;
        my $out = encode_json($v);
        gzip(\$out => $file) or die "cannot write $file\n";' "$1" "$2" "$3" ||
        fail "cannot set slot $2 of $1"
}


# json_count FILE: the number of items of the JSON array that FILE holds, gzip-compressed.
json_count() {
    zcat "$1" | perl -MJSON::PP -0777 -ne '
        my $v = eval { decode_json($_) };
        die "not JSON\n" unless defined $v;
        die "not a JSON array\n" unless ref $v eq "ARRAY";
        print scalar(@$v), "\n";'
}

# json_slot FILE INDEX: item INDEX of that array, as text.
json_slot() {
    zcat "$1" | perl -MJSON::PP -0777 -ne '
        my $v = decode_json($_); print $v->['"$2"'], "\n";'
}

# json_without_slot FILE INDEX: the array with item INDEX left out, as canonical JSON.
json_without_slot() {
    zcat "$1" | perl -MJSON::PP -0777 -ne '
        my $v = decode_json($_); splice(@$v, '"$2"', 1);
        print JSON::PP->new->canonical->encode($v), "\n";'
}

# is_gzip FILE: whether FILE starts with the gzip magic bytes.
is_gzip() {
    [ "$(od -A n -t x1 -N 2 "$1" | tr -d ' \n')" = "1f8b" ]
}

# wait_for_slot FILE INDEX VALUE: waits up to 10 s for the record's item to become VALUE.
wait_for_slot() {
    local i value=""
    for ((i = 0; i < 50; i++)); do
        value="$(json_slot "$1" "$2" 2>/dev/null)" || value=""
        [ "$value" = "$3" ] && return 0
        sleep 0.2
    done
    fail "$(basename "$1") slot $2 is '$value', expected '$3'"
}

# ---- screenshots ----------------------------------------------------------------------------

# shot NAME: screenshot of the whole screen; SHOT is raw 8-bit RGB, SCREEN_W x SCREEN_H.
shot() {
    SHOT="$E2E_TMP/$1.rgb"
    import -window root -depth 8 "rgb:$SHOT" || fail "screenshot failed"
    [ "$(stat -c %s "$SHOT")" -eq $((SCREEN_W * SCREEN_H * 3)) ] || fail "screenshot has the wrong size"
}

# shot_png SHOT_NAME FILE: the screenshot as a PNG (to look at, or for the docs).
shot_png() {
    convert -size "${SCREEN_W}x${SCREEN_H}" -depth 8 "rgb:$E2E_TMP/$1.rgb" "$2"
}

# pixel X Y: "R G B" of the current screenshot at screen point (X, Y).
pixel() {
    od -A n -v -t u1 -N 3 -j $((($2 * SCREEN_W + $1) * 3)) "$SHOT" | xargs
}

# row Y X0 X1: one "R G B" line per pixel of row Y, from X0 to X1.
row() {
    od -A n -v -t u1 -w3 -N $((($3 - $2 + 1) * 3)) -j $((($1 * SCREEN_W + $2) * 3)) "$SHOT"
}

# column X Y0 Y1: one "R G B" line per pixel of column X, from Y0 to Y1.
column() {
    convert -size "${SCREEN_W}x${SCREEN_H}" -depth 8 "rgb:$SHOT" \
        -crop "1x$(($3 - $2 + 1))+$1+$2" +repage -depth 8 rgb:- | od -A n -v -t u1 -w3
}

# Reads "R G B" lines; prints "START LENGTH" of the longest run made of the two checkerboard
# colours only and holding both (START counts from 0), or "-1 0" when there is none.
longest_checker_run() {
    awk -v a="$CHECKER_A" -v b="$CHECKER_B" '
        BEGIN { bestStart = -1; best = 0; start = -1 }
        {
            p = $1 " " $2 " " $3
            c = (p == a) ? 1 : (p == b) ? 2 : 0
            if (c == 0) { start = -1; next }
            if (start < 0) { start = NR - 1; seenA = 0; seenB = 0 }
            if (c == 1) seenA = 1; else seenB = 1
            len = NR - start
            if (seenA && seenB && len > best) { best = len; bestStart = start }
        }
        END { print bestStart, best }'
}

# Reads "R G B" lines; prints the index (from 0) of the last line that is not black, or -1.
last_non_black() {
    awk 'BEGIN { last = -1 } !($1 == 0 && $2 == 0 && $3 == 0) { last = NR - 1 } END { print last }'
}

# locate_picture: finds the picture (the checkerboard) and the canvas in the current
# screenshot, inside the window. Sets PIC_X, PIC_Y, PIC_W, PIC_H (screen) and CANVAS_X,
# CANVAS_Y: the canvas's top-left pixel, the first one inside the canvas frame's 1-px border
# that the black canvas background meets left of and above the picture. Returns 1 when no
# picture shows yet.
locate_picture() {
    local x0=$WIN_X y0=$WIN_Y x1=$((WIN_X + WIN_W - 1)) y1=$((WIN_Y + WIN_H - 1))
    ((x1 < SCREEN_W)) || x1=$((SCREEN_W - 1))
    ((y1 < SCREEN_H)) || y1=$((SCREEN_H - 1))
    local y start len found=""
    # A row through the picture: a run of checkerboard pixels most of the picture's width.
    for ((y = y0 + 25; y <= y1; y += 50)); do
        read -r start len < <(row "$y" "$x0" "$x1" | longest_checker_run)
        if ((len >= 900)); then found=$y; break; fi
    done
    [ -n "$found" ] || return 1
    PIC_X=$((x0 + start)) PIC_W=$len ROW_Y=$found
    # A column through the picture's first squares.
    COL_X=$((PIC_X + 5))
    read -r start len < <(column "$COL_X" "$y0" "$y1" | longest_checker_run)
    ((len >= 900)) || return 1
    PIC_Y=$((y0 + start)) PIC_H=$len
    # Left of and above the picture: black background up to the canvas frame's border.
    local border
    border=$(row "$ROW_Y" "$x0" $((PIC_X - 1)) | last_non_black)
    ((border >= 0)) || fail "no canvas frame border left of the picture in row $ROW_Y"
    CANVAS_X=$((x0 + border + 1))
    border=$(column "$COL_X" "$y0" $((PIC_Y - 1)) | last_non_black)
    ((border >= 0)) || fail "no canvas frame border above the picture in column $COL_X"
    CANVAS_Y=$((y0 + border + 1))
    return 0
}

# wait_for_picture NAME: takes screenshots (NAME.rgb) until the picture shows, for up to 20 s.
wait_for_picture() {
    local i
    for ((i = 0; i < 20; i++)); do
        shot "$1"
        if locate_picture; then
            note "picture at ($PIC_X,$PIC_Y) ${PIC_W}x${PIC_H}, canvas at ($CANVAS_X,$CANVAS_Y)"
            return 0
        fi
        sleep 1
    done
    fail "the checkerboard picture did not show within 20 s (screenshot $1)"
}

# expect_picture_offset DX DY: the picture's top-left is (DX, DY) from the canvas's top-left,
# and the picture shows whole (1000 x 1000).
expect_picture_offset() {
    local dx=$((PIC_X - CANVAS_X)) dy=$((PIC_Y - CANVAS_Y))
    [ "$dx" -eq "$1" ] && [ "$dy" -eq "$2" ] ||
        fail "picture's top-left is at canvas point ($dx,$dy), expected ($1,$2)"
    [ "$PIC_W" -eq 1000 ] && [ "$PIC_H" -eq 1000 ] ||
        fail "the picture shows ${PIC_W}x${PIC_H} checkerboard pixels, expected 1000x1000"
}

# is_checker "R G B": whether the colour is one of the checkerboard's.
# press_drag_row Y X0 STEP X1: presses the left button at screen point (X0,Y) and moves along
# row Y to X1 in steps of STEP pixels, 50 ms apart; the button stays held.
press_drag_row() {
    local y=$1 x0=$2 step=$3 x1=$4 x
    xdotool mousemove "$x0" "$y"
    sleep 0.2
    xdotool mousedown 1
    for x in $(seq $((x0 + step)) "$step" "$x1"); do
        sleep 0.05
        xdotool mousemove "$x" "$y"
    done
}

is_checker() { [ "$1" = "$CHECKER_A" ] || [ "$1" = "$CHECKER_B" ]; }

# ---- fingers --------------------------------------------------------------------------------

# tuio_plugin: the program started next loads Qt's TUIO touch plugin on a UDP port of its own,
# as TUIO's usual 3333 may be another program's (another run of the same test): sets and
# exports TUIO_PORT, which kb_tuio_send sends to, and QT_QPA_GENERIC_PLUGINS.
tuio_plugin() {
    TUIO_PORT=$((20000 + RANDOM % 30000))
    export TUIO_PORT QT_QPA_GENERIC_PLUGINS="tuiotouch:udp=$TUIO_PORT"
}

# tuio_bound: whether the program started last holds its TUIO port (the plugin says on
# standard error when it cannot bind it).
tuio_bound() { ! grep -q "Failed to bind TUIO socket" "$APP_ERR"; }

# tuio_fingers [ID X Y | /]...: frames of touch, each with these fingers down at these screen
# points and every other finger lifted, sent by the kb_tuio_send helper at $TUIO_SEND to Qt's
# TUIO touch plugin (the program runs with QT_QPA_GENERIC_PLUGINS=tuiotouch and has the
# keyboard focus). A "/" starts the next frame: the frames of one call go 10 ms apart, however
# busy the machine is. Positions go as fractions of the window (WIN_X, WIN_Y, WIN_W, WIN_H).
# Call tuio_plugin before the program starts.
TUIO_FRAME=1
tuio_fingers() {
    local args=() frames=1
    while [ $# -gt 0 ]; do
        if [ "$1" = / ]; then
            args+=(/)
            frames=$((frames + 1))
            shift
            continue
        fi
        args+=("$(awk -v id="$1" -v x="$2" -v y="$3" -v wx="$WIN_X" -v wy="$WIN_Y" \
            -v ww="$WIN_W" -v wh="$WIN_H" \
            'BEGIN { printf "%d:%.7f:%.7f", id, (x - wx) / ww, (y - wy) / wh }')")
        shift 3
    done
    "$TUIO_SEND" "$TUIO_FRAME" "${args[@]}" || fail "kb_tuio_send failed"
    TUIO_FRAME=$((TUIO_FRAME + frames))
    sleep 0.05
}
