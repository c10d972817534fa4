#!/usr/bin/env bash
# The program in a real window: its CPU time per pan step, per brush motion and release, and
# per Open of a PNG and a JPEG through the real dialog, under its own Xvfb at 1920 x 1080 and
# 3840 x 2160, with 1000² and 8000² pictures, blank and painted all over. Beside them, peers
# measured in the same run: one memcpy of the view's pixels, a bare Qt widget redrawing the
# whole screen per pointer motion, and libpng / TurboJPEG decoding each file alone.
#
# A benchmark, not a test: it asserts nothing and is not part of CTest.
#
# Usage: scripts/bench-window.sh [BUILD_DIR]     (a Release build with KIRABONTA_BENCH=ON;
#                                                  default build-bench, then build-test)
# Environment: STEPS (motions per measurement, default 100), SCREENS (default
# "1920x1080 3840x2160"), SIDES (default "1000 8000"), KINDS (default "blank painted"),
# BENCH_SHOTS (a folder: a screenshot after each chain goes there, to see what was driven),
# PLATFORMS (default "x11:1 x11:1.5 x11:2 wayland:1 wayland:2"; empty skips them): the pan,
# the brush and a relayout in one 1600 x 1000 window of screen pixels on each platform and
# screen scale, the Wayland rows under weston (its X11 backend, in the same Xvfb).
#
# The program's CPU time is the first field of /proc/PID/schedstat (nanoseconds). Every motion
# is sent alone and the program is left to go idle before the next, so no two motions merge
# into one event; a figure is the CPU time of a chain divided by its motions.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"

platforms=0
if [ "${1:-}" = "--screen" ]; then
    inner=1
    E2E_SCREEN="$2"
    build="$3"
elif [ "${1:-}" != "--platforms" ]; then
    inner=0
    build="${1:-}"
    if [ -z "$build" ]; then
        for b in build-bench build-test; do
            [ -x "$root/$b/src/kirabonta" ] && { build="$root/$b"; break; }
        done
    fi
    [ -n "$build" ] || { echo "usage: $0 BUILD_DIR" >&2; exit 2; }
    build="$(realpath "$build")"
    for f in src/kirabonta tests/e2e/kb_close_window; do
        [ -x "$build/$f" ] || { echo "$0: no $build/$f (build with -DKIRABONTA_BENCH=ON)" >&2; exit 2; }
    done
    PEERS="${PEERS:-$build/bench/kirabonta_window_peers}"
    [ -x "$PEERS" ] || { echo "$0: no $PEERS (build with -DKIRABONTA_BENCH=ON)" >&2; exit 2; }
    # The pictures opened, made once for every screen.
    BENCH_FILES="$(mktemp -d "${TMPDIR:-/tmp}/kirabonta-bench-files.XXXXXX")"
    trap 'rm -rf "$BENCH_FILES"' EXIT
    export BENCH_FILES PEERS
    for side in ${SIDES:-1000 8000}; do
        for kind in painted gradient photo drawing; do
            "$PEERS" picture "$BENCH_FILES/$kind-$side.png" "$side" "$kind"
        done
        "$PEERS" picture "$BENCH_FILES/painted-$side.jpg" "$side" painted
        "$PEERS" picture "$BENCH_FILES/photo-$side.jpg" "$side" photo
    done
    echo "bench-window: $(date -u '+%F %H:%M') UTC, $(nproc) cores, build $build, STEPS=${STEPS:-100}"
    echo "program CPU time per item (ms); X server's CPU beside it where motions are sent"
    echo
    echo "| screen | picture | what | program ms | X server ms |"
    echo "|---|---|---|---|---|"
    for screen in ${SCREENS:-1920x1080 3840x2160}; do
        "$0" --screen "$screen" "$build"
    done
    [ -z "${PLATFORMS-x}" ] || "$0" --platforms 1700x1100 "$build"
    exit 0
fi
if [ "${1:-}" = "--platforms" ]; then
    platforms=1
    E2E_SCREEN="$2"
    build="$3"
fi
# The program starts in folders of its own: the build's path must not be relative.
build="$(realpath "$build")"
files="${BENCH_FILES:-}"

STEPS="${STEPS:-100}"
# No key repeat: a held space bar sends one press, as the figures should not include repeats.
XVFB_EXTRA_ARGS="-ardelay 600000"
source "$root/scripts/lib/x_session.sh"
E2E_NAME=bench-window
e2e_init "$build/src/kirabonta" "$build/tests/e2e/kb_close_window" >/dev/null
# The helpers' closing line would say "passed": a benchmark passes nothing.
trap 'e2e_cleanup >/dev/null' EXIT

