#!/usr/bin/env bash
# The Debian package, built and tested as installed (as root: it installs and purges it).
#   1. builds the source and binary packages with dpkg-buildpackage and checks them with
#      lintian (scripts/package.sh);
#   2. installs kirabonta_VERSION_ARCH.deb with apt-get and checks what it placed and what it
#      depends on;
#   3. runs the package's autopkgtests (debian/tests: the launcher, the end-to-end tests under
#      X11 and Wayland) on the installed /usr/bin/kirabonta, with autopkgtest's null runner;
#   4. purges the package, whatever happened, and checks that nothing of what `dpkg -L` listed
#      is left but the folders other packages share.
# Refuses to run when kirabonta is already installed, so that it never removes a copy it did
# not install itself. Usage: scripts/test-package.sh [OUT] (as scripts/package.sh)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
say() { echo "test-package: $*"; }
fail() { echo "test-package: FAIL: $*" >&2; exit 1; }

[ "$(id -u)" -eq 0 ] || fail "needs root (apt-get install and purge)"
installed() { dpkg-query -W -f='${Status}' kirabonta 2>/dev/null | grep -q "ok installed"; }
if installed; then
    fail "kirabonta is already installed; remove it first"
fi
start=$SECONDS
"$here/scripts/deps.sh" autopkgtest
changes="$("$here/scripts/package.sh" "$@" | tail -n 1)"
out="$(dirname "$changes")"
version="$(sed -n 's/^Version: //p' "$changes")"
src="$out/kirabonta-${version%-*}"
deb="$(ls "$out"/kirabonta_"${version}"_*.deb)"
say "built $deb ($(du -k "$deb" | cut -f1) KiB)"
say "Depends: $(dpkg-deb -f "$deb" Depends)"
say "Recommends: $(dpkg-deb -f "$deb" Recommends)"

tmp="$(mktemp -d /tmp/kirabonta-package.XXXXXX)"
was_installed=0
cleanup() {
    local status=$?
    trap - EXIT
    if [ "$was_installed" = 1 ]; then
        DEBIAN_FRONTEND=noninteractive apt-get purge -y kirabonta >"$tmp/purge.log" 2>&1 ||
            { cat "$tmp/purge.log" >&2; status=1; }
        installed && { echo "test-package: FAIL: kirabonta is still installed" >&2; status=1; }
        # What dpkg -L listed is gone, but for folders that other packages own too.
        local left=0 kept=0 path
        while read -r path; do
            [ "$path" != /. ] && [ -e "$path" ] || continue
            if [ -d "$path" ] && dpkg-query -S "$path" >/dev/null 2>&1; then
                kept=$((kept + 1))
            else
                echo "test-package: FAIL: $path is left after the purge" >&2
                left=$((left + 1)) status=1
            fi
        done <"$tmp/files"
        say "dpkg -L: $(wc -l <"$tmp/files") paths installed; after the purge $left left," \
            "$kept shared folders kept; dpkg -L now: $(dpkg -L kirabonta 2>&1 | head -n 1)"
    fi
    rm -rf "$tmp"
    [ "$status" -ne 0 ] || say "passed in $((SECONDS - start)) s"
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# 2. Install, and what the package placed.
was_installed=1
DEBIAN_FRONTEND=noninteractive apt-get install -y "$deb" >"$tmp/install.log" 2>&1 ||
    { cat "$tmp/install.log" >&2; fail "apt-get install $deb failed"; }
dpkg -L kirabonta >"$tmp/files"
# What `cmake --install` places (scripts/lib/installed_files.sh; the package compresses the
# guide), and what the package adds.
source "$here/scripts/lib/installed_files.sh"
doc=/usr/share/doc/kirabonta
for f in "${kb_installed[@]}"; do
    [ -e "/usr/$f" ] || [ -e "/usr/$f.gz" ] || fail "the package did not install /usr/$f"
done
for f in "$doc/copyright" "$doc/changelog.Debian.gz" "$doc/guide-ja/start.png"; do
    [ -e "$f" ] || fail "the package did not install $f"
done
for dep in fonts-noto-cjk qt6-translations-l10n libqt6widgets6 libpng16-16 libjpeg62-turbo; do
    dpkg-query -W -f='${Depends}' kirabonta | grep -q "$dep" || fail "the package does not depend on $dep"
done
for rec in qt6-gtk-platformtheme qt6-wayland; do
    dpkg-query -W -f='${Recommends}' kirabonta | grep -q "$rec" || fail "the package does not recommend $rec"
done
say "installed: $(wc -l <"$tmp/files") paths"

# 3. The autopkgtests, on the installed package (-B: nothing built or installed from the source).
status=0
autopkgtest --no-built-binaries --summary-file "$tmp/summary" --output-dir "$tmp/autopkgtest" \
    "$src" -- null >"$tmp/autopkgtest.log" 2>&1 || status=$?
grep -E "^(PASS|FAIL) " "$tmp/autopkgtest.log" || true
say "autopkgtest summary:"
sed 's/^/    /' "$tmp/summary"
if [ "$status" -ne 0 ]; then
    tail -n 80 "$tmp/autopkgtest.log" >&2
    fail "autopkgtest exited with $status"
fi
