#!/usr/bin/env bash
# On a desktop whose platform theme Qt finds (GNOME, with Qt's GTK theme installed), the open
# and save dialogs are the desktop's own (GTK's file chooser) with the program's titles and
# file types and the default extension, while the program keeps its own look: the window
# looks exactly as without the theme, even when the desktop's font and colours differ.
# Usage: e2e_platform_theme.sh PATH/TO/kirabonta [PATH/TO/kb_close_window]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/x_session.sh"
e2e_init "$@"

plugin="$(find /usr/lib -path '*qt6/plugins/platformthemes/libqgtk3.so' 2>/dev/null | head -n 1)"
[ -n "$plugin" ] || fail "Qt's GTK platform theme is not installed (scripts/deps.sh installs qt6-gtk-platformtheme)"

# Without a desktop: Qt's own look.
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION GTK_THEME
app_start "$work" plain
wait_for_picture plain
xdotool mousemove $((SCREEN_W - 10)) $((SCREEN_H - 10))
sleep 0.5
shot plain
app_close

# GNOME, with a desktop font and a dark theme that differ from the program's.
home="$E2E_TMP/home"
mkdir -p "$home/.config/gtk-3.0" "$E2E_TMP/gnome"
printf '[Settings]\ngtk-font-name=DejaVu Serif 14\ngtk-application-prefer-dark-theme=1\n' \
    >"$home/.config/gtk-3.0/settings.ini"
cp "$work/save.txt" "$work/brush.txt" "$E2E_TMP/gnome/"
export XDG_CURRENT_DESKTOP=GNOME HOME="$home"
# In the sanitizer build: GTK, GLib and the desktop's libraries keep their caches until the
# process ends, which LeakSanitizer would count as leaks of theirs. The program's own memory
# is checked by every other run; this one looks at the dialogs and the look.
[ -z "${ASAN_OPTIONS:-}" ] || export ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0"
app_start "$E2E_TMP/gnome" gnome
wait_for_picture gnome
xdotool mousemove $((SCREEN_W - 10)) $((SCREEN_H - 10))
sleep 0.5
shot gnome
cmp -s "$E2E_TMP/plain.rgb" "$E2E_TMP/gnome.rgb" ||
    fail "the window looks different under the GTK platform theme (screenshots plain and gnome)"

# The open dialog is GTK's file chooser with the program's title; Escape cancels it.
xdotool mousemove $((WIN_X + 600)) $((WIN_Y + 600))
sleep 0.3
xdotool key ctrl+o
role="$(dirname "$KB_CLOSE")/kb_window_role"
[ -x "$role" ] || fail "no kb_window_role helper beside $KB_CLOSE (build its target)"
gtk_dialog() {  # TITLE: waits for GTK's file chooser with that title, gives it the keyboard
    local i id
    for ((i = 0; i < 100; i++)); do
        for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
            if [ "$("$role" "$id")" = "GtkFileChooserDialog" ]; then
                sleep 1
                xdotool windowfocus "$id"
                sleep 0.5
                return 0
            fi
        done
        sleep 0.2
    done
    fail "no GTK file chooser titled '$1' within 20 s"
}
gtk_dialog "画像ファイルを開く"
xdotool key Escape
sleep 1
# The save dialog: a name typed without an extension gets ".png", the first file type. The
# first dialog of the run starts in the drawings' folder, so the name lands there.
xdotool mousemove $((WIN_X + 610)) $((WIN_Y + 600))
sleep 0.3
xdotool key shift+alt+s
gtk_dialog "名前を付けて保存"
xdotool type picture
sleep 0.5
xdotool key Return
for i in $(seq 50); do
    [ -s "$DRAWINGS/picture.png" ] && break
    sleep 0.2
done
[ -s "$DRAWINGS/picture.png" ] ||
    fail "saving through GTK's dialog did not write picture.png in the drawings' folder $DRAWINGS"
app_close