cpu_ns() { local t _; read -r t _ <"/proc/$1/schedstat"; echo "$t"; }

# wait_idle PID: until the process uses less than 0.3 ms of CPU in 25 ms.
wait_idle() {
    local last now
    last=$(cpu_ns "$1")
    while :; do
        sleep 0.025
        now=$(cpu_ns "$1")
        ((now - last < 300000)) && return 0
        last=$now
    done
}

# report WHAT CPU_NS COUNT [XCPU_NS]: one table row, CPU per item in ms.
report() {
    awk -v s="$E2E_SCREEN" -v w="$PICTURE" -v what="$1" -v n="$2" -v c="$3" -v x="${4:-}" \
        'BEGIN { printf "| %s | %s | %s | %.2f | %s |\n", s, w, what, n / c / 1e6,
                 x == "" ? "" : sprintf("%.2f", x / c / 1e6) }'
}

# chain WHAT DX DY [BUTTON]: STEPS motions from the pointer's place, DX, DY each, turning back
# every 50; each motion alone, the program idle before the next. With BUTTON the button is
# held through the chain and the release is reported on its own.
chain() {
    local what=$1 dx=$2 dy=$3 button=${4:-} i x=$PX y=$PY c0 c1 x0 x1
    xdotool mousemove "$x" "$y"
    [ -n "$button" ] && xdotool mousedown "$button"
    wait_idle "$APP_PID"
    c0=$(cpu_ns "$APP_PID") x0=$(cpu_ns "$XVFB_PID")
    for ((i = 0; i < STEPS; i++)); do
        if ((i > 0 && i % 50 == 0)); then dx=$((-dx)) dy=$((-dy)); fi
        x=$((x + dx)) y=$((y + dy))
        xdotool mousemove "$x" "$y"
        wait_idle "$APP_PID"
    done
    c1=$(cpu_ns "$APP_PID") x1=$(cpu_ns "$XVFB_PID")
    report "$what" $((c1 - c0)) "$STEPS" $((x1 - x0))
    if [ -n "${BENCH_SHOTS:-}" ]; then  # a folder for a screenshot after each chain
        shot chain
        shot_png chain "$BENCH_SHOTS/$E2E_SCREEN $PICTURE $what.png"
        c1=$(cpu_ns "$APP_PID")
    fi
    if [ -n "$button" ]; then
        xdotool mouseup "$button"
        wait_idle "$APP_PID"
        report "$what, release" $(($(cpu_ns "$APP_PID") - c1)) 1
    fi
}

key() {
    xdotool key --clearmodifiers "$1"
    wait_idle "$APP_PID"
}

# open_file WHAT PATH: Ctrl+O, the path typed into the real dialog; CPU from Return to idle.
open_file() {
    xdotool windowfocus --sync "$WID"
    xdotool key --clearmodifiers ctrl+o
    local dlg c0
    dlg="$(wait_window '画像ファイルを開く')"
    xdotool windowfocus --sync "$dlg"
    sleep 0.5
    xdotool type --delay 10 "$2"
    wait_idle "$APP_PID"
    c0=$(cpu_ns "$APP_PID")
    xdotool key Return
    wait_gone "$dlg"
    wait_idle "$APP_PID"
    report "$1" $(($(cpu_ns "$APP_PID") - c0)) 1
    xdotool windowfocus --sync "$WID"
}

# The program at SIDE x SIDE, filling the screen, its canvas found; normal brush, r = 50.
start_program() {
    local side=$1 dir="$E2E_TMP/run-$side"
    rm -rf "$dir"
    mkdir "$dir"
    app_start "$dir" first >/dev/null
    wait_idle "$APP_PID"
    app_close
    set_slot "$dir/save.txt" 10 "$side"
    set_slot "$dir/save.txt" 11 "$side"
    set_slot "$dir/save.txt" 5 1
    set_slot "$dir/brush.txt" 0 50
    app_start "$dir" run >/dev/null
    xdotool windowmove --sync "$WID" 0 0
    xdotool windowsize --sync "$WID" "$SCREEN_W" "$SCREEN_H"
    # The relayout at the new size comes after the configure event: the canvas is found once
    # it has settled (opening later keeps the window's size, so the canvas stays put).
    sleep 1
    wait_idle "$APP_PID"
    app_geometry
    wait_for_picture "start-$side" >/dev/null
    xdotool mousemove $((CANVAS_X + 5)) $((CANVAS_Y + 5))
    xdotool windowfocus --sync "$WID"
}

