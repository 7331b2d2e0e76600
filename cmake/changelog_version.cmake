# SPDX-License-Identifier: GPL-2.0-or-later
# The Debian package's version is the newest entry of debian/changelog, which must be of the
# project's version (any Debian revision): a new version needs an entry there, or CMake refuses
# to configure. Also a script, for its test:
#   cmake -DCHANGELOG=FILE -DVERSION=X.Y.Z -P cmake/changelog_version.cmake
function(traccia_check_changelog changelog version)
  file(STRINGS ${changelog} top LIMIT_COUNT 1)
  string(REGEX MATCH "^traccia \\(([^)]*)\\)" top "${top}")
  set(entry "${CMAKE_MATCH_1}")  # the next MATCHES resets CMAKE_MATCH_1
  string(REPLACE "." "\\." pattern ${version})
  if(NOT entry MATCHES "^${pattern}-[0-9]+$")
    message(FATAL_ERROR "The newest entry of debian/changelog is '${entry}', "
                        "not of version ${version}: add an entry for it")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  traccia_check_changelog(${CHANGELOG} ${VERSION})
endif()
