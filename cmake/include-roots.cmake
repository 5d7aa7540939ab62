# SPDX-FileCopyrightText: 2026 The Krambol developers
# SPDX-License-Identifier: MIT
# Each library's own include root, so that the compiler keeps the floors apart: a target sees
# `folder/header.h` only for the libraries it links (PUBLIC roots pass on with the link), and a
# header a library keeps for itself (PRIVATE_HEADERS) only inside that library. The roots are
# folders of links in the build tree, one per header, as the folders share the repository's
# root.
#
#   krambol_include_root(target [PRIVATE_HEADERS header.h ...])
#
# The target's folder must be named after it. A header added later gets its link at the next
# build (the folder's headers are looked at again then).
function(krambol_include_root target)
  cmake_parse_arguments(ARG "" "" "PRIVATE_HEADERS" ${ARGN})
  set(public ${CMAKE_BINARY_DIR}/include/${target})
  file(REMOVE_RECURSE ${public})
  file(MAKE_DIRECTORY ${public}/${target})
  file(GLOB headers RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(header ${headers})
    if(NOT header IN_LIST ARG_PRIVATE_HEADERS)
      file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${header} ${public}/${target}/${header}
        SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${target} PUBLIC ${public})
  if(ARG_PRIVATE_HEADERS)
    set(private ${CMAKE_BINARY_DIR}/include-private/${target})
    file(REMOVE_RECURSE ${private})
    file(MAKE_DIRECTORY ${private})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${private}/${target} SYMBOLIC)
    target_include_directories(${target} PRIVATE ${private})
  endif()
endfunction()
