# Layer check: the folders of src/ form a stack. Each folder may include
# headers of its own folder and of the folders its row of the table names, all
# of them lower in the table; nothing else. Plain-data state headers
# (*_state.h, the parts of Machine) are leaves: every folder may include them,
# and they include only standard headers and headers of their own folder.
# Run as
#   cmake -DSOURCE_DIR=<project> -P tests/check_layers.cmake
# It prints the include graph between folders and fails on an include the
# table does not allow, on a folder the table does not know, and on a cycle.
# Beyond the table, the shells, the tools and the benchmarks reach the front
# end only through its contract, frontend/front_end.h.
#
# The table (docs/architecture.md draws the same), lowest folder first:
cmake_policy(SET CMP0057 NEW)

set(layer_table
  "core:"
  "devices/channel: core"
  "devices/terminal: core devices/channel"
  "devices/wav: core devices/channel"
  "devices: core devices/channel devices/terminal devices/wav"
  "tape: core"
  "instructions: core devices/channel devices/terminal devices/wav devices tape"
  "panel: core devices/channel devices/terminal devices/wav devices tape instructions"
  "disasm: core devices tape instructions"
  "asm: core devices/terminal tape instructions disasm"
  "state: core tape"
  "monitor: core devices/channel devices/terminal devices/wav devices tape instructions disasm asm"
  "frontend: core devices/channel devices/terminal devices/wav devices tape instructions panel disasm asm state monitor"
  "shells/fltk: core frontend"
  "shells/web: core frontend"
  "shells/web-asm: core asm")

set(problems "")
set(folders "")
foreach(row ${layer_table})
  string(REGEX MATCH "^([^:]+):(.*)$" _ "${row}")
  set(folder "${CMAKE_MATCH_1}")
  string(STRIP "${CMAKE_MATCH_2}" below)
  separate_arguments(below UNIX_COMMAND "${below}")
  foreach(b ${below})
    if(NOT b IN_LIST folders)
      string(APPEND problems "  the table lets ${folder} include ${b}, which is not below it\n")
    endif()
  endforeach()
  list(APPEND folders "${folder}")
  set(allowed_${folder} ${below})
endforeach()

# The folder a path under src/ belongs to: the longest folder of the table
# that holds it ("" for none).
function(folder_of path out)
  set(best "")
  foreach(f ${folders})
    string(LENGTH "${f}" n)
    string(LENGTH "${best}" bn)
    if(path MATCHES "^${f}/" AND n GREATER bn)
      set(best "${f}")
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

set(src "${SOURCE_DIR}/src")
file(GLOB_RECURSE files RELATIVE "${src}" "${src}/*.h" "${src}/*.cpp")
list(SORT files)
set(edges "")
foreach(rel ${files})
  folder_of("${rel}" from)
  if(from STREQUAL "")
    string(APPEND problems "  src/${rel} lies in a folder the table does not know\n")
    continue()
  endif()
  get_filename_component(dir "${rel}" DIRECTORY)
  get_filename_component(name "${rel}" NAME)
  file(STRINGS "${src}/${rel}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" inc "${line}")
    # Paths are written from src/; a bare name is a header beside the file.
    if(EXISTS "${src}/${inc}")
      set(target "${inc}")
    elseif(EXISTS "${src}/${dir}/${inc}")
      set(target "${dir}/${inc}")
    else()
      continue()  # generated or outside src/
    endif()
    folder_of("${target}" to)
    get_filename_component(target_name "${target}" NAME)
    if(name MATCHES "_state\\.h$" AND NOT to STREQUAL from)
      string(APPEND problems "  src/${rel}: the state header includes ${inc} from another folder\n")
    endif()
    if(to STREQUAL from OR target_name MATCHES "_state\\.h$")
      continue()
    endif()
    list(APPEND edges "${from}>${to}")
    if(NOT to IN_LIST allowed_${from})
      string(APPEND problems "  src/${rel}: ${line}  (${from} may not include ${to})\n")
    endif()
  endforeach()
endforeach()

# The graph between folders, with the number of includes on each arrow.
set(graph "")
foreach(f ${folders})
  set(arrows "")
  foreach(t ${folders})
    set(edge_list ${edges})
    list(FILTER edge_list INCLUDE REGEX "^${f}>${t}$")
    list(LENGTH edge_list n)
    if(n GREATER 0)
      list(APPEND arrows "${t} (${n})")
      list(APPEND out_${f} "${t}")
    endif()
  endforeach()
  list(JOIN arrows ", " arrows)
  if(arrows STREQUAL "")
    set(arrows "-")
  endif()
  string(APPEND graph "  ${f} -> ${arrows}\n")
endforeach()
message(STATUS "Includes between folders (lowest first):\n${graph}")

# Cycles: take away, again and again, the folders whose includes all lead to
# folders already taken away; what cannot be taken away lies on a cycle.
set(left ${folders})
set(progress TRUE)
while(progress)
  set(progress FALSE)
  foreach(f ${left})
    set(open FALSE)
    foreach(t ${out_${f}})
      if(t IN_LIST left)
        set(open TRUE)
      endif()
    endforeach()
    if(NOT open)
      list(REMOVE_ITEM left "${f}")
      set(progress TRUE)
    endif()
  endforeach()
endwhile()
if(left)
  list(JOIN left ", " left)
  string(APPEND problems "  a cycle runs through the folders ${left}\n")
endif()

# The front end's contract: outside src/frontend, only front_end.h.
foreach(user src/shells tools bench)
  file(GLOB_RECURSE files "${SOURCE_DIR}/${user}/*.h" "${SOURCE_DIR}/${user}/*.cpp")
  foreach(f ${files})
    file(STRINGS "${f}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"frontend/")
    list(FILTER lines EXCLUDE REGEX "\"frontend/front_end\\.h\"")
    foreach(line ${lines})
      file(RELATIVE_PATH rel "${SOURCE_DIR}" "${f}")
      string(APPEND problems "  ${rel}: ${line}  (only frontend/front_end.h)\n")
    endforeach()
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "The folders break the stack:\n${problems}")
endif()
message(STATUS "Every include follows the stack; no cycle between folders.")
