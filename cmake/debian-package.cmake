# SPDX-FileCopyrightText: 2026 The Krambol developers
# SPDX-License-Identifier: MIT
#
# The Debian package (make package, or cpack -G DEB in the build folder): what the install
# rules put under /usr, the binary stripped, krambol_<version>_<arch>.deb. dpkg-shlibdeps reads
# the libraries' packages from the binary; the rest of what the game needs at run time it
# cannot see.
set(CPACK_PACKAGE_NAME krambol)
set(CPACK_PACKAGE_VENDOR "The Krambol developers")
set(CPACK_PACKAGE_CONTACT "The Krambol developers <krambol@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Battleship against the computer, in Russian")
set(CPACK_STRIP_FILES ON)
# What every install holds, and the Debian-only files (data/CMakeLists.txt).
set(CPACK_INSTALL_CMAKE_PROJECTS
  "${CMAKE_BINARY_DIR};krambol;ALL;/" "${CMAKE_BINARY_DIR};krambol;debian;/")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Liberation fits the window's captions (DejaVu Sans clips several); DejaVu is the sans-serif
# of Qt's own dialogs, which fontconfig would give Liberation Mono without it. The translations
# give those dialogs their Russian texts, the Wayland plugin runs the game natively on a Wayland
# session.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "fonts-liberation, fonts-dejavu-core, qt6-translations-l10n, qt6-wayland")
# Below the summary line, which CPack puts first.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "\
Krambol (Крамбол) is the game of Battleship (Морской бой) for one player
against the computer, in one window with a Russian interface. Place ten ships
by hand or at random, then shoot at the computer's field until one side has
sunk the other's whole fleet. The computer finishes every ship it has hit
before it searches again, and its second strategy learns where the player
likes to put ships.")

include(CPack)
