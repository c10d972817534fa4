#!/usr/bin/env bash
# Builds the Debian package kirabonta_<version>_amd64.deb: installs what is missing, makes a
# Release build in build-package/, runs CPack there and checks the package with lintian
# (non-zero exit on a lintian error; its warnings are shown). The package's path is the last
# line of the output.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# With ccache, a clone in another folder of this machine reuses what was compiled before.
export CCACHE_BASEDIR="$here"
"$here/scripts/deps.sh" dpkg-dev file lintian
build="$here/build-package"
# Debian's compiler and linker flags, with all hardening (fortify, stack protector, relro and
# bind-now, PIE); the Release optimisation level still applies.
ccache="$(command -v ccache || true)"
flags() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"; }
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DKIRABONTA_TESTS=OFF \
      -DKIRABONTA_BENCH=OFF -DCMAKE_CXX_FLAGS="$(flags CPPFLAGS) $(flags CXXFLAGS)" \
      -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)" \
      ${ccache:+-DCMAKE_CXX_COMPILER_LAUNCHER="$ccache"} >/dev/null
cmake --build "$build" -j"$(nproc)"
rm -f "$build"/kirabonta_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
debs=("$build"/kirabonta_*_amd64.deb)
[ -f "${debs[0]}" ] || { echo "package.sh: CPack made no kirabonta_*_amd64.deb" >&2; exit 1; }
lintian --tag-display-limit 0 "${debs[0]}" >&2
echo "${debs[0]}"
