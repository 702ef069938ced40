# nanovna_sim: the analyser's shell on a pseudo-terminal, for the end-to-end measure tests.
if(BUILD_TESTING)
  add_executable(nanovna_sim ${CMAKE_SOURCE_DIR}/tests/tools/nanovna_sim.cpp)
  target_link_libraries(nanovna_sim PRIVATE vortelan_nanovna_simulator)
endif()
