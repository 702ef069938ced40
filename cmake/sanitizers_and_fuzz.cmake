# The sanitizer build and the libFuzzer targets (make test runs both in BUILD-asan).
#   VORTELAN_SANITIZE: AddressSanitizer and UndefinedBehaviorSanitizer on everything
#     of every layer and the programs that link them; the first report ends the process.
#   VORTELAN_FUZZ: one libFuzzer binary per target in fuzz/ (needs clang).
option(VORTELAN_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(VORTELAN_FUZZ "Build the libFuzzer targets in fuzz/ (clang only)" OFF)
# VORTELAN_TSAN: ThreadSanitizer, for the check's runner and its pool of workers.
option(VORTELAN_TSAN "Build with ThreadSanitizer" OFF)

if(VORTELAN_TSAN)
  target_compile_options(vortelan_flags INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(vortelan_flags INTERFACE -fsanitize=thread)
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
  # Each target links the layer it drives.
  set(key_decoder_fuzz_layer vortelan_platform)
  set(line_editor_fuzz_layer vortelan_console)
  set(measurement_read_fuzz_layer vortelan_measure)
  set(nec_output_fuzz_layer vortelan_check_engine)
  set(number_format_fuzz_layer vortelan_numeric)
  set(number_read_fuzz_layer vortelan_numeric)
  set(program_fuzz_layer vortelan_program)
  foreach(name key_decoder_fuzz line_editor_fuzz measurement_read_fuzz nec_output_fuzz
      number_format_fuzz number_read_fuzz program_fuzz)
    add_executable(${name} ${CMAKE_SOURCE_DIR}/fuzz/${name}.cpp
      ${CMAKE_SOURCE_DIR}/tests/fakes/fake_terminal.cpp)
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/fuzz)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${name} PRIVATE ${${name}_layer} vortelan_console)
  endforeach()
endif()
