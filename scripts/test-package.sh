#!/usr/bin/env bash
# The installed-package test (as root: it installs and purges a system package).
#   1. builds the package (scripts/package.sh, which also runs lintian);
#   2. installs it with apt-get install ./kirabonta_<version>_amd64.deb;
#   3. runs /usr/bin/kirabonta --version without a display;
#   4. starts the installed program under Xvfb with the command of its launcher entry
#      (/usr/share/applications/kirabonta.desktop), from a temporary HOME with a temporary
#      XDG_DATA_HOME, and checks that save.txt and brush.txt went to $XDG_DATA_HOME/kirabonta
#      and not into the working directory;
#   5. purges the package on exit, whatever happened.
# Refuses to run when kirabonta is already installed, so that it never removes a copy it did
# not install itself.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
say() { echo "test-package: $*"; }
fail() { echo "test-package: FAIL: $*" >&2; exit 1; }

[ "$(id -u)" -eq 0 ] || fail "needs root (apt-get install and purge)"
if dpkg-query -W -f='${Status}' kirabonta 2>/dev/null | grep -q "ok installed"; then
    fail "kirabonta is already installed; remove it first"
fi
start=$SECONDS

deb="$("$here/scripts/package.sh" | tail -n 1)"
say "built $deb"
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || fail "needs $tool (scripts/deps.sh installs it)"
done

tmp="$(mktemp -d /tmp/kirabonta-package.XXXXXX)"
installed=0
app_pid="" xvfb_pid=""
cleanup() {
    local status=$?
    trap - EXIT
    [ -z "$app_pid" ] || { kill "$app_pid" 2>/dev/null; wait "$app_pid" 2>/dev/null; } || true
    [ -z "$xvfb_pid" ] || { kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; } || true
    if [ "$installed" = 1 ]; then
        DEBIAN_FRONTEND=noninteractive apt-get purge -y kirabonta >"$tmp/purge.log" 2>&1 ||
            { cat "$tmp/purge.log" >&2; status=1; }
        dpkg-query -W -f='${Status}' kirabonta 2>/dev/null | grep -q "ok installed" &&
            { echo "test-package: FAIL: kirabonta is still installed" >&2; status=1; }
        [ -e /usr/bin/kirabonta ] && { echo "test-package: FAIL: /usr/bin/kirabonta is left" >&2; status=1; }
    fi
    rm -rf "$tmp"
    [ "$status" -ne 0 ] || say "passed in $((SECONDS - start)) s"
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# 2. Install, and the files the package places.
installed=1
DEBIAN_FRONTEND=noninteractive apt-get install -y "$deb" >"$tmp/install.log" 2>&1 ||
    { cat "$tmp/install.log" >&2; fail "apt-get install $deb failed"; }
desktop=/usr/share/applications/kirabonta.desktop
for f in /usr/bin/kirabonta "$desktop" /usr/share/metainfo/io.github.kirabonta.kirabonta.metainfo.xml \
         /usr/share/icons/hicolor/scalable/apps/kirabonta.svg /usr/share/man/man1/kirabonta.1.gz \
         /usr/share/doc/kirabonta/copyright; do
    [ -e "$f" ] || fail "the package did not install $f"
done
for size in 16 22 24 32 48 64 128 256; do
    [ -e "/usr/share/icons/hicolor/${size}x${size}/apps/kirabonta.png" ] || fail "no ${size}x${size} icon"
done
for dep in fonts-noto-cjk qt6-translations-l10n; do
    dpkg-query -W -f='${Depends}' kirabonta | grep -q "$dep" || fail "the package does not depend on $dep"
done
for rec in qt6-gtk-platformtheme qt6-wayland; do
    dpkg-query -W -f='${Recommends}' kirabonta | grep -q "$rec" || fail "the package does not recommend $rec"
done

# 3. --version, with no display at all.
version="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM /usr/bin/kirabonta --version)" ||
    fail "/usr/bin/kirabonta --version failed"
[ "$version" = "kirabonta $(dpkg-query -W -f='${Version}' kirabonta)" ] ||
    fail "--version says '$version'"
say "$version"

# 4. The launcher's command, as a desktop would run it: field codes dropped, found on PATH,
# started in the home folder.
read -r -a words <<<"$(sed -n 's/^Exec=//p' "$desktop")"
command=()
for w in "${words[@]}"; do [[ "$w" == %? ]] || command+=("$w"); done
say "launcher command: ${command[*]}"
export HOME="$tmp/home" XDG_DATA_HOME="$tmp/data" XDG_RUNTIME_DIR="$tmp/runtime"
export PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
Xvfb -displayfd 3 -screen 0 2200x2100x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb_pid=$!
for ((i = 0; i < 200; i++)); do
    [ -s "$tmp/display" ] && break
    sleep 0.1
done
[ -s "$tmp/display" ] || fail "Xvfb did not start: $(tail -n 5 "$tmp/xvfb.log")"
DISPLAY=":$(head -n 1 "$tmp/display")"
export DISPLAY
(cd "$HOME" && exec "${command[@]}") >"$tmp/app.out" 2>"$tmp/app.err" </dev/null &
app_pid=$!
timeout 30 xdotool search --sync --onlyvisible --name '^Kirabonta$' >/dev/null 2>&1 ||
    fail "the installed program showed no window within 30 s: $(tail -n 5 "$tmp/app.err")"
records="$XDG_DATA_HOME/kirabonta"
for ((i = 0; i < 50; i++)); do
    [ -s "$records/save.txt" ] && [ -s "$records/brush.txt" ] && break
    sleep 0.2
done
for f in save.txt brush.txt; do
    [ -s "$records/$f" ] || fail "$f was not written to $records"
    [ "$(head -c 2 "$records/$f" | od -A n -t x1 | tr -d ' \n')" = "1f8b" ] || fail "$records/$f is not gzip"
    [ ! -e "$HOME/$f" ] || fail "$f was written into the working directory $HOME"
done
[ "$(readlink "/proc/$app_pid/cwd")" = "$HOME" ] || fail "the program's working directory is not $HOME"
kill -0 "$app_pid" 2>/dev/null || fail "the installed program stopped"
say "records in $records: $(cd "$records" && echo *)"
