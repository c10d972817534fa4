#!/usr/bin/env bash
# Builds Kirabonta's Debian source and binary packages the Debian way and checks them:
#   1. installs what is missing (scripts/deps.sh, with the packaging tools);
#   2. copies the source tree, without .git and what .gitignore names, to
#      OUT/kirabonta-UPSTREAM, and makes OUT/kirabonta_UPSTREAM.orig.tar.xz of it without
#      debian/ (sorted, owned by root, every time stamp the changelog's: the same bytes each run);
#   3. checks the build dependencies (dpkg-checkbuilddeps) and runs dpkg-buildpackage -us -uc -tc
#      there, which builds in Release, runs the unit and widget tests (unless DEB_BUILD_OPTIONS
#      holds nocheck) and leaves the .dsc, the .debs and the .changes in OUT;
#   4. runs lintian on the .changes, its pedantic and info tags shown and explained, and fails
#      on any error or warning.
# Usage: scripts/package.sh [OUT]   (OUT is build-package/ in the repository by default)
# The last line of the output is the path of the .changes.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
say() { echo "package: $*" >&2; }
fail() { echo "package: FAIL: $*" >&2; exit 1; }
"$here/scripts/deps.sh" debhelper dpkg-dev lintian xz-utils >&2
out="$(mkdir -p "${1:-$here/build-package}" && cd "${1:-$here/build-package}" && pwd)"

cd "$here"
version="$(dpkg-parsechangelog -S Version)"
upstream="${version%-*}"
cmake_version="$(sed -n 's/^project(Kirabonta VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
[ "$upstream" = "$cmake_version" ] ||
    fail "debian/changelog is at $version, CMakeLists.txt at $cmake_version"
SOURCE_DATE_EPOCH="$(dpkg-parsechangelog -S Timestamp)"
export SOURCE_DATE_EPOCH

# 2. The source tree and the upstream tarball.
src="$out/kirabonta-$upstream"
rm -rf "$src" "$out"/kirabonta_*
mkdir -p "$src"
sed -n 's|/$||; /^[^#]/p' .gitignore >"$out/excludes"
tar -C "$here" --exclude-vcs --exclude-from="$out/excludes" --exclude="./${out#"$here"/}" -cf - . |
    tar -C "$src" -xf -
tar -C "$out" --exclude="kirabonta-$upstream/debian" --sort=name --owner=0 --group=0 \
    --numeric-owner --mtime="@$SOURCE_DATE_EPOCH" --format=gnu -cf - "kirabonta-$upstream" |
    xz -6 -T1 >"$out/kirabonta_$upstream.orig.tar.xz"
say "source $version in $src"

# 3. The build. On this machine's ccache, a second build of the same sources compiles nothing.
cd "$src"
dpkg-checkbuilddeps || fail "build dependencies missing (debian/control's Build-Depends)"
if command -v ccache >/dev/null && [ -z "${CCACHE_DISABLE:-}" ]; then
    export CMAKE_CXX_COMPILER_LAUNCHER=ccache CCACHE_BASEDIR="$src"
fi
start=$SECONDS
dpkg-buildpackage -us -uc -tc -Jauto >"$out/build.log" 2>&1 ||
    { tail -n 60 "$out/build.log" >&2; fail "dpkg-buildpackage failed (log: $out/build.log)"; }
changes="$(ls "$out"/kirabonta_"$version"_*.changes)"
say "built in $((SECONDS - start)) s: $(sed -n '/^Files:/,$p' "$changes" | awk 'NF == 5 {print $5}' | xargs)"
grep -E "tests passed|tests failed" "$out/build.log" >&2 || true

# 4. lintian, everything shown; errors and warnings fail.
lintian --pedantic --display-info --info --tag-display-limit 0 --fail-on error,warning "$changes" >&2 ||
    fail "lintian reports an error or a warning"
say "lintian: no error, no warning"
echo "$changes"
