# Fails when a file of one layer includes a layer it may not use, so a wrong include stops the build
# before anything compiles.
#   cmake -DROOT=<source dir> -DLAYER=<name> -DALLOWED=<layers, '|'-separated> -DSDL=ON|OFF
#         -DFILES=<files, '|'-separated> [-DSTAMP=<file>]
#         -P check_layer_includes.cmake
# A layer is a top-level directory, except that engine/sdl is the layer "engine_sdl" and each
# sub-directory of ludo/ is a layer of its own ("ludo_board" for ludo/board; the files at the top of
# ludo/ are the layer "ludo"). A quoted include
# is looked up next to the including file first and then from the source root, as the compiler does;
# <SDL...> is allowed only when SDL=ON.

cmake_minimum_required(VERSION 3.22)

function(layer_of path out)
  if(path MATCHES "^engine/sdl/")
    set(${out} engine_sdl PARENT_SCOPE)
  elseif(path MATCHES "^ludo/([^/]+)/")
    set(${out} ludo_${CMAKE_MATCH_1} PARENT_SCOPE)
  elseif(path MATCHES "^([^/]+)/")
    set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

string(REPLACE "|" ";" ALLOWED "${ALLOWED}")
string(REPLACE "|" ";" FILES "${FILES}")
get_filename_component(root_real "${ROOT}" REALPATH)

set(errors "")
foreach(file IN LISTS FILES)
  get_filename_component(dir "${file}" DIRECTORY)
  file(RELATIVE_PATH shown "${ROOT}" "${file}")
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS lines)
    if(line MATCHES "include[ \t]*\"([^\"]+)\"")
      set(inc "${CMAKE_MATCH_1}")
      if(EXISTS "${dir}/${inc}")
        get_filename_component(target "${dir}/${inc}" REALPATH)
      elseif(EXISTS "${ROOT}/${inc}")
        get_filename_component(target "${ROOT}/${inc}" REALPATH)
      else()
        # Not one of ours (or not written yet): judge it by its path from the root.
        set(target "${ROOT}/${inc}")
      endif()
      file(RELATIVE_PATH rel "${root_real}" "${target}")
      if(rel MATCHES "^\\.\\./")
        continue()
      endif()
      layer_of("${rel}" layer)
      if(layer STREQUAL "")
        continue()
      endif()
      list(FIND ALLOWED "${layer}" at)
      if(at EQUAL -1)
        string(APPEND errors "${shown}: layer ${LAYER} may not include ${rel} (layer ${layer})\n")
      endif()
    elseif(line MATCHES "include[ \t]*<(SDL[^>]*)>" AND NOT SDL)
      string(APPEND errors "${shown}: layer ${LAYER} may not include <${CMAKE_MATCH_1}> (only engine_sdl and app use SDL)\n")
    endif()
  endforeach()
endforeach()

if(errors)
  # Printed as it is, one line per include, so that each names its file.
  message("${errors}")
  message(FATAL_ERROR "the ${LAYER} layer includes what lies beside or above it")
endif()
if(STAMP)
  file(TOUCH "${STAMP}")
endif()
