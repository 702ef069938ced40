# The sanitizer build and the libFuzzer targets (make test runs both in BUILD-asan).
#   VORTELAN_SANITIZE: AddressSanitizer and UndefinedBehaviorSanitizer on everything
#     of every layer and the programs that link them; the first report ends the process.
#   VORTELAN_FUZZ: one libFuzzer binary per fuzz/*_fuzz.cpp (needs clang).
option(VORTELAN_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(VORTELAN_FUZZ "Build the libFuzzer targets in fuzz/ (clang only)" OFF)

# clang 14 with libstdc++ 12 has no std::source_location; see the header.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 15)
  target_compile_options(vortelan_flags INTERFACE
    -include ${CMAKE_SOURCE_DIR}/cmake/compat/source_location.hpp)
endif()

if(VORTELAN_SANITIZE)
  set(VORTELAN_SANITIZER_FLAGS
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_compile_options(vortelan_flags INTERFACE ${VORTELAN_SANITIZER_FLAGS})
  target_link_options(vortelan_flags INTERFACE ${VORTELAN_SANITIZER_FLAGS})
endif()

if(VORTELAN_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "VORTELAN_FUZZ needs clang (libFuzzer): -DCMAKE_CXX_COMPILER=clang++")
  endif()
  # Coverage feedback from the library as well as from the targets themselves.
  target_compile_options(vortelan_flags INTERFACE -fsanitize=fuzzer-no-link)
  file(GLOB VORTELAN_FUZZ_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/*_fuzz.cpp)
  foreach(source ${VORTELAN_FUZZ_SOURCES})
    get_filename_component(name ${source} NAME_WE)
    add_executable(${name} ${source} ${CMAKE_SOURCE_DIR}/tests/fakes/fake_terminal.cpp)
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/fuzz)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${name} PRIVATE vortelan_core)
  endforeach()
endif()
