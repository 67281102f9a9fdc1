# What `cmake --install` puts under the prefix (on Windows see below): the program, its help file, its menu entry,
# its AppStream metadata, its icons and its manual page. One application id names the
# desktop entry, the metadata and the icon.
include(GNUInstallDirs)
set(TARNWICK_APP_ID org.tarnwick.tarnwick)
set(desktop ${PROJECT_SOURCE_DIR}/resources/desktop)

if(TARGET tarnwick AND WIN32)
  # On Windows the program's folder is all there is: the program, its help file beside it, and
  # the licences of the program and of the fonts it carries.
  install(TARGETS tarnwick RUNTIME DESTINATION .)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/help/Tarnwick.hlp DESTINATION .)
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/font/LICENSE.liberation DESTINATION .
          RENAME LICENSE-fonts.txt)
elseif(TARGET tarnwick)
  # Every icon the art generator draws, icon-<size>.png, at its size.
  file(GLOB icons ${desktop}/icons/icon-*.png)
  list(TRANSFORM icons REPLACE ".*icon-([0-9]+)\\.png$" "\\1" OUTPUT_VARIABLE icon_sizes)
  list(TRANSFORM icon_sizes REPLACE "(.+)" "${CMAKE_INSTALL_DATADIR}/icons/hicolor/\\1x\\1/apps"
       OUTPUT_VARIABLE icon_dirs)
  # The folders the install makes are noted first, for uninstall.cmake (in the build folder),
  # which removes what the install put in place and then those folders once they are empty.
  set(dirs ${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_DATADIR}/tarnwick
      ${CMAKE_INSTALL_DATADIR}/applications ${CMAKE_INSTALL_DATADIR}/metainfo ${icon_dirs}
      ${CMAKE_INSTALL_MANDIR}/man6)
  install(CODE "set(tarnwick_dirs \"${dirs}\")
set(tarnwick_record \"${PROJECT_BINARY_DIR}/install_made_dirs.txt\")")
  install(SCRIPT ${PROJECT_SOURCE_DIR}/cmake/InstallMadeDirs.cmake)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/Uninstall.cmake.in ${PROJECT_BINARY_DIR}/uninstall.cmake
                 @ONLY)

  install(TARGETS tarnwick RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # The help viewer looks beside the program first, then in <prefix>/share/tarnwick.
  install(FILES ${PROJECT_SOURCE_DIR}/resources/help/Tarnwick.hlp
          DESTINATION ${CMAKE_INSTALL_DATADIR}/tarnwick)
  install(FILES ${desktop}/${TARNWICK_APP_ID}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${desktop}/${TARNWICK_APP_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  foreach(size ${icon_sizes})
    install(FILES ${desktop}/icons/icon-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${TARNWICK_APP_ID}.png)
  endforeach()
  install(FILES ${PROJECT_SOURCE_DIR}/docs/tarnwick.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endif()
