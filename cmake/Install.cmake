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
  install(TARGETS tarnwick RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # The help viewer looks beside the program first, then in <prefix>/share/tarnwick.
  install(FILES ${PROJECT_SOURCE_DIR}/resources/help/Tarnwick.hlp
          DESTINATION ${CMAKE_INSTALL_DATADIR}/tarnwick)
  install(FILES ${desktop}/${TARNWICK_APP_ID}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${desktop}/${TARNWICK_APP_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  # Every icon the art generator draws, icon-<size>.png, at its size.
  file(GLOB icons ${desktop}/icons/icon-*.png)
  foreach(icon ${icons})
    string(REGEX REPLACE ".*icon-([0-9]+)\\.png$" "\\1" size "${icon}")
    install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${TARNWICK_APP_ID}.png)
  endforeach()
  install(FILES ${PROJECT_SOURCE_DIR}/docs/tarnwick.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endif()