# Pan, normal brush, eraser and magic brush on the picture as it stands.
drive() {
    PX=$((CANVAS_X + SCREEN_W / 2)) PY=$((CANVAS_Y + SCREEN_H / 2))
    xdotool mousemove "$PX" "$PY"
    wait_idle "$APP_PID"
    xdotool keydown space
    wait_idle "$APP_PID"
    chain "pan step" -16 -8
    xdotool keyup space
    wait_idle "$APP_PID"
    PX=$((CANVAS_X + 200)) PY=$((CANVAS_Y + 300))
    chain "normal brush r=50" 16 0 1
    key e
    chain "eraser r=50" 16 0 1
    key b && key b && key b && key b  # normal, rainbow, upside-down, magic
    chain "magic brush" 16 0 1
}

# ---- platforms and screen scales ----------------------------------------------------------

# start_on PLATFORM SCALE: the program with a 1000² picture in a 1600 x 1000 window of screen
# pixels: under X11 with QT_SCALE_FACTOR, or as a client of weston at that output scale.
start_on() {
    local platform=$1 scale=$2 dir="$E2E_TMP/platform-$1-$2"
    rm -rf "$dir"
    mkdir "$dir"
    if [ "$platform" = wayland ]; then
        start_weston kb-bench $((1600 / ${scale%.*})) $((1000 / ${scale%.*})) "${scale%.*}"
        (cd "$dir" && QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=kb-bench exec "$build/src/kirabonta") \
            >"$dir/out" 2>"$dir/err" </dev/null &
        APP_PID=$!
        app_geometry
    else
        QT_SCALE_FACTOR=$scale app_start "$dir" run >/dev/null
        xdotool windowmove --sync "$WID" 0 0
        xdotool windowsize --sync "$WID" 1600 1000
    fi
    sleep 2
    wait_idle "$APP_PID"
    app_geometry
    shot "platform-$platform-$scale"
    xdotool windowfocus --sync "$WID"
}

stop_on() {
    local platform=$1
    if [ "$platform" = wayland ]; then
        xdotool key ctrl+q
        wait "$APP_PID" 2>/dev/null || true
        stop_weston
    else
        app_close
    fi
    APP_PID=""
}

if [ "$platforms" = 1 ]; then
    for p in ${PLATFORMS:-x11:1 x11:1.5 x11:2 wayland:1 wayland:2}; do
        platform=${p%%:*} scale=${p#*:}
        PICTURE="1000² blank, $platform $(awk -v s="$scale" 'BEGIN { print s * 100 }') %"
        start_on "$platform" "$scale"
        # The middle of the window lies on the picture at every scale.
        PX=$((WIN_X + 800)) PY=$((WIN_Y + 560))
        xdotool mousemove "$PX" "$PY"
        wait_idle "$APP_PID"
        xdotool keydown space
        wait_idle "$APP_PID"
        chain "pan step, 1 screen px" 1 0
        chain "pan step, 16 screen px" -16 -8
        xdotool keyup space
        wait_idle "$APP_PID"
        chain "normal brush r=10" 16 0 1
        c0=$(cpu_ns "$APP_PID")
        key Tab
        key Tab
        report "Tab twice (two relayouts, canvas repainted whole)" $(($(cpu_ns "$APP_PID") - c0)) 2
        stop_on "$platform"
    done
    exit 0
fi

PICTURE="peers"
report "memcpy of the view" "$("$PEERS" memcpy "$SCREEN_W" "$SCREEN_H" | awk '{ print $2 * 1e6 }')" 1
"$PEERS" widget &
peer=$!
timeout 20 xdotool search --sync --onlyvisible --name '^window_peers$' >/dev/null
PX=$((SCREEN_W / 2)) PY=$((SCREEN_H / 2))
APP_SAVED=$APP_PID
APP_PID=$peer
chain "bare widget, whole redraw" -16 -8
APP_PID=$APP_SAVED
kill "$peer"
wait "$peer" 2>/dev/null || true

for side in ${SIDES:-1000 8000}; do
    for f in painted-$side.png gradient-$side.png photo-$side.png drawing-$side.png \
        painted-$side.jpg photo-$side.jpg; do
        PICTURE="${side}²"
        report "decode alone $f" "$("$PEERS" decode "$files/$f" | awk '{ print $2 * 1e6 }')" 1
    done
    for kind in ${KINDS:-blank painted}; do
        PICTURE="${side}² $kind"
        start_program "$side"
        if [ "$kind" = painted ]; then
            for f in gradient-$side.png photo-$side.png drawing-$side.png photo-$side.jpg \
                painted-$side.jpg painted-$side.png; do
                open_file "open $f" "$files/$f"
            done
        fi
        drive
        app_close
    done
done
