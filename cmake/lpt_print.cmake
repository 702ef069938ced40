# lpt_print: the printer channel and device on their own, for the end-to-end printer tests.
if(BUILD_TESTING)
  add_executable(lpt_print ${CMAKE_SOURCE_DIR}/tests/tools/lpt_print.cpp)
  target_link_libraries(lpt_print PRIVATE vortelan_platform)
endif()
