# The benchmark driver (`make bench`). Its measurements are never a test; the tests
# only run it briefly (--smoke) to show that every measurement still works.
add_executable(vortelan_bench
  ${CMAKE_SOURCE_DIR}/bench/vortelan_bench.cpp
  ${CMAKE_SOURCE_DIR}/bench/pty_session.cpp)
target_link_libraries(vortelan_bench PRIVATE util)

# The bench's reference: the same program, its waits for keys never sleeping.
add_executable(vortelan_busy_poll ${CMAKE_SOURCE_DIR}/src/main.cpp)
target_compile_definitions(vortelan_busy_poll PRIVATE VORTELAN_BUSY_POLL)
target_link_libraries(vortelan_busy_poll PRIVATE
  vortelan_cli vortelan_commands vortelan_platform vortelan_sys)

if(BUILD_TESTING)
  add_test(NAME e2e.bench_smoke
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/e2e/bench_smoke.sh
      $<TARGET_FILE:vortelan_bench> $<TARGET_FILE:vortelan> $<TARGET_FILE:vortelan_busy_poll>)
  set_tests_properties(e2e.bench_smoke PROPERTIES TIMEOUT 120 LABELS e2e)
else()
  set_target_properties(vortelan_bench vortelan_busy_poll PROPERTIES EXCLUDE_FROM_ALL TRUE)
endif()

# `check all` against the eight single checks one after the other.
add_executable(check_all_bench ${CMAKE_SOURCE_DIR}/bench/check_all_bench.cpp)
set_target_properties(check_all_bench PROPERTIES EXCLUDE_FROM_ALL TRUE)

# The simulator check against one nec2c run of its own deck's full sweep.
add_executable(check_bench ${CMAKE_SOURCE_DIR}/bench/check_bench.cpp)
target_link_libraries(check_bench PRIVATE vortelan_check_engine)
set_target_properties(check_bench PROPERTIES EXCLUDE_FROM_ALL TRUE)
