# 32-bit ARM with hardware floating point (Debian armhf: Raspberry Pi OS 32-bit).
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/arm-linux-gnueabihf.cmake ...
set(VORTELAN_TRIPLET arm-linux-gnueabihf)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(VORTELAN_EMULATOR qemu-arm)
set(VORTELAN_DEB_ARCH armhf)
include(${CMAKE_CURRENT_LIST_DIR}/debian_cross.cmake)
# GCC notes that an ABI detail changed in GCC 7.1; nothing here links with older code.
string(APPEND CMAKE_CXX_FLAGS_INIT " -Wno-psabi")
