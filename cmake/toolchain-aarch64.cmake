# Cross build for 64-bit ARM (arm64: a Raspberry Pi with a 64-bit system, ARM laptops) on a
# Debian machine of another architecture, with Debian's cross compilers and the multiarch
# arm64 libraries (scripts/test-arm64.sh installs them). The build machine's moc and rcc serve.
# Tests run under qemu-user; `-L /` finds the loader and the libraries where multiarch puts
# them (`-L /usr/aarch64-linux-gnu` would pair the cross package's loader with the multiarch
# libc, and every Qt test would hang at its exit).
#   cmake -S . -B build-arm64 --toolchain cmake/toolchain-aarch64.cmake
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config CACHE FILEPATH "pkg-config for arm64")
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/qemu-aarch64 -L /)
