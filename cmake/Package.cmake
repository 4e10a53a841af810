# `cpack -G DEB` in a build tree: one Debian package with both programs, their
# manual pages, the examples in the data directory and qotmake's shell
# completion. qotview looks for quote files in the data directory it was
# built with, so the package installs under the same prefix as the build:
# configure with -DCMAKE_INSTALL_PREFIX=/usr for a package of the usual kind.
set(CPACK_PACKAGE_NAME qotview)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "show a random quote in a box on the text screen")
set(CPACK_PACKAGE_DESCRIPTION
    "qotview shows one quote, picked at random from a quote file, in a double-line box on an 80x25 text screen drawn on the terminal; a key or a mouse click dismisses it. qotmake builds quote files from plain text, checks, dumps and previews them.")
set(CPACK_PACKAGE_CONTACT "qotview maintainers <qotview@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The shared libraries the programs link (libc, libstdc++ for qotmake,
# ncursesw) become the Depends field.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
