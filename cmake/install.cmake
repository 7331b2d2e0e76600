# SPDX-License-Identifier: GPL-2.0-or-later
# Where `cmake --install` and the Debian package (debian/) put traccia, by the GNU and
# freedesktop.org conventions. Included after the targets, so that it installs the display
# modules built.
include(GNUInstallDirs)

include(cmake/changelog_version.cmake)
set(TRACCIA_DEBIAN_CHANGELOG ${PROJECT_SOURCE_DIR}/debian/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${TRACCIA_DEBIAN_CHANGELOG})
traccia_check_changelog(${TRACCIA_DEBIAN_CHANGELOG} ${PROJECT_VERSION})

install(TARGETS traccia RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The program looks for its display modules here, relative to its own folder.
get_property(TRACCIA_PRESENTER_MODULES GLOBAL PROPERTY TRACCIA_PRESENTER_MODULES)
foreach(module ${TRACCIA_PRESENTER_MODULES})
  install(TARGETS ${module} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/traccia)
endforeach()

# Debian's man and documentation files are compressed with gzip -9n (no name, no time stamp).
function(traccia_gzip source output)
  add_custom_command(OUTPUT ${output}
    COMMAND sh -c "gzip -9n < \"$0\" > \"$1\"" ${source} ${output}
    DEPENDS ${source} VERBATIM)
endfunction()
set(TRACCIA_GZIPPED ${CMAKE_BINARY_DIR}/gzipped)
file(MAKE_DIRECTORY ${TRACCIA_GZIPPED})
traccia_gzip(${PROJECT_SOURCE_DIR}/docs/traccia.1 ${TRACCIA_GZIPPED}/traccia.1.gz)
traccia_gzip(${TRACCIA_DEBIAN_CHANGELOG} ${TRACCIA_GZIPPED}/changelog.Debian.gz)
add_custom_target(traccia_gzipped ALL DEPENDS ${TRACCIA_GZIPPED}/traccia.1.gz ${TRACCIA_GZIPPED}/changelog.Debian.gz)

install(FILES ${TRACCIA_GZIPPED}/traccia.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES data/traccia.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES data/icons/traccia-${size}.png RENAME traccia.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES data/completion/traccia DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
# zsh looks in vendor-completions for Debian's packages, and in site-functions under /usr/local.
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  set(TRACCIA_ZSH_COMPLETIONS ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)
else()
  set(TRACCIA_ZSH_COMPLETIONS ${CMAKE_INSTALL_DATADIR}/zsh/site-functions)
endif()
install(FILES data/completion/_traccia DESTINATION ${TRACCIA_ZSH_COMPLETIONS})
install(FILES data/completion/traccia.fish DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d)
install(FILES debian/copyright ${TRACCIA_GZIPPED}/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

if(TRACCIA_TESTS AND TRACCIA_E2E_TESTS)
  add_subdirectory(tests/install)
endif()
