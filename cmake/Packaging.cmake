# Installation and the Debian package.
#
#   cmake --install <build>   bin/kivo, share/man/man1/kivo.1 and the README
#                             under share/doc/kivo
#   cpack (scripts/package)   kivo_<version>_<arch>.deb, its dependencies
#                             found by dpkg-shlibdeps from the binary
include(GNUInstallDirs)

configure_file(${CMAKE_SOURCE_DIR}/docs/kivo.1.in ${CMAKE_BINARY_DIR}/docs/kivo.1 @ONLY)

install(TARGETS kivo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_BINARY_DIR}/docs/kivo.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kivo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "KIVO")
set(CPACK_PACKAGE_CONTACT "KIVO maintainers <kivo@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Morse-code (CW) practice in the terminal")
set(CPACK_PACKAGE_DESCRIPTION
    "KIVO sends text as Morse code at a chosen speed, spacing and tone, with optional
simulated band conditions, echo and head-copy practice and an instant word
recognition drill, and turns whole books into numbered audio files from the
command line (kivo export), without a sound device.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
