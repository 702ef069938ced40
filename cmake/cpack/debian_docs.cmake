# CPack pre-build step: what Debian wants in /usr/share/doc/vortelan of the .deb, and
# only there (cmake --install leaves it out): the copyright file in the machine-readable
# format, made from LICENSE, and the changelog, gzip -9n for a reproducible file.
if(NOT CPACK_TEMPORARY_INSTALL_DIRECTORY)
  return()
endif()
set(doc "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/share/doc/vortelan")
file(MAKE_DIRECTORY "${doc}")

# LICENSE: a title, the copyright line, then the licence's paragraphs.
file(READ "${CPACK_VORTELAN_SOURCE_DIR}/LICENSE" licence)
if(NOT licence MATCHES "Copyright \\(c\\) ([^\n]+)\n\n(.*[^\n])\n*$")
  message(FATAL_ERROR "LICENSE: no copyright line followed by the licence text")
endif()
set(holder "${CMAKE_MATCH_1}")
set(text "${CMAKE_MATCH_2}")
string(REPLACE "\n\n" "\n.\n" text "${text}")
string(REPLACE "\n" "\n " text "${text}")
file(WRITE "${doc}/copyright" "\
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: vortelan

Files: *
Copyright: ${holder}
License: Expat
 ${text}
")

configure_file("${CPACK_VORTELAN_SOURCE_DIR}/cmake/cpack/changelog" "${doc}/changelog" COPYONLY)
execute_process(COMMAND gzip -9nf "${doc}/changelog" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip ${doc}/changelog failed")
endif()
