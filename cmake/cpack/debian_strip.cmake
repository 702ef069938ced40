# CPack pre-build step: what Debian's dh_strip does beyond CPack's strip, dropping the
# compiler's version notes (.comment) from the staged program.
if(NOT CPACK_TEMPORARY_INSTALL_DIRECTORY OR NOT CPACK_VORTELAN_OBJCOPY)
  return()
endif()
file(GLOB programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/bin/*")
foreach(program ${programs})
  execute_process(COMMAND "${CPACK_VORTELAN_OBJCOPY}" --remove-section=.comment "${program}"
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${CPACK_VORTELAN_OBJCOPY} --remove-section=.comment ${program} failed")
  endif()
endforeach()
