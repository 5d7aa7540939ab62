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

# Hardening for everything built with this file, Qt included (scripts/windows names Qt's
# cache after this file, so a change here builds Qt again). The stack protector and the checked
# string functions come with GCC's libssp-0.dll, which is then shipped. Address space layout
# randomisation over the whole 64-bit space and no execution of data are ld's defaults, named
# so that they stay. -fcf-protection is left out: Windows enforces no indirect-branch marks and
# this ld cannot mark an image compatible with shadow stacks, so it would only add bytes;
# Windows' programs probe their stack by themselves, so -fstack-clash-protection adds nothing.
set(KRAMBOL_MINGW_FLAGS "-fstack-protector-strong -D_FORTIFY_SOURCE=2")
# The build's folders stay out of the binaries (some of Qt's messages name their source file),
# so that a build elsewhere gives the same bytes.
string(APPEND KRAMBOL_MINGW_FLAGS
  " -ffile-prefix-map=${CMAKE_SOURCE_DIR}=. -ffile-prefix-map=${CMAKE_BINARY_DIR}=.")
set(CMAKE_C_FLAGS_INIT ${KRAMBOL_MINGW_FLAGS})
set(CMAKE_CXX_FLAGS_INIT ${KRAMBOL_MINGW_FLAGS})
# No time stamp in the image header, so that a build gives the same bytes on every day.
set(KRAMBOL_MINGW_LINK_FLAGS "-Wl,--dynamicbase,--nxcompat,--high-entropy-va,--no-insert-timestamp")
set(CMAKE_EXE_LINKER_FLAGS_INIT ${KRAMBOL_MINGW_LINK_FLAGS})
set(CMAKE_SHARED_LINKER_FLAGS_INIT ${KRAMBOL_MINGW_LINK_FLAGS})
set(CMAKE_MODULE_LINKER_FLAGS_INIT ${KRAMBOL_MINGW_LINK_FLAGS})
