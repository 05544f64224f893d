# The layer check itself: small trees under WORK_DIR, each run through
# tests/check_layers.cmake, which must pass the sound ones and fail the others
# with the reason. Run as
#   cmake -DSOURCE_DIR=<project> -DWORK_DIR=<scratch folder> -P tests/check_layers_test.cmake
cmake_policy(SET CMP0057 NEW)
set(failures "")
file(REMOVE_RECURSE "${WORK_DIR}")

# put(<tree> <path> <content>): one file of a tree under WORK_DIR/<tree>/src.
function(put tree path content)
  file(WRITE "${WORK_DIR}/${tree}/src/${path}" "${content}\n")
endfunction()

# expect(<name> PASS|FAIL <text the output must hold>)
function(expect name outcome text)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${WORK_DIR}/${name} -P ${SOURCE_DIR}/tests/check_layers.cmake
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(all "${out}${err}")
  if(outcome STREQUAL "PASS" AND NOT rc EQUAL 0)
    string(APPEND failures "${name}: the check failed a sound tree:\n${all}\n")
  elseif(outcome STREQUAL "FAIL" AND rc EQUAL 0)
    string(APPEND failures "${name}: the check passed a tree that breaks the stack:\n${all}\n")
  endif()
  string(FIND "${all}" "${text}" at)
  if(at EQUAL -1)
    string(APPEND failures "${name}: the output lacks \"${text}\":\n${all}\n")
  endif()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

set(machine "#include \"panel/panel_state.h\"")
put(sound core/machine.h "${machine}")
put(sound panel/panel_state.h "#include <cstdint>")
put(sound panel/keys.cpp "#include \"core/machine.h\"\n#include \"keys.h\"\n#include <vector>")
put(sound panel/keys.h "struct Machine;")
expect(sound PASS "panel -> core (1)")

put(upward core/machine.h "${machine}")
put(upward panel/panel_state.h "")
put(upward panel/keys.h "struct Machine;")
put(upward core/reset.cpp "#include \"core/machine.h\"\n#include \"panel/keys.h\"")
expect(upward FAIL "src/core/reset.cpp: #include \"panel/keys.h\"  (core may not include panel)")

put(state_header_reaching_up core/machine.h "${machine}")
put(state_header_reaching_up panel/panel_state.h "#include \"core/machine.h\"")
expect(state_header_reaching_up FAIL "src/panel/panel_state.h: the state header includes core/machine.h")

put(unknown_folder core/machine.h "")
put(unknown_folder gadgets/gadget.h "#include \"core/machine.h\"")
expect(unknown_folder FAIL "src/gadgets/gadget.h lies in a folder the table does not know")

file(REMOVE_RECURSE "${WORK_DIR}")
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
message(STATUS "The layer check passes the sound tree and fails each broken one.")
