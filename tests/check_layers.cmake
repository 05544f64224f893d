# Layer check: the machine (core, instructions, tape, devices, disasm, panel, asm, state, monitor)
# never includes a header of the front end (src/frontend) or of a shell
# (src/shells); and a shell, the tools and the benchmarks reach the front end
# only through its contract, frontend/front_end.h. Run as
#   cmake -DSOURCE_DIR=<project> -P tests/check_layers.cmake
# and fails with the offending lines.
set(machine_layers core instructions tape devices disasm panel asm state monitor)
set(offences "")
# Adds to offences every include in folder that matches regex, except those of allowed.
function(check_includes folder regex allowed)
  file(GLOB_RECURSE files "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  foreach(f ${files})
    file(STRINGS "${f}" lines REGEX "${regex}")
    if(allowed)
      list(FILTER lines EXCLUDE REGEX "${allowed}")
    endif()
    foreach(line ${lines})
      file(RELATIVE_PATH rel "${SOURCE_DIR}" "${f}")
      string(APPEND offences "  ${rel}: ${line}\n")
    endforeach()
  endforeach()
  set(offences "${offences}" PARENT_SCOPE)
endfunction()
foreach(layer ${machine_layers})
  check_includes(src/${layer} "^[ \t]*#[ \t]*include[ \t]*\"(frontend|shells)/" "")
endforeach()
foreach(user src/shells tools bench)
  check_includes(${user} "^[ \t]*#[ \t]*include[ \t]*\"frontend/" "\"frontend/front_end\\.h\"")
endforeach()
if(offences)
  message(FATAL_ERROR "Includes across the layers:\n${offences}")
endif()
message(STATUS "No machine layer includes the front end or a shell; shells, tools and benchmarks use only frontend/front_end.h.")
