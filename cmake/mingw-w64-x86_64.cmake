# SPDX-FileCopyrightText: 2026 The Krambol developers
# SPDX-License-Identifier: MIT
#
# Cross-compiling for 64-bit Windows with Debian's MinGW-w64. The -posix compilers give
# std::thread and friends over winpthreads, which Qt needs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KRAMBOL_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KRAMBOL_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KRAMBOL_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${KRAMBOL_MINGW_TRIPLE}-windres)

# Libraries, headers and packages come from the MinGW root and from the Qt built for Windows
# (KRAMBOL_WINDOWS_QT, its install prefix); programs run on the build machine from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${KRAMBOL_MINGW_TRIPLE} ${KRAMBOL_WINDOWS_QT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
