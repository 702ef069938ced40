# CPack pre-build step (run in CPack's context, not at configure time): compress
# the staged manual pages as Debian does, gzip -9n for a reproducible file.
if(NOT CPACK_TEMPORARY_INSTALL_DIRECTORY)
  return()
endif()
file(GLOB_RECURSE pages "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/man/man*/*.[1-9]")
foreach(page ${pages})
  execute_process(COMMAND gzip -9nf "${page}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip ${page} failed")
  endif()
endforeach()
