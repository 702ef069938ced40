# Install rules and the Debian package (`cpack -G DEB`, or `make package`).

include(GNUInstallDirs)

install(TARGETS vortelan RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/man/vortelan.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vortelan)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "VORTELAN developers")
set(CPACK_PACKAGE_CONTACT "VORTELAN maintainers <maintainers@users.noreply.c-seed-b98ed479.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "wire antenna dimension calculator for the radio amateur")
# No semicolons in this text: CMake would read them as list separators.
set(CPACK_PACKAGE_DESCRIPTION "\
VORTELAN computes the dimensions of amateur-radio wire antennas from a design
frequency in megahertz: half-wave dipole, three-element Yagi, inverted vee,
full-wave loop, vertical, two-element quad and delta loop, every length in
feet and inches. The quad's dimensions can also be printed as a hard copy.
It is a full-screen program for an 80x25 colour terminal. With its output
redirected it reads keys from standard input and writes plain-text frames.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# `vortelan check` runs nec2c; the calculator itself does not need it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS nec2c)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
# dpkg-shlibdeps (dpkg-dev) reads the real library versions from the binary;
# without it the runtime libraries are named by hand.
find_program(VORTELAN_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(VORTELAN_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6, libgcc-s1, libncursesw6, libtinfo6")
endif()

# Debian keeps manual pages gzipped (the plain page stays for `cmake --install`), and
# wants the copyright and the changelog in the package's doc folder.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/cpack/gzip_manual.cmake
  ${CMAKE_CURRENT_LIST_DIR}/cpack/debian_docs.cmake
  ${CMAKE_CURRENT_LIST_DIR}/cpack/debian_strip.cmake)
set(CPACK_VORTELAN_SOURCE_DIR ${CMAKE_SOURCE_DIR})
set(CPACK_VORTELAN_OBJCOPY ${CMAKE_OBJCOPY})

set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/")

include(CPack)
