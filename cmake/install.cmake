# Installation: the programs of the data book (cmake/programs.cmake) side by side in a private
# program directory (they hand over to each other by name, looking beside the
# running program, and names as general as `welcome` stay off the PATH), the
# shipped diskette, the launcher and the catalogue tool on the PATH, the
# manual pages, the shell completions, the documentation with the copyright
# and the change log; and the Debian package made from the same rules.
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
  # The manual pages as tools/manual_page made them, compressed.
  get_property(manual_pages GLOBAL PROPERTY DATALITH_MANUAL_PAGES)
  install(FILES ${manual_pages} DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
  # The README with what it links to, in the same places relative to it.
  install(FILES "${PROJECT_SOURCE_DIR}/README.md" DESTINATION "${CMAKE_INSTALL_DOCDIR}")
  install(FILES "${PROJECT_SOURCE_DIR}/docs/using.md" "${PROJECT_SOURCE_DIR}/docs/data-format.md"
                "${PROJECT_SOURCE_DIR}/docs/design.md" "${PROJECT_SOURCE_DIR}/docs/performance.md"
                "${PROJECT_SOURCE_DIR}/docs/testing.md"
          DESTINATION "${CMAKE_INSTALL_DOCDIR}/docs")
  install(DIRECTORY "${PROJECT_SOURCE_DIR}/docs/screens" "${PROJECT_SOURCE_DIR}/docs/web"
          DESTINATION "${CMAKE_INSTALL_DOCDIR}/docs")

  # The shell completions, where bash-completion and fish look for them.
  install(FILES "${PROJECT_SOURCE_DIR}/completions/datalith.bash"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/bash-completion/completions" RENAME datalith)
  install(FILES "${PROJECT_SOURCE_DIR}/completions/datalith-catalog.bash"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/bash-completion/completions" RENAME datalith-catalog)
  install(FILES "${PROJECT_SOURCE_DIR}/completions/datalith.fish" "${PROJECT_SOURCE_DIR}/completions/datalith-catalog.fish"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d")
  # The licence in the machine-readable form of Debian's copyright file, and
  # the package's change log, compressed as Debian keeps it.
  install(FILES "${PROJECT_SOURCE_DIR}/packaging/copyright" DESTINATION "${CMAKE_INSTALL_DOCDIR}")
  set(changelog "${PROJECT_BINARY_DIR}/packaging/changelog.Debian")
  configure_file("${PROJECT_SOURCE_DIR}/packaging/changelog.in" "${changelog}" @ONLY)
  find_program(GZIP_PROGRAM gzip)
  if(GZIP_PROGRAM)
    add_custom_command(OUTPUT "${changelog}.gz"
      COMMAND ${CMAKE_COMMAND} -DGZIP=${GZIP_PROGRAM} -DINPUT=${changelog} -DOUTPUT=${changelog}.gz
              -P ${PROJECT_SOURCE_DIR}/cmake/compress.cmake
      DEPENDS "${changelog}" ${PROJECT_SOURCE_DIR}/cmake/compress.cmake)
    add_custom_target(changelog ALL DEPENDS "${changelog}.gz")
    install(FILES "${changelog}.gz" DESTINATION "${CMAKE_INSTALL_DOCDIR}")
  else()
    install(FILES "${changelog}" DESTINATION "${CMAKE_INSTALL_DOCDIR}")
  endif()
  install(FILES "${PROJECT_SOURCE_DIR}/packaging/lintian-overrides"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/lintian/overrides" RENAME datalith)

  set(CPACK_PACKAGE_NAME "datalith")
  set(CPACK_PACKAGE_VENDOR "datalith")
  set(CPACK_PACKAGE_CONTACT "datalith maintainers <maintainers@datalith.org>")
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "interactive terminal data book for FETs and DYNAVOLT power MOSFETs")
  set(CPACK_PACKAGE_DESCRIPTION
      "Look-up by part number, cross reference, characteristic search and\ninformation pages, drawn as on the PC in any terminal of 80 x 25 or\nmore, and a tool to check, search, edit, export and import the data.")
  set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
  # The first package of this version: the change log's entry.
  set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
  set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION "electronics")
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_STRIP_FILES ON)
  set(CPACK_GENERATOR "DEB")
  include(CPack)
endfunction()
