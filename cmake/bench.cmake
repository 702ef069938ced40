# The benchmark driver (`make bench`); not part of the tests.
add_executable(vortelan_bench EXCLUDE_FROM_ALL
  ${CMAKE_SOURCE_DIR}/bench/vortelan_bench.cpp
  ${CMAKE_SOURCE_DIR}/bench/pty_session.cpp)
target_link_libraries(vortelan_bench PRIVATE util)
