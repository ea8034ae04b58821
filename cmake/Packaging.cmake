# Installation and the Debian package.
#
#   cmake --install <build>   bin/kivo; share/man/man1/kivo.1.gz; README.md,
#                             copyright and changelog.gz under share/doc/kivo;
#                             the bash and zsh completion
#   cpack (scripts/package)   kivo_<version>_<arch>.deb, its dependencies
#                             found by dpkg-shlibdeps from the binary
#
# The maintainer and homepage are cache variables, so that a distributor sets
# their own (-DKIVO_MAINTAINER=..., -DKIVO_HOMEPAGE=...).
include(GNUInstallDirs)

set(KIVO_MAINTAINER_NAME "KIVO developers" CACHE STRING "Package maintainer's name")
set(KIVO_MAINTAINER_EMAIL "maintainers@kivo.example.org" CACHE STRING
    "Package maintainer's e-mail address")
set(KIVO_HOMEPAGE "https://kivo.example.org/" CACHE STRING "Project homepage")

configure_file(${CMAKE_SOURCE_DIR}/docs/kivo.1.in ${CMAKE_BINARY_DIR}/docs/kivo.1 @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/docs/changelog ${CMAKE_BINARY_DIR}/docs/changelog @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/docs/copyright ${CMAKE_BINARY_DIR}/docs/copyright @ONLY)

# Debian compresses manual pages and changelogs with gzip -9n (no name, no
# time stamp, so the bytes are the same on every build).
find_program(GZIP_EXECUTABLE gzip REQUIRED)
foreach(doc kivo.1 changelog)
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/docs/${doc}.gz
    COMMAND ${GZIP_EXECUTABLE} -9n -c ${CMAKE_BINARY_DIR}/docs/${doc} > ${CMAKE_BINARY_DIR}/docs/${doc}.gz
    DEPENDS ${CMAKE_BINARY_DIR}/docs/${doc}
    VERBATIM)
endforeach()
add_custom_target(kivo_docs ALL DEPENDS ${CMAKE_BINARY_DIR}/docs/kivo.1.gz
                                        ${CMAKE_BINARY_DIR}/docs/changelog.gz)

install(TARGETS kivo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_BINARY_DIR}/docs/kivo.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_BINARY_DIR}/docs/copyright
              ${CMAKE_BINARY_DIR}/docs/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_SOURCE_DIR}/completions/kivo.bash
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME kivo)
install(FILES ${CMAKE_SOURCE_DIR}/completions/_kivo
        DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kivo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "KIVO")
set(CPACK_PACKAGE_CONTACT "${KIVO_MAINTAINER_NAME} <${KIVO_MAINTAINER_EMAIL}>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KIVO_MAINTAINER_NAME} <${KIVO_MAINTAINER_EMAIL}>")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${KIVO_HOMEPAGE}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Morse-code (CW) practice in the terminal")
# Lines of at most 72 columns: dpkg shows each after one space.
set(CPACK_PACKAGE_DESCRIPTION
    "KIVO sends text as Morse code at a chosen speed, spacing and tone,
with optional simulated band conditions, echo and head-copy practice
and an instant word recognition drill. From the command line it turns
whole books into tagged, numbered audio files (WAV, FLAC, Ogg Vorbis,
Opus, MP3) with a playlist, without a sound device.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
