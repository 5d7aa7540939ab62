# SPDX-FileCopyrightText: 2026 The Krambol developers
# SPDX-License-Identifier: MIT
#
# What Windows reads from krambol.exe before it runs a line of it: the version information and
# the manifest among its resources (windres), the hardening and the fixed time stamp in its
# headers, the stack protector among its imports (objdump).
#   cmake -DEXE=krambol.exe -DWINDRES=... -DOBJDUMP=... -DVERSION=0.1 -DVERSION_QUAD=0.1.0.0
#         -P executable_test.cmake
execute_process(COMMAND ${WINDRES} -i ${EXE} -O rc OUTPUT_VARIABLE resources COMMAND_ERROR_IS_FATAL ANY)
# objdump shows the time stamp in local time.
execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC ${OBJDUMP} -p ${EXE}
  OUTPUT_VARIABLE headers COMMAND_ERROR_IS_FATAL ANY)

string(REPLACE "." ", " version_commas "${VERSION_QUAD}")
set(missing)
foreach(expected
    # The name as Windows shows it, Cyrillic: the resource compiler read the file as UTF-8.
    "VALUE \"ProductName\", L\"\\\\x041a\\\\x0440\\\\x0430\\\\x043c\\\\x0431\\\\x043e\\\\x043b\""
    "FILEVERSION ${version_commas}\n" "PRODUCTVERSION ${version_commas}\n"
    "VALUE \"ProductVersion\", \"${VERSION}\"" "VALUE \"FileVersion\", \"${VERSION}\""
    "VALUE \"FileDescription\"" "VALUE \"LegalCopyright\", L\"\\\\251 [0-9]+ [^\"]+\""
    "1 24 /\\* RT_MANIFEST \\*/"
    "assemblyIdentity type=\"\"win32\"\" name=\"\"[^\"]+\"\" version=\"\"${VERSION_QUAD}\"\""
    "supportedOS Id=\"\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"\"" # Windows 10 and 11
    ">true</longPathAware>" ">UTF-8</activeCodePage>" ">PerMonitorV2</dpiAwareness>"
    "name=\"\"Microsoft.Windows.Common-Controls\"\" version=\"\"6.0.0.0\"\"")
  if(NOT resources MATCHES "${expected}")
    list(APPEND missing "resource: ${expected}")
  endif()
endforeach()
foreach(expected HIGH_ENTROPY_VA DYNAMIC_BASE NX_COMPAT "Time/Date[ \t]+Thu Jan  1 00:00:00 1970"
    "__stack_chk_fail")
  if(NOT headers MATCHES "${expected}")
    list(APPEND missing "header: ${expected}")
  endif()
endforeach()
if(missing)
  list(JOIN missing "\n  " missing)
  message(FATAL_ERROR "${EXE} lacks\n  ${missing}")
endif()
