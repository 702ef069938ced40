# The part of the Debian cross toolchain files that every target shares. The including
# file sets VORTELAN_TRIPLET (the GNU triplet, e.g. aarch64-linux-gnu), the processor,
# the emulator and the Debian architecture, then includes this.
#
# Compilers: Debian's g++-<triplet> cross compilers. Libraries: the target's own
# packages (libncurses-dev:<arch>, through dpkg --add-architecture) in the multiarch
# folders, which Debian's cross compilers search. Tests: run under qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${VORTELAN_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${VORTELAN_TRIPLET}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${VORTELAN_TRIPLET})

# Libraries from the target's folders; the build's programs (python3, bash) from this
# machine. CMake packages: first the prefixes of CMAKE_PREFIX_PATH (GoogleTest built for
# the target), then the target's multiarch folders, then this machine's, for the
# header-only ones that every architecture shares (nlohmann_json in /usr/share).
set(CMAKE_FIND_ROOT_PATH /usr/${VORTELAN_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# pkg-config reads the target's .pc files only.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${VORTELAN_TRIPLET}/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# The emulator runs the program with the target's own C library (libc6:<arch>, which
# libncurses-dev:<arch> brings) from the multiarch folders, where its interpreter looks.
# No -L root at the cross compiler's copy in /usr/<triplet>: that would pair the copy's
# loader with the multiarch libc of another build, and threads and forked children then
# crash or hang.
set(CMAKE_CROSSCOMPILING_EMULATOR ${VORTELAN_EMULATOR})

# The package's Architecture field; dpkg-shlibdeps reads the target's libraries.
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${VORTELAN_DEB_ARCH})

# GCC 12 warns falsely of overlapping copies inside std::string at -O3 (GCC bug 105329),
# and the arm compilers' inlining reaches it where the amd64 one does not.
string(APPEND CMAKE_CXX_FLAGS_INIT " -Wno-restrict")

# The formulas' arithmetic holds for separately rounded operations; GCC would fuse a
# product and a sum on arm64 (fmadd), even for ISO C++.
string(APPEND CMAKE_CXX_FLAGS_INIT " -ffp-contract=off")
