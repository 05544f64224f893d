# Finds FLTK 1.3 through its fltk-config script rather than its CMake package:
# Debian's CMake files of FLTK insist on the fluid program, which a build of
# this emulator does not need. Sets FLTK_CONFIG_FOUND, FLTK_CONFIG_CXXFLAGS
# and FLTK_CONFIG_LIBS (with OpenGL and image support).
find_program(FLTK_CONFIG_EXECUTABLE NAMES fltk-config)
set(FLTK_CONFIG_FOUND FALSE)
if(FLTK_CONFIG_EXECUTABLE)
  execute_process(COMMAND ${FLTK_CONFIG_EXECUTABLE} --use-gl --use-images --cxxflags
                  OUTPUT_VARIABLE _fltk_cxxflags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE _fltk_rc1)
  execute_process(COMMAND ${FLTK_CONFIG_EXECUTABLE} --use-gl --use-images --ldflags
                  OUTPUT_VARIABLE _fltk_ldflags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE _fltk_rc2)
  if(_fltk_rc1 EQUAL 0 AND _fltk_rc2 EQUAL 0)
    separate_arguments(FLTK_CONFIG_CXXFLAGS UNIX_COMMAND "${_fltk_cxxflags}")
    separate_arguments(FLTK_CONFIG_LIBS UNIX_COMMAND "${_fltk_ldflags}")
    set(FLTK_CONFIG_FOUND TRUE)
  endif()
endif()
