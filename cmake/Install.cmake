# Installation: the programs in bin/, their support files in share/tessera (found from the
# programs as ../share/tessera), desktop entries, icons and manual pages where the desktop
# and man look for them; `cpack -G DEB` packs the same tree.
# Every program of apps/ (a tool added there is installed with the others) and its manual
# page from data/man.
file(GLOB program_folders LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/apps/*)
foreach(folder IN LISTS program_folders)
  if(IS_DIRECTORY ${folder})
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "EXECUTABLE")
        install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
      endif()
    endforeach()
  endif()
endforeach()
file(GLOB manual_pages ${CMAKE_SOURCE_DIR}/data/man/*.1)
foreach(page IN LISTS manual_pages)
  get_filename_component(program ${page} NAME_WE)
  if(TARGET ${program})
    install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endif()
endforeach()
install(FILES data/desktop/tessera.desktop data/desktop/ravel.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/icons/tessera.svg data/icons/ravel.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_PACKAGE_NAME tessera)
set(CPACK_PACKAGE_VENDOR "Tessera developers")
set(CPACK_PACKAGE_CONTACT "Tessera developers <tessera@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "ITS data registry editor (Tessera) and tag-file converter (Ravel)")
set(CPACK_PACKAGE_DESCRIPTION
    "Tessera browses and edits the entries of an IEEE 1489 data registry file and converts their ASN.1 to XML Schema; Ravel renders a registry tag file as ASN.1, simple XML or database records.")
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so the library scan cannot see it: the registry files are SQLite.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite")
include(CPack)
