# SPDX-FileCopyrightText: 2026 The Krambol developers
# SPDX-License-Identifier: MIT
#
# The Windows program: a window of its own without a console; in the executable the game's
# icon, where Explorer and the Start menu take it from, its manifest and its version
# information. scripts/windows packages it.
set_target_properties(krambol PROPERTIES WIN32_EXECUTABLE ON)
enable_language(RC)

find_program(KRAMBOL_CONVERT convert REQUIRED) # ImageMagick
set(KRAMBOL_ICO ${CMAKE_CURRENT_BINARY_DIR}/krambol.ico)
# The icon's sizes as installed for Linux desktops, the 16-pixel one drawn for that size.
set(KRAMBOL_ICON_SIZES ${PROJECT_SOURCE_DIR}/data/krambol.png
  ${PROJECT_SOURCE_DIR}/data/icons/48x48.png ${PROJECT_SOURCE_DIR}/data/icons/32x32.png
  ${PROJECT_SOURCE_DIR}/data/icons/16x16.png)
add_custom_command(OUTPUT ${KRAMBOL_ICO}
  COMMAND ${KRAMBOL_CONVERT} ${KRAMBOL_ICON_SIZES} ${KRAMBOL_ICO}
  DEPENDS ${KRAMBOL_ICON_SIZES} VERBATIM)
add_custom_target(krambol_ico DEPENDS ${KRAMBOL_ICO})
add_dependencies(krambol krambol_ico)

# Windows wants four numbers: 0.1 is 0.1.0.0.
set(KRAMBOL_VERSION_PARTS)
foreach(part MAJOR MINOR PATCH TWEAK)
  if(PROJECT_VERSION_${part} STREQUAL "")
    list(APPEND KRAMBOL_VERSION_PARTS 0)
  else()
    list(APPEND KRAMBOL_VERSION_PARTS ${PROJECT_VERSION_${part}})
  endif()
endforeach()
list(JOIN KRAMBOL_VERSION_PARTS "," KRAMBOL_VERSION_COMMAS)
list(JOIN KRAMBOL_VERSION_PARTS "." KRAMBOL_VERSION_QUAD)
# "2026 The Krambol developers", as the game's licence says it.
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE KRAMBOL_COPYRIGHT REGEX "^Copyright " LIMIT_COUNT 1)
string(REGEX REPLACE "^Copyright (\\([cC]\\) )?" "" KRAMBOL_COPYRIGHT "${KRAMBOL_COPYRIGHT}")

# Written only when their text changes, so that a build with nothing changed relinks nothing.
set(KRAMBOL_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/krambol.manifest)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/krambol.manifest ${KRAMBOL_MANIFEST} @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/krambol.rc.in
  ${CMAKE_CURRENT_BINARY_DIR}/krambol.rc @ONLY)
target_sources(krambol PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/krambol.rc)
# windres reads neither file by itself as a dependency.
set_property(SOURCE ${CMAKE_CURRENT_BINARY_DIR}/krambol.rc TARGET_DIRECTORY krambol APPEND
  PROPERTY OBJECT_DEPENDS
  ${KRAMBOL_ICO} ${KRAMBOL_MANIFEST})

# What the installer tells of the game (packaging/windows/krambol.nsi reads it).
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/installer.nsh @ONLY CONTENT [[
!define VERSION "@PROJECT_VERSION@"
!define VERSION_QUAD "@KRAMBOL_VERSION_QUAD@"
!define PUBLISHER "@CPACK_PACKAGE_VENDOR@"
!define COPYRIGHT "© @KRAMBOL_COPYRIGHT@"
!define ICON "@KRAMBOL_ICO@"
]])

if(BUILD_TESTING)
  add_test(NAME windows_executable COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:krambol>
    -DWINDRES=${CMAKE_RC_COMPILER} -DOBJDUMP=${CMAKE_OBJDUMP} -DVERSION=${PROJECT_VERSION}
    -DVERSION_QUAD=${KRAMBOL_VERSION_QUAD}
    -P ${PROJECT_SOURCE_DIR}/tests/windows/executable_test.cmake)
endif()

# The game's start-up against a bare window (bench/startup_*.cpp), built as the game is, to
# time under Wine; the other benchmarks need Google Benchmark, which has no Windows build here.
if(NOT KRAMBOL_BENCH)
  add_executable(startup_bare WIN32 ${PROJECT_SOURCE_DIR}/bench/startup_bare.cpp)
  target_link_libraries(startup_bare PRIVATE Qt6::Widgets)
  add_executable(startup_game WIN32 ${PROJECT_SOURCE_DIR}/bench/startup_game.cpp)
  target_link_libraries(startup_game PRIVATE ui)
  foreach(program startup_bare startup_game)
    target_include_directories(${program} PRIVATE ${PROJECT_SOURCE_DIR})
    krambol_target_defaults(${program})
  endforeach()
endif()
