# SPDX-License-Identifier: MIT
# Install rules of every target, in one place; cmake/Package.cmake turns the same rules into a Debian package.
#
#   bin/                      dimen-host, dimen-cli
#   lib/dimen/                the plug-in, its HTML template, the host libraries and their modules (private: no
#                             soname users outside this package, so they stay out of the linker's search path),
#                             dimen-cli-draw
#   share/dimen/i18n/         the compiled message catalogues
#   share/dimen/samples/      the sample image
#   share/applications/, share/icons/hicolor/, share/man/man1/, share/bash-completion/completions/,
#   share/doc/dimen/          desktop entry, icons, man pages, completion, the user's manual, the copyright file
#
# The build tree keeps its own layout (bin/, lib/, lib/i18n) and its build RPATH; only installed files get the
# RPATHs below, which are relative, so an installed tree runs from any prefix without environment variables.
include(GNUInstallDirs)
include(${PROJECT_SOURCE_DIR}/packaging/ManPages.cmake)

# Not GNUInstallDirs' multiarch libdir: dimen-host looks for the plug-in at ../lib/dimen beside itself.
set(DIMEN_INSTALL_PRIVATE_DIR lib/dimen)
set(DIMEN_INSTALL_DATA_DIR ${CMAKE_INSTALL_DATAROOTDIR}/dimen)

set_target_properties(dimen-host dimen-cli PROPERTIES INSTALL_RPATH "$ORIGIN/../${DIMEN_INSTALL_PRIVATE_DIR}")
# What lies in the private folder finds its neighbours there.
set_target_properties(dimen i18n i18n_widgets dimen_settings ImageLib ImageLibDialogs dimen-cli-draw
                      PROPERTIES INSTALL_RPATH "$ORIGIN")

install(TARGETS dimen-host dimen-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# dimen-cli runs it for print and render, from the private folder (cli/CMakeLists.txt).
install(TARGETS dimen-cli-draw RUNTIME DESTINATION ${DIMEN_INSTALL_PRIVATE_DIR})
# The plug-in is opened with dlopen and never linked against: no namelink, no development files.
install(TARGETS dimen i18n i18n_widgets dimen_settings ImageLib ImageLibDialogs LIBRARY DESTINATION ${DIMEN_INSTALL_PRIVATE_DIR} NAMELINK_SKIP)

# The HTML export reads its template from the plug-in's own folder.
if(EXISTS ${PROJECT_SOURCE_DIR}/plugin/files/dimen.htm)
  install(FILES ${PROJECT_SOURCE_DIR}/plugin/files/dimen.htm DESTINATION ${DIMEN_INSTALL_PRIVATE_DIR})
endif()

# lrelease writes the catalogues at build time; libi18n.so finds them at ../../share/dimen/i18n.
install(DIRECTORY ${CMAKE_BINARY_DIR}/lib/i18n/ DESTINATION ${DIMEN_INSTALL_DATA_DIR}/i18n FILES_MATCHING PATTERN "*.qm")

install(FILES ${PROJECT_SOURCE_DIR}/samples/particles.png DESTINATION ${DIMEN_INSTALL_DATA_DIR}/samples)

install(FILES ${PROJECT_SOURCE_DIR}/packaging/dimen.desktop DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
# The measurement files' type, which the desktop entry names.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/dimen-measurement.xml DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/mime/packages)
foreach(size 16 48 256)
  install(FILES ${PROJECT_SOURCE_DIR}/plugin/resources/images/frame-icon-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps RENAME dimen.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/packaging/dimen-cli.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/bash-completion/completions RENAME dimen-cli)
install(FILES ${DIMEN_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

install(FILES ${PROJECT_SOURCE_DIR}/docs/manual.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/images DESTINATION ${CMAKE_INSTALL_DOCDIR} FILES_MATCHING PATTERN "*.png")
# Debian looks for the licence of a package's files in its doc folder, in the machine-readable form.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

include(${CMAKE_CURRENT_LIST_DIR}/Package.cmake)
