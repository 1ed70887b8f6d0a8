# Installation: the programs in bin/, their support files in share/tessera (found from the
# programs as ../share/tessera), desktop entries, icons and manual pages where the desktop
# and man look for them; `cpack -G DEB` packs the same tree.
install(TARGETS tessera ravel asn2xsd tessera-export RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES data/desktop/tessera.desktop data/desktop/ravel.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/icons/tessera.svg data/icons/ravel.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES data/man/tessera.1 data/man/ravel.1 data/man/asn2xsd.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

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
