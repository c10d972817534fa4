#!/usr/bin/env bash
# What `cmake --install` (and so the Debian package) places under /usr, installed into a
# temporary DESTDIR: the program, the launcher entry, every icon size and the SVG, the
# AppStream metadata, the manual page and the guide with its pictures; the whole tree then passes
# `appstreamcli validate-tree`, which checks that the metadata, the launcher and the icons
# belong together.
# Usage: install_tree.sh BUILD_DIR APPSTREAM_ID
set -euo pipefail
build="$1" id="$2"
dest="$(mktemp -d "${TMPDIR:-/tmp}/kirabonta-install.XXXXXX")"
trap 'rm -rf "$dest"' EXIT
fail() { echo "install_tree: FAIL: $*" >&2; exit 1; }

DESTDIR="$dest" cmake --install "$build" --prefix /usr >/dev/null
usr="$dest/usr"
expected=(bin/kirabonta share/applications/kirabonta.desktop "share/metainfo/$id.metainfo.xml"
          share/icons/hicolor/scalable/apps/kirabonta.svg share/man/man1/kirabonta.1.gz
          share/doc/kirabonta/guide-ja.md)
for size in 16 22 24 32 48 64 128 256; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/kirabonta.png")
done
# Every picture the guide shows is installed beside it.
for png in $(grep -o 'guide-ja/[A-Za-z0-9_-]*\.png' "$usr/share/doc/kirabonta/guide-ja.md" 2>/dev/null | sort -u); do
    expected+=("share/doc/kirabonta/$png")
done
for f in "${expected[@]}"; do
    [ -f "$usr/$f" ] || fail "/usr/$f is not installed"
done
[ -x "$usr/bin/kirabonta" ] || fail "/usr/bin/kirabonta is not executable"
# Each PNG is as large as the folder it is in says.
for size in 16 22 24 32 48 64 128 256; do
    png="$usr/share/icons/hicolor/${size}x${size}/apps/kirabonta.png"
    got="$(od -A n -t u1 -j 16 -N 8 "$png" | awk '{print $3*256+$4 "x" $7*256+$8}')"
    [ "$got" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $got"
done
# Everything under share/ is readable by all, nothing else is installed outside /usr.
[ -z "$(find "$usr" ! -perm -o+r)" ] || fail "files not readable by all: $(find "$usr" ! -perm -o+r)"
[ "$(ls -A "$dest")" = usr ] || fail "files installed outside /usr: $(ls -A "$dest")"
zcat "$usr/share/man/man1/kirabonta.1.gz" | grep -q "^.TH KIRABONTA 1" || fail "the manual page is not kirabonta(1)"
if command -v appstreamcli >/dev/null; then
    appstreamcli validate-tree --no-net "$dest" || fail "appstreamcli validate-tree failed"
fi
echo "install_tree: passed"
