# A Debian package of what `cmake --install` puts in place: `cpack -G DEB` in
# a release build tree. Its dependencies are found from the libraries the
# programs link (dpkg-shlibdeps).
set(CPACK_PACKAGE_NAME typeglass)
set(CPACK_PACKAGE_VENDOR "Typeglass developers")
set(CPACK_PACKAGE_CONTACT "Typeglass developers <typeglass@example.org>" CACHE STRING
    "The package's maintainer, name and mail address")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "font browser that shows each font file in its own face")
set(CPACK_PACKAGE_DESCRIPTION "\
Typeglass shows every TrueType font file of a folder: its full name read from
the file itself, whether it is installed, and a sample drawn in that very
face, installed or not. It installs and uninstalls fonts for the user, shows
everything a font file says about itself, keeps samples side by side and
gathers fonts into named groups.

typeglass-list prints the same catalogue for scripts.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY typeglass)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
