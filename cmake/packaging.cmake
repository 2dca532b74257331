# A Debian package of what `cmake --install` puts in place: `cpack -G DEB` in
# a release build tree. Its dependencies are found from the libraries the
# programs link (dpkg-shlibdeps).
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VENDOR "${TYPEGLASS_DEVELOPERS}")
set(CPACK_PACKAGE_CONTACT "${TYPEGLASS_DEVELOPERS} <${TYPEGLASS_MAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "font browser that shows each font file in its own face")
set(CPACK_PACKAGE_DESCRIPTION "\
Typeglass shows the TrueType and OpenType fonts of any folder, installed or
not, and each face of a font collection: its full name read from the file
itself, whether it is installed, and a sample drawn in that very face. It
installs and uninstalls fonts for the user. Its information window shows a
font's overview, a specimen of sizes, layout features and variation axes,
every character it maps, and the details of its tables. Samples can be kept
side by side, and fonts from any folder gathered into named groups.

Two console programs come with it: typeglass-list prints the fonts of
folders for scripts, and typeglass-info prints what the information window
shows, as text or JSON. typeglass-thumbnailer draws the pictures file
managers show for font files.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY ${PROJECT_NAME})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own translations give the standard buttons of its dialogs in the
# user's language, as the program's own give the rest.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)

# What a Debian package's documentation holds: the copyright in Debian's
# machine-readable form, and NEWS as the changelog of a native package (its
# version has no Debian revision), compressed as Debian compresses it.
set(doc ${PROJECT_BINARY_DIR}/doc)
configure_file(${CMAKE_CURRENT_LIST_DIR}/copyright.in ${doc}/copyright @ONLY)
add_custom_command(OUTPUT ${doc}/changelog.gz
    COMMAND ${CMAKE_COMMAND} -DNEWS=${PROJECT_SOURCE_DIR}/NEWS -DOUTPUT=${doc}/changelog
            -DPACKAGE=${CPACK_PACKAGE_NAME} -DMAINTAINER=${CPACK_PACKAGE_CONTACT}
            -P ${CMAKE_CURRENT_LIST_DIR}/newstochangelog.cmake
    COMMAND gzip -9 -n -f ${doc}/changelog
    DEPENDS ${PROJECT_SOURCE_DIR}/NEWS ${CMAKE_CURRENT_LIST_DIR}/newstochangelog.cmake
            ${CMAKE_CURRENT_LIST_DIR}/news.cmake
    VERBATIM)
add_custom_target(changelog ALL DEPENDS ${doc}/changelog.gz)
install(FILES ${doc}/copyright ${doc}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

include(CPack)
