# SPDX-FileCopyrightText: 2026 The Krambol developers
# SPDX-License-Identifier: MIT
# Builds each probe of PROBES ("target:fails:header" or "target:compiles:header") in the build
# folder BUILD and fails when one does not do as it should; a probe that fails must fail for
# not finding its header, not for anything else.
set(wrong)
foreach(probe ${PROBES})
  string(REPLACE ":" ";" probe ${probe})
  list(GET probe 0 target)
  list(GET probe 1 expect)
  list(GET probe 2 header)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} --target ${target}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(result EQUAL 0)
    set(did compiles)
  elseif(output MATCHES "${header}: No such file|'${header}' file not found")
    set(did fails)
  else()
    set(did "fails for another reason")
  endif()
  message(STATUS "${target}: ${did}")
  if(NOT did STREQUAL expect)
    list(APPEND wrong ${target})
    message("${output}")
  endif()
endforeach()
if(wrong)
  message(FATAL_ERROR "not as the floors allow: ${wrong}")
endif()
