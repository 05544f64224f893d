# Finds the instruction handlers that may wait for the page and writes their
# list (waiting_handlers.h) into OUT. The page is linked once with the wait
# analysis switched on (its report names every function that may suspend the
# stack, through whatever it calls); the handlers of the op namespace among
# them are the list. The functions the quiet stretch calls besides the
# handlers must not be among them, or the stretch could not run them.
#   cmake -DCXX=em++ -DOBJECTS=a.o|b.o -DFLAGS_FILE=flags.txt -DWORK=dir -DOUT=file.cpp -P waiting_handlers.cmake
# (FLAGS_FILE: the page's link flags, one a line)
string(REPLACE "|" ";" objects "${OBJECTS}")
file(STRINGS "${FLAGS_FILE}" flags)
file(MAKE_DIRECTORY "${WORK}")
# The optimizer writes the report from all its threads at once, and their
# lines then run into each other, losing names; on one thread the report is
# whole.
set(ENV{BINARYEN_CORES} 1)
execute_process(COMMAND "${CXX}" ${flags} -sASYNCIFY_ADVISE=1 ${objects} -o "${WORK}/d328.js"
                OUTPUT_VARIABLE report ERROR_VARIABLE errors RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "The wait analysis link failed:\n${errors}")
endif()
# The report comes on either stream, depending on the linker's version.
string(APPEND report "${errors}")
file(WRITE "${WORK}/report.txt" "${report}")
# A handler missing from the list would run where it cannot wait, so a report
# whose lines ran into each other stops the build: every "[asyncify]" must
# begin a line, and every "can change the state" end a line that begins so.
string(REGEX MATCHALL "\\[asyncify\\]" marks "${report}")
string(REGEX MATCHALL "\n\\[asyncify\\]" lineMarks "\n${report}")
string(REGEX MATCHALL "can change the state" changes "${report}")
string(REGEX MATCHALL "\n\\[asyncify\\] [^\n]* can change the state" lineChanges "\n${report}")
list(LENGTH marks markCount)
list(LENGTH lineMarks lineMarkCount)
list(LENGTH changes changeCount)
list(LENGTH lineChanges lineChangeCount)
if(NOT markCount EQUAL lineMarkCount OR NOT changeCount EQUAL lineChangeCount)
  message(FATAL_ERROR "The wait analysis report is garbled (${WORK}/report.txt); its lines ran into each other")
endif()

# Report lines read "[asyncify] op::name\28Machine&\29 can change the state ...".
string(REGEX MATCHALL "\\[asyncify\\] op::[A-Za-z0-9_]+\\\\28Machine&\\\\29 can change" lines "${report}")
set(names)
foreach(line ${lines})
  string(REGEX REPLACE "^\\[asyncify\\] (op::[A-Za-z0-9_]+).*" "\\1" name "${line}")
  list(APPEND names "${name}")
endforeach()
list(REMOVE_DUPLICATES names)
list(SORT names)
list(LENGTH names count)
if(count EQUAL 0)
  message(FATAL_ERROR "The wait analysis found no waiting handler: its report changed form?\n${report}")
endif()
foreach(stretchCall takeDeviceInterrupts countDownShownLines)
  if(report MATCHES "\\] [A-Za-z_:]*${stretchCall}[^\n]* can change the state")
    message(FATAL_ERROR "${stretchCall} may wait for the page; the quiet stretch cannot call it")
  endif()
endforeach()

list(JOIN names ",\n    " body)
math(EXPR total "${count} + 1")
file(WRITE "${OUT}.new" "// Written by the build (src/shells/web/waiting_handlers.cmake): the handlers\n"
  "// that may wait for the page, as the wait analysis of its link found them.\n"
  "#include \"instructions/handlers.h\"\n#include \"waiting_handlers.h\"\n\n"
  "const Handler kWaitingHandlers[] = {\n    nullptr,\n    ${body}};\n"
  "const size_t kWaitingHandlerCount = ${total};\n")
file(COPY_FILE "${OUT}.new" "${OUT}" ONLY_IF_DIFFERENT)
