# 64-bit ARM (Debian arm64: Raspberry Pi 3 and later on a 64-bit system).
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/aarch64-linux-gnu.cmake ...
set(VORTELAN_TRIPLET aarch64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(VORTELAN_EMULATOR qemu-aarch64)
set(VORTELAN_DEB_ARCH arm64)
include(${CMAKE_CURRENT_LIST_DIR}/debian_cross.cmake)
