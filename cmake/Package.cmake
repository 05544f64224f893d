# The Debian package (make package): CPack packs what the install rules put
# under /usr, with the dependencies that dpkg-shlibdeps reads off the linked
# shared libraries, the copyright file and a changelog.
set(D328_PACKAGE_CONTACT "D3-28 emulator maintainers <d328-maintainers@example.org>"
    CACHE STRING "The package's maintainer: name <address>")

set(D328_PACKAGE_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/d328)
configure_file(${CMAKE_SOURCE_DIR}/cmake/package/changelog.in ${CMAKE_BINARY_DIR}/package/changelog @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/package/changelog.gz
  COMMAND ${D328_GZIP} -9nkf ${CMAKE_BINARY_DIR}/package/changelog
  DEPENDS ${CMAKE_BINARY_DIR}/package/changelog
  VERBATIM)
add_custom_target(package_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/package/changelog.gz)
install(FILES ${CMAKE_SOURCE_DIR}/cmake/package/copyright ${CMAKE_BINARY_DIR}/package/changelog.gz
        DESTINATION ${D328_PACKAGE_DOC_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME d328)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${D328_PACKAGE_CONTACT})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION otherosfs)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "emulator of the D3-28 desktop computer")
# The synopsis is the summary; this is the extended description below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "An emulator of the D3-28 desktop computer: its decimal floating-point
processor, the front panel with two indicator lines, the cassette tape,
the printer, the 15IE video terminal and the channel devices.
.
d328 shows the machine in a window (the front panel, or the terminal's
screen and keyboard); d328-run runs the same machine without a window,
for scripts; d328-asm assembles programs into tape files.")
include(CPack)
