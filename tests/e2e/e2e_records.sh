#!/usr/bin/env bash
# Where the records go. Started the way the application menu's launcher starts it (the command
# of resources/kirabonta.desktop, with its own HOME and XDG_DATA_HOME), the program keeps
# save.txt and brush.txt in the per-user data folder, made on the way, and writes nothing into
# its working directory; the next launch reads them back from there. --records-dir DIR keeps
# them in DIR; a missing DIR is not made, and the program runs all the same.
# Usage: e2e_records.sh PATH/TO/kirabonta [PATH/TO/kb_close_window]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/x_session.sh"
e2e_init "$@"

# The launcher's command: "kirabonta" and its arguments (field codes such as %f dropped).
desktop="$(dirname "${BASH_SOURCE[0]}")/../../resources/kirabonta.desktop"
read -r -a words <<<"$(sed -n 's/^Exec=//p' "$desktop")"
[ "${words[0]:-}" = kirabonta ] || fail "the launcher's Exec line does not start kirabonta: ${words[*]}"
launcher_args=()
for w in "${words[@]:1}"; do [[ "$w" == %? ]] || launcher_args+=("$w"); done
note "launcher arguments: ${launcher_args[*]}"

export HOME="$E2E_TMP/home" XDG_DATA_HOME="$E2E_TMP/data"
mkdir "$HOME"
records="$XDG_DATA_HOME/kirabonta"

wait_for_file() {
    local i
    for ((i = 0; i < 50; i++)); do
        [ -s "$1" ] && return 0
        sleep 0.2
    done
    fail "$1 was not written"
}

# First launch from the home folder: the records appear in the data folder only.
app_start "$HOME" menu1 "${launcher_args[@]}"
wait_for_file "$records/save.txt"
wait_for_file "$records/brush.txt"
[ "$(json_count "$records/save.txt")" -eq 21 ] || fail "the per-user save.txt is not a 21-item record"
xdotool windowmove "$WID" 30 40
wait_for_slot "$records/save.txt" 6 "2000x2000+30+40"
app_close
for f in save.txt brush.txt; do
    [ ! -e "$HOME/$f" ] || fail "the launcher's run wrote $f into its working directory"
done

# Second launch: the window opens where the first one left it.
app_start "$HOME" menu2 "${launcher_args[@]}"
[ "$WIN_X,$WIN_Y" = "30,40" ] || fail "the second launch opens the window at ($WIN_X,$WIN_Y), expected (30,40)"
app_close

# --records-dir: a folder relative to the working directory.
mkdir "$work/kept"
app_start "$work" named --records-dir kept
wait_for_file "$work/kept/save.txt"
wait_for_file "$work/kept/brush.txt"
app_close
for f in save.txt brush.txt; do
    [ ! -e "$work/$f" ] || fail "--records-dir kept wrote $f into the working directory"
done

# A missing folder: one line on standard error, the window still shows, nothing is made.
app_start "$work" missing --records-dir gone
grep -q "records folder .*gone does not exist" "$APP_ERR" || fail "no warning about the missing folder: $(cat "$APP_ERR")"
sleep 1
kill -0 "$APP_PID" 2>/dev/null || fail "kirabonta stopped with a missing records folder"
[ ! -e "$work/gone" ] || fail "the missing records folder was made"
app_close
