# SPDX-FileCopyrightText: 2026 The Krambol developers
# SPDX-License-Identifier: MIT
#
# The options of the Qt for Windows that scripts/windows builds (cmake -C this file), which
# names Qt's cache after this file and the toolchain file: a change here builds Qt again.
# The modules the game uses (Core, Gui, Widgets, Test) and the windows and offscreen platforms.
# dynamicgl is off since the windows platform fails to compile with it and opengl off; direct2d
# and directwrite3 are off since the platform would link a font database that is not built;
# tabletevent is off since Debian's source lacks its third-party part. The libraries Qt bundles
# are used in place of any MinGW copy, so that exactly Qt's DLLs need to be shipped.
set(CMAKE_BUILD_TYPE Release CACHE STRING "")
set(BUILD_SHARED_LIBS ON CACHE BOOL "")
set(QT_BUILD_EXAMPLES OFF CACHE BOOL "")
set(QT_BUILD_TESTS OFF CACHE BOOL "")
set(QT_QMAKE_TARGET_MKSPEC win32-g++ CACHE STRING "")
foreach(feature dbus opengl dynamicgl vulkan sql network printsupport concurrent xml tabletevent
    direct2d directwrite3 icu zstd system_zlib system_png system_jpeg system_freetype
    system_harfbuzz system_pcre2 system_doubleconversion)
  set(FEATURE_${feature} OFF CACHE BOOL "")
endforeach()
