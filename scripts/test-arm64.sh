#!/usr/bin/env bash
# Cross builds the program and its tests for arm64 (a Raspberry Pi with a 64-bit system, ARM
# laptops) and runs every test but the end-to-end ones under qemu-user; then the pixel kernels
# and their tests for s390x, a big-endian machine, under qemu-s390x. No real ARM or IBM Z
# machine is involved: the emulator runs each test binary, started by ctest.
# As root (or via sudo), installs what is missing: the cross compilers, qemu-user and the arm64
# libraries (multiarch: it adds the arm64 architecture to dpkg). Exits non-zero on any failure.
#   scripts/test-arm64.sh
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
say() { echo "test-arm64: $*"; }
export CCACHE_BASEDIR="$here"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
jobs="$(nproc)"

# What the builds need. The build machine's own cmake, moc and rcc (qt6-base-dev-tools, which
# qt6-base-dev:arm64 brings) serve the arm64 build; gzip and true are children of the tests,
# and the validators of the launcher entry and the AppStream metadata check those files.
# The s390x GoogleTest is built here from Debian's sources (googletest): Debian 12's s390x
# archive lacks security updates that a multiarch install of it would have to match.
packages=(cmake make gzip ccache crossbuild-essential-arm64 crossbuild-essential-s390x qemu-user
          googletest fonts-noto-cjk qt6-translations-l10n desktop-file-utils appstream
          qt6-base-dev:arm64 libpng-dev:arm64 libjpeg-dev:arm64 zlib1g-dev:arm64
          libgtest-dev:arm64 libxcb-xkb-dev:arm64 pkgconf:arm64)
dpkg --print-foreign-architectures | grep -qx arm64 || $sudo dpkg --add-architecture arm64
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    say "installing ${missing[*]}"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
say "$(qemu-aarch64 --version | head -n 1)"

# s390x: the pixel kernels and their tests alone (Qt is not built for it here), in the
# background beside the arm64 build: its longest test alone runs about three minutes under the
# emulator. Its output follows the arm64 part's.
s390="$here/build-s390x"
s390x_part() {
    local start=$SECONDS
    if [ ! -f "$s390/gtest/lib/cmake/GTest/GTestConfig.cmake" ]; then
        cmake -S /usr/src/googletest -B "$s390/gtest-build" \
              --toolchain "$here/cmake/toolchain-s390x.cmake" -DCMAKE_BUILD_TYPE=Release \
              -DBUILD_GMOCK=OFF -DCMAKE_INSTALL_PREFIX="$s390/gtest" "${launcher[@]}" >/dev/null
        cmake --build "$s390/gtest-build" -j"$jobs" >/dev/null
        cmake --install "$s390/gtest-build" >/dev/null
    fi
    cmake -S "$here" -B "$s390" --toolchain "$here/cmake/toolchain-s390x.cmake" \
          -DCMAKE_BUILD_TYPE=Release -DKIRABONTA_RASTER_ONLY=ON -DKIRABONTA_BENCH=OFF \
          -DGTest_DIR="$s390/gtest/lib/cmake/GTest" "${launcher[@]}" >/dev/null
    cmake --build "$s390" -j"$jobs"
    (cd "$s390" && ctest -j"$jobs" --timeout 900 --output-on-failure)
    say "s390x built and tested in $((SECONDS - start)) s"
}
mkdir -p "$s390"
s390x_part >"$s390/test-s390x.log" 2>&1 &
s390x_pid=$!
trap 'wait "$s390x_pid" 2>/dev/null || true' EXIT  # never leaves it running

# arm64: the program and every test, as scripts/test.sh builds them.
start=$SECONDS
arm="$here/build-arm64"
cmake -S "$here" -B "$arm" --toolchain "$here/cmake/toolchain-aarch64.cmake" \
      -DCMAKE_BUILD_TYPE=Release -DKB_VERIFY_HISTORY=ON -DKIRABONTA_BENCH=OFF \
      "${launcher[@]}" >/dev/null
cmake --build "$arm" -j"$jobs"
# e_machine of the ELF header: 183, AArch64.
[ "$(od -An -tx1 -j18 -N2 "$arm/src/kirabonta" | tr -d ' ')" = b700 ] ||
    { echo "test-arm64: FAIL: $arm/src/kirabonta is not an arm64 program" >&2; exit 1; }
say "arm64 built in $((SECONDS - start)) s"
start=$SECONDS
arm_status=0
# Where the emulator starts children (qemu-user 10, Debian 13's), a round of the kill tests
# (tests/faults) takes about 12 s under it (the keeping test's default fifty, over ten
# minutes): ten rounds each here; scripts/test.sh runs their full count natively.
(cd "$arm" && KB_KILL_ROUNDS=10 QT_QPA_PLATFORM=offscreen ctest --label-exclude e2e -j"$jobs" \
    --timeout 900 --output-on-failure) || arm_status=$?
# Why tests skipped themselves (ctest names them only).
grep -h -o 'under the emulator .*' "$arm/Testing/Temporary/LastTest.log" | sort | uniq -c |
    sed 's/^ */test-arm64: skipped: /' || true
say "arm64 tests took $((SECONDS - start)) s"

s390x_status=0
wait "$s390x_pid" || s390x_status=$?
grep -v -E '^\[ *[0-9]+%\]|^ +Start +[0-9]+:|Test +#[0-9]+: .* Passed' "$s390/test-s390x.log" || true
[ "$arm_status" -eq 0 ] || { echo "test-arm64: FAIL: arm64 tests" >&2; exit 1; }
[ "$s390x_status" -eq 0 ] || { echo "test-arm64: FAIL: s390x build or tests" >&2; exit 1; }
