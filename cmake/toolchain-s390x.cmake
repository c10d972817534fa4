# Cross build for IBM Z (s390x), a big-endian machine, with Debian's cross compiler: only the
# pixel kernels and their tests (-DKIRABONTA_RASTER_ONLY=ON), which need neither Qt nor the
# image libraries. GoogleTest is built from Debian's sources with this same compiler
# (scripts/test-arm64.sh). The tests run under qemu-user with the cross compiler's libraries.
#   cmake -S . -B build-s390x --toolchain cmake/toolchain-s390x.cmake -DKIRABONTA_RASTER_ONLY=ON
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(CMAKE_C_COMPILER s390x-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER s390x-linux-gnu-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/qemu-s390x -L /usr/s390x-linux-gnu)
