# What `cmake --install` (and `make install`) puts under the prefix:
#   bin/                       d328, d328-run, d328-asm
#   share/d328/bmp/            the window's pictures (bmp/2x/: for high-density screens)
#   share/doc/d328/            README, the guides, the examples' sources and tapes
#   share/man/man1/            the manual pages
#   share/applications/, share/icons/hicolor/, share/metainfo/   the menu entry
# (the pictures and the icons are installed by art/, where they are drawn)

install(TARGETS d328-run d328-asm RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${D328_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(D328_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/d328)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${D328_DOC_DIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/ DESTINATION ${D328_DOC_DIR}/docs
        FILES_MATCHING PATTERN "*.md" PATTERN "*.png" PATTERN "man" EXCLUDE)
install(FILES ${D328_EXAMPLE_SOURCES} ${D328_EXAMPLE_TAPES} DESTINATION ${D328_DOC_DIR}/examples)

if(TARGET d328)
  install(TARGETS d328 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${CMAKE_SOURCE_DIR}/cmake/package/d328.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/package/d328.metainfo.xml.in ${CMAKE_BINARY_DIR}/package/d328.metainfo.xml
                 @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/package/d328.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()
