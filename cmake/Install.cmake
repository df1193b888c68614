# Installing the game the way desktop games install on Linux, and the Debian package built from it.
include(GNUInstallDirs)

# Debian keeps games' executables in /usr/games.
set(TAVRELLE_INSTALL_BINDIR "games" CACHE STRING "Where the executable is installed, below the prefix")
install(TARGETS tavrelle RUNTIME DESTINATION ${TAVRELLE_INSTALL_BINDIR})

# The menu entry names the executable by its full installed path, which is known only at install time
# (a package installs below another prefix than a plain `cmake --install`).
install(CODE "
  set(TAVRELLE_EXEC \"\${CMAKE_INSTALL_PREFIX}/${TAVRELLE_INSTALL_BINDIR}/tavrelle\")
  configure_file(${PROJECT_SOURCE_DIR}/packaging/tavrelle.desktop.in
                 \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications/tavrelle.desktop\" @ONLY)
  message(STATUS \"Installing: \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications/tavrelle.desktop\")
")
install(FILES ${PROJECT_SOURCE_DIR}/packaging/io.github.tavrelle.Tavrelle.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# Man pages are installed compressed, as man-db and Debian expect.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/tavrelle.6.gz
                   COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/packaging/tavrelle.6 > ${CMAKE_BINARY_DIR}/tavrelle.6.gz
                   DEPENDS ${PROJECT_SOURCE_DIR}/packaging/tavrelle.6)
add_custom_target(tavrelle_man ALL DEPENDS ${CMAKE_BINARY_DIR}/tavrelle.6.gz)
install(FILES ${CMAKE_BINARY_DIR}/tavrelle.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The icon is drawn by our own art code at build time, at every hicolor size.
if(TARGET make_icons)
  set(icon_dir ${CMAKE_BINARY_DIR}/icons)
  add_custom_command(OUTPUT ${icon_dir}/512x512/apps/tavrelle.png
                     # Under the sanitizers, fontconfig's process-lifetime caches are not our leaks.
                     COMMAND ${CMAKE_COMMAND} -E env LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp
                             $<TARGET_FILE:make_icons> ${icon_dir}
                     DEPENDS make_icons
                     COMMENT "Drawing the application icon")
  add_custom_target(tavrelle_icons ALL DEPENDS ${icon_dir}/512x512/apps/tavrelle.png)
  install(DIRECTORY ${icon_dir}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
endif()

set(CPACK_PACKAGE_NAME tavrelle)
set(CPACK_PACKAGE_VERSION 0.1.0)
set(CPACK_PACKAGE_CONTACT "Tavrelle developers <games@tavrelle.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Ludo for two to four players and Klondike solitaire")
set(CPACK_PACKAGE_DESCRIPTION "Ludo on one device for two to four players, or against the computer, and\nKlondike solitaire. All art and sound are made by the game's own code.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Text needs the DejaVu faces; names in other scripts use the other faces; links open through xdg-open.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, fonts-wqy-microhei, fonts-symbola")
include(CPack)
