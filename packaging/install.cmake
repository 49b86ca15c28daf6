# Installing and packaging: the program under bin/, a desktop entry and an icon so a desktop
# menu can start it, the manual page, and the README (with the manual, the deliberate behaviours and
# the file's form it links to) and the copyright file under share/doc/. `cpack -G DEB` in the build directory
# (or `make package`) turns the same rules into a Debian package.
include(GNUInstallDirs)

install(TARGETS spline RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/spline.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/spline.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${CMAKE_CURRENT_LIST_DIR}/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/spline)
# The README's links to the manual, the deliberate behaviours and the file's form lead there.
install(FILES ${PROJECT_SOURCE_DIR}/docs/MANUAL.md ${PROJECT_SOURCE_DIR}/docs/BEHAVIOURS.md
        ${PROJECT_SOURCE_DIR}/docs/FILE_FORMAT.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/spline/docs)

# The manual page, compressed as Debian keeps them where gzip is at hand (man reads both).
find_program(GZIP_PROGRAM gzip)
if(GZIP_PROGRAM)
  set(SPLINE_MAN_PAGE ${PROJECT_BINARY_DIR}/spline.1.gz)
  add_custom_command(OUTPUT ${SPLINE_MAN_PAGE}
    COMMAND ${GZIP_PROGRAM} -9 -n -c ${CMAKE_CURRENT_LIST_DIR}/spline.1 > ${SPLINE_MAN_PAGE}
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/spline.1)
else()
  set(SPLINE_MAN_PAGE ${CMAKE_CURRENT_LIST_DIR}/spline.1)
endif()
add_custom_target(man_page ALL DEPENDS ${SPLINE_MAN_PAGE})
install(FILES ${SPLINE_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_PACKAGE_NAME spline)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Spline developers <spline@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Draw a Hermite curve through control points and probe a triangle's barycentric coordinates")
set(CPACK_PACKAGE_DESCRIPTION
    "A small interactive OpenGL program for drawing plane curves and probing a triangle with the mouse.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
# The shared libraries the program links (OpenGL, GLU, freeglut, the C and C++ runtimes) are
# read off the binary by dpkg-shlibdeps, so the package names exactly what it needs.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Without a GPU driver of its own a machine draws through Mesa's software renderer.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)
