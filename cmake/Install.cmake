# What `cmake --install` puts under the prefix: the program and its help file.
include(GNUInstallDirs)
if(TARGET tarnwick)
  install(TARGETS tarnwick RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # The help viewer looks beside the program first, then in <prefix>/share/tarnwick.
  install(FILES resources/help/Tarnwick.hlp DESTINATION ${CMAKE_INSTALL_DATADIR}/tarnwick)
endif()
