# Cross-builds for arm64 with Debian's g++-aarch64-linux-gnu; CTest runs what it builds
# under qemu-aarch64 (Debian's qemu-user). Libraries come from Debian's arm64 packages beside
# the host's (libhwy-dev:arm64, libc6:arm64, libstdc++6:arm64), and the programs run with
# their loader and C library: the cross toolchain's loader with the packaged C library hangs.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
# Programs are the build machine's; libraries and packages only the arm64 ones.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu /usr/lib/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
