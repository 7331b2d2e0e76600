# SPDX-License-Identifier: GPL-2.0-or-later
# `make deb`: the Debian package traccia_VERSION-RELEASE_ARCH.deb, built by CPack from the install rules.
set(TRACCIA_MAINTAINER "traccia developers <dev@traccia.invalid>" CACHE STRING "The package's Maintainer field")
set(TRACCIA_DEBIAN_RELEASE 1)

# The package's version is the changelog's newest entry: a new version needs an entry there.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/debian/changelog)
file(STRINGS ${PROJECT_SOURCE_DIR}/data/debian/changelog TRACCIA_CHANGELOG_TOP LIMIT_COUNT 1)
string(REGEX MATCH "^traccia \\(([^)]*)\\)" TRACCIA_CHANGELOG_TOP "${TRACCIA_CHANGELOG_TOP}")
set(TRACCIA_PACKAGE_VERSION ${PROJECT_VERSION}-${TRACCIA_DEBIAN_RELEASE})
if(NOT CMAKE_MATCH_1 STREQUAL TRACCIA_PACKAGE_VERSION)
  message(FATAL_ERROR "The newest entry of data/debian/changelog is '${CMAKE_MATCH_1}', "
                      "but the package is ${TRACCIA_PACKAGE_VERSION}: add an entry for it")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME traccia)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${TRACCIA_DEBIAN_RELEASE})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${TRACCIA_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The Depends line comes from the libraries that the program and its modules link.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "interactive plotter of functions y = f(w), Italian dialogue")
set(CPACK_PACKAGE_DESCRIPTION
"traccia plots one or two functions of w, typed as expressions with the four
operations, powers and thirteen named functions (sin, sqrt, ln, fact and
others), over a domain that you choose. Its dialogue is in Italian, as in the
DOS program it brings back; the plot is a 640x480 sixteen-colour picture with
axes, grid and scale labels, and a crosshair moved along the curve with the
arrow keys shows the values under it.

It runs in a terminal (with the plot drawn in the terminal's own pictures
where the terminal shows them) or in a window of its own. Headless commands
evaluate expressions, sample them and write plots as PNG files, and replay
scripted key sessions.")
include(CPack)
