# SPDX-FileCopyrightText: 2026 The Krambol developers
# SPDX-License-Identifier: MIT
#
# The Windows program: a window of its own without a console, and the game's icon in the
# executable, where Explorer and the Start menu take it from. scripts/windows packages it.
set_target_properties(krambol PROPERTIES WIN32_EXECUTABLE ON)
enable_language(RC)

find_program(KRAMBOL_CONVERT convert REQUIRED) # ImageMagick
set(KRAMBOL_ICO ${CMAKE_CURRENT_BINARY_DIR}/krambol.ico)
add_custom_command(OUTPUT ${KRAMBOL_ICO}
  COMMAND ${KRAMBOL_CONVERT} ${PROJECT_SOURCE_DIR}/data/krambol.png
    -define icon:auto-resize=64,48,32,16 ${KRAMBOL_ICO}
  DEPENDS ${PROJECT_SOURCE_DIR}/data/krambol.png VERBATIM)
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/krambol_icon.rc "1 ICON \"${KRAMBOL_ICO}\"\n")
add_custom_target(krambol_ico DEPENDS ${KRAMBOL_ICO})
add_dependencies(krambol krambol_ico)
target_sources(krambol PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/krambol_icon.rc)
