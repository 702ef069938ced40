# The benchmark driver (`make bench`). Its measurements are never a test; the tests
# only run it briefly (--smoke) to show that every measurement still works.
add_executable(vortelan_bench
  ${CMAKE_SOURCE_DIR}/bench/vortelan_bench.cpp
  ${CMAKE_SOURCE_DIR}/bench/pty_session.cpp)
target_link_libraries(vortelan_bench PRIVATE util)
if(NOT VORTELAN_TESTS)
  set_target_properties(vortelan_bench PROPERTIES EXCLUDE_FROM_ALL TRUE)
endif()
if(VORTELAN_TESTS)
  add_test(NAME e2e.bench_smoke
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/e2e/bench_smoke.sh
      $<TARGET_FILE:vortelan_bench> $<TARGET_FILE:vortelan>)
  set_tests_properties(e2e.bench_smoke PROPERTIES TIMEOUT 120)
endif()

# `check all` against the eight single checks one after the other.
add_executable(check_all_bench ${CMAKE_SOURCE_DIR}/bench/check_all_bench.cpp)
set_target_properties(check_all_bench PROPERTIES EXCLUDE_FROM_ALL TRUE)

# The simulator check against one nec2c run of its own deck's full sweep.
add_executable(check_bench ${CMAKE_SOURCE_DIR}/bench/check_bench.cpp)
target_link_libraries(check_bench PRIVATE vortelan_check)
set_target_properties(check_bench PROPERTIES EXCLUDE_FROM_ALL TRUE)
