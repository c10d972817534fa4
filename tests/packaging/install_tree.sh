#!/usr/bin/env bash
# What `cmake --install` (and so the Debian package) places under /usr, installed into a
# temporary DESTDIR: the program, the launcher entry, every icon size and the SVG, the
# AppStream metadata, the manual page and the guide with its pictures; the whole tree then passes
# `appstreamcli validate-tree`, which checks that the metadata, the launcher and the icons
# belong together.
# The files expected are those of scripts/lib/installed_files.sh, no more and no fewer.
# Usage: install_tree.sh BUILD_DIR APPSTREAM_ID
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/installed_files.sh"
build="$1" id="$2"
dest="$(mktemp -d "${TMPDIR:-/tmp}/kirabonta-install.XXXXXX")"
trap 'rm -rf "$dest"' EXIT
fail() { echo "install_tree: FAIL: $*" >&2; exit 1; }
[ "$id" = "$kb_appstream_id" ] ||
    fail "the build's AppStream id $id is not scripts/lib/installed_files.sh's $kb_appstream_id"

DESTDIR="$dest" cmake --install "$build" --prefix /usr >/dev/null
usr="$dest/usr"
expected=("${kb_installed[@]}")
# Every picture the guide shows is installed beside it.
for png in $(grep -o 'guide-ja/[A-Za-z0-9_-]*\.png' "$usr/share/doc/kirabonta/guide-ja.md" 2>/dev/null | sort -u); do
    expected+=("share/doc/kirabonta/$png")
done
for f in "${expected[@]}"; do
    [ -f "$usr/$f" ] || fail "/usr/$f is not installed"
done
[ -x "$usr/bin/kirabonta" ] || fail "/usr/bin/kirabonta is not executable"
# Each PNG is as large as the folder it is in says.
unlisted="$(cd "$usr" && find . -type f | sed 's|^\./||' | sort |
            comm -23 - <(printf '%s\n' "${expected[@]}" | sort))"
[ -z "$unlisted" ] || fail "installed but not listed in scripts/lib/installed_files.sh: $unlisted"
for size in "${kb_icon_sizes[@]}"; do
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
