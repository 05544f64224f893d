# Manual pages d328(1), d328-run(1) and d328-asm(1), made at build time by
# help2man from each program's --help and --version, with the sections of
# docs/man/<program>.h2m; compressed as Debian ships them.
set(D328_HELP2MAN "" CACHE FILEPATH "help2man, which makes the manual pages")
if(NOT D328_HELP2MAN)
  find_program(D328_HELP2MAN_FOUND help2man)
  set(D328_HELP2MAN ${D328_HELP2MAN_FOUND})
endif()
if(NOT D328_HELP2MAN OR NOT EXISTS "${D328_HELP2MAN}")
  message(FATAL_ERROR "help2man not found: install the Debian package help2man "
                      "(scripts/install-deps.sh does); it makes the manual pages")
endif()
find_program(D328_GZIP gzip REQUIRED)

set(D328_MAN_PAGES)
# d328_man_page(TARGET "one-line description")
function(d328_man_page program description)
  set(include ${CMAKE_SOURCE_DIR}/docs/man/${program}.h2m)
  set(page ${CMAKE_BINARY_DIR}/man/${program}.1)
  add_custom_command(OUTPUT ${page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND ${D328_HELP2MAN} --no-info --section=1 --name=${description} --include=${include}
            --output=${page} $<TARGET_FILE:${program}>
    COMMAND ${D328_GZIP} -9nf ${page}
    DEPENDS ${program} ${include}
    COMMENT "Writing the manual page ${program}(1)"
    VERBATIM)
  set(D328_MAN_PAGES ${D328_MAN_PAGES} ${page}.gz PARENT_SCOPE)
endfunction()

d328_man_page(d328-run "run the D3-28 emulator without a window")
d328_man_page(d328-asm "assemble D3-28 programs into tape files")
if(TARGET d328)
  d328_man_page(d328 "emulator of the D3-28 desktop computer")
endif()
add_custom_target(manpages ALL DEPENDS ${D328_MAN_PAGES})
