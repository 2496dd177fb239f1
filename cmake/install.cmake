# Installation: the programs of the data book (cmake/programs.cmake) side by side in a private
# program directory (they hand over to each other by name, looking beside the
# running program, and names as general as `welcome` stay off the PATH), the
# shipped diskette, the launcher and the catalogue tool on the PATH, the
# manual pages; and the Debian package made from the same rules.
include(GNUInstallDirs)

set(DATALITH_PROGRAM_DIR "${CMAKE_INSTALL_LIBEXECDIR}/datalith")
set(DATALITH_DISKETTE_DIR "${CMAKE_INSTALL_DATADIR}/datalith/diskette")
foreach(dir PROGRAM_DIR DISKETTE_DIR)
  if(IS_ABSOLUTE "${DATALITH_${dir}}")
    set(DATALITH_FULL_${dir} "${DATALITH_${dir}}")
  else()
    set(DATALITH_FULL_${dir} "${CMAKE_INSTALL_PREFIX}/${DATALITH_${dir}}")
  endif()
endforeach()

function(datalith_install_rules)
  install(TARGETS ${DATALITH_PROGRAMS} RUNTIME DESTINATION "${DATALITH_PROGRAM_DIR}")
  install(TARGETS datalith datalith-catalog RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
  install(DIRECTORY "${PROJECT_SOURCE_DIR}/diskette/" DESTINATION "${DATALITH_DISKETTE_DIR}"
          FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  install(FILES "${PROJECT_SOURCE_DIR}/docs/man/datalith.1" "${PROJECT_SOURCE_DIR}/docs/man/datalith-catalog.1"
          DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
  # The README with what it links to, in the same places relative to it.
  install(FILES "${PROJECT_SOURCE_DIR}/README.md" DESTINATION "${CMAKE_INSTALL_DOCDIR}")
  install(FILES "${PROJECT_SOURCE_DIR}/docs/data-format.md" "${PROJECT_SOURCE_DIR}/docs/design.md"
                "${PROJECT_SOURCE_DIR}/docs/performance.md" "${PROJECT_SOURCE_DIR}/docs/testing.md"
          DESTINATION "${CMAKE_INSTALL_DOCDIR}/docs")
  install(DIRECTORY "${PROJECT_SOURCE_DIR}/docs/screens" DESTINATION "${CMAKE_INSTALL_DOCDIR}/docs")

  set(CPACK_PACKAGE_NAME "datalith")
  set(CPACK_PACKAGE_VENDOR "datalith")
  set(CPACK_PACKAGE_CONTACT "datalith maintainers <datalith@localhost>")
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "interactive terminal data book for FETs and DYNAVOLT power MOSFETs")
  set(CPACK_PACKAGE_DESCRIPTION
      "Look-up by part number, cross reference, characteristic search and information pages, drawn as on the PC in any terminal of 80 x 25 or more.")
  set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
  set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION "electronics")
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # Loaded by name when the catalogue tool exports or imports SQLite, so the
  # library scan does not see it.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsqlite3-0")
  set(CPACK_STRIP_FILES ON)
  set(CPACK_GENERATOR "DEB")
  include(CPack)
endfunction()
