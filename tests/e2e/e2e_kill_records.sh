#!/usr/bin/env bash
# SIGKILL while the record files are being rewritten: the program is killed at random moments
# while its window is moved about (every move rewrites save.txt) and its sliders are dragged
# (every value rewrites brush.txt). After each kill both files must still load as they are:
# the next start prints no complaint about either and falls back to no default.
# Usage: e2e_kill_records.sh PATH/TO/kirabonta [PATH/TO/kb_close_window]
# KB_KILL_ROUNDS (default 12) sets the number of kills, KB_SEED the random seed (printed).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/x_session.sh"
e2e_init "$@"

rounds="${KB_KILL_ROUNDS:-12}"
seed="${KB_SEED:-$(($(date +%s) % 32768))}"
RANDOM=$seed
note "seed $seed (KB_SEED=$seed replays the same kill times), $rounds rounds"

# A first run writes both records; the window opens small so that moves have room.
app_start "$work" first
wait_for_slot "$work/save.txt" 6 "2000x2000+0+0"
xdotool windowsize "$WID" 1300 1100
wait_for_slot "$work/save.txt" 6 "1300x1100+0+0"
app_geometry

# The sliders' troughs (colour #3794ff) in the window's left part, as "Y X0 X1" relative to
# the window: one line per trough, through its middle row.
find_troughs() {
    perl -e '
    my ($file, $sw, $x0, $y0, $w, $h) = @ARGV;
    open(my $f, "<:raw", $file) or die; local $/; my $img = <$f>;
    my (@rows, $prev, $start);
    for my $y ($y0 .. $y0 + $h - 1) {
        my ($lo, $hi);
        for my $x ($x0 .. $x0 + $w - 1) {
            next unless substr($img, ($y * $sw + $x) * 3, 3) eq "\x37\x94\xff";
            $lo //= $x; $hi = $x;
        }
        push @rows, [$y, $lo, $hi] if defined $lo && $hi - $lo > 50;
    }
    # Consecutive rows make one trough; report its middle row.
    my @group;
    for my $r (@rows, [-10]) {
        if (@group && $r->[0] != $group[-1][0] + 1) {
            my $m = $group[int(@group / 2)];
            printf "%d %d %d\n", $m->[0] - $y0, $m->[1] - $x0, $m->[2] - $x0;
            @group = ();
        }
        push @group, $r if $r->[0] >= 0;
    }' "$SHOT" "$SCREEN_W" "$WIN_X" "$WIN_Y" 600 1000
}
troughs=""
for i in $(seq 20); do
    shot panel
    troughs="$(find_troughs)"
    [ -n "$troughs" ] && break
    sleep 1
done
mapfile -t trough_list <<<"$troughs"
[ "${#trough_list[@]}" -ge 1 ] && [ -n "${trough_list[0]}" ] || fail "no slider trough found in the panel"
note "${#trough_list[@]} slider troughs: $(printf '%s; ' "${trough_list[@]}")"
app_close

# Moves the window and drags a slider, over and over, until killed.
churn() {
    local wx wy t ty tx0 tx1 x step
    while true; do
        wx=$((RANDOM % 200)) wy=$((RANDOM % 150))
        xdotool windowmove "$WID" "$wx" "$wy" 2>/dev/null || true
        read -r ty tx0 tx1 <<<"${trough_list[$((RANDOM % ${#trough_list[@]}))]}"
        x=$((tx0 + RANDOM % (tx1 - tx0)))
        xdotool mousemove $((wx + x)) $((wy + ty)) mousedown 1 2>/dev/null || true
        for step in 1 2 3 4 5 6; do
            x=$((tx0 + RANDOM % (tx1 - tx0)))
            xdotool mousemove $((wx + x)) $((wy + ty)) 2>/dev/null || true
        done
        xdotool mouseup 1 2>/dev/null || true
    done
}

strays=0
for ((round = 1; round <= rounds; round++)); do
    app_start "$work" "round$round"
    # The previous kill left both records loadable: no complaint, no fallback.
    sleep 0.3
    if grep -q "kirabonta:" "$APP_ERR"; then
        fail "round $round: the start after a kill complained: $(grep "kirabonta:" "$APP_ERR")"
    fi
    churn &
    churn_pid=$!
    # Kill between 0.2 and 2.2 s into the churn.
    delay_ms=$((200 + RANDOM % 2000))
    sleep "$((delay_ms / 1000)).$(printf '%03d' $((delay_ms % 1000)))"
    kill -KILL "$APP_PID"
    wait "$APP_PID" 2>/dev/null || true
    APP_PID=""
    kill "$churn_pid" 2>/dev/null || true
    wait "$churn_pid" 2>/dev/null || true
    xdotool mouseup 1 2>/dev/null || true

    [ "$(json_count "$work/save.txt")" -eq 21 ] || fail "round $round: save.txt is damaged after the kill"
    [ "$(json_count "$work/brush.txt")" -eq 8 ] || fail "round $round: brush.txt is damaged after the kill"
    # Temporary files a kill left behind (a kill between writing and renaming).
    n=$(find "$work" -maxdepth 1 -type f ! -name save.txt ! -name brush.txt | wc -l)
    strays=$((strays + n))
    note "round $round: killed after ${delay_ms} ms; radius $(json_slot "$work/brush.txt" 0)," \
        "geometry $(json_slot "$work/save.txt" 6); $n stray files"
done

# A last start: both records load cleanly and hold what the last kill left.
app_start "$work" last
sleep 0.5
grep -q "kirabonta:" "$APP_ERR" && fail "the last start complained: $(grep "kirabonta:" "$APP_ERR")"
app_close
note "$rounds kills, $strays stray temporary files left in the working directory"
