# `cmake --install build --prefix DIR` puts the programs in DIR/bin and their
# manual pages in DIR/share/man/man1; `cpack -G DEB` in the build folder makes
# a Debian package of the same files.
include(GNUInstallDirs)

install(TARGETS vorn vorninfo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/man/VORN.1 ${PROJECT_SOURCE_DIR}/man/vorninfo.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
if(TARGET vorntint)
  install(TARGETS vorntint RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${PROJECT_SOURCE_DIR}/man/VORNTINT.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

set(CPACK_PACKAGE_NAME vorn)
set(CPACK_PACKAGE_VENDOR "VORN")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Disk cataloguer for the terminal")
set(CPACK_PACKAGE_CONTACT "VORN developers <vorn@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6, libgcc-s1, libncursesw6, libtinfo6")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Records diskette images, mounted media and folders, their files and the\n members of their archives in a catalog to browse, annotate and print.")
include(CPack)
