# Builds a Debian package of the program with `cpack` in the build directory.

# Debian wants the licence as the package's copyright file.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/vantrel
        RENAME copyright)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vantrel)
set(CPACK_PACKAGE_VENDOR "The Vantrel developers")
set(CPACK_PACKAGE_CONTACT "The Vantrel developers <vantrel@users.noreply.github.com>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "explorer for the 15-hole triangular peg-jumping puzzle")
# Kept to lines under 80 columns, as the control file shows them as they are.
set(CPACK_PACKAGE_DESCRIPTION [=[
Vantrel searches the 15-hole triangular peg-jumping puzzle in two ways, each
in a window of its own: a sequential search that steps an odometer of move
slots through every sequence of jumps, and a random search that keeps only
plays that are new up to a rotation of the triangle. Each window counts the
plays found by pegs left, lists them, stops and restarts its search, and
replays any play move by move.]=])
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# dpkg-shlibdeps finds the Qt 6 libraries the program links to. The SVG plugins are
# loaded at run time, not linked, so they are named here: without them QIcon cannot
# draw the SVG window icon.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS libqt6svg6)
# Qt's own translations of the texts it draws, read at run time beside the program's own,
# which are built in.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)

include(CPack)
