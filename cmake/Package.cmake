# SPDX-License-Identifier: MIT
# A Debian package from the install rules of cmake/Install.cmake:  cpack -G DEB  (in the build folder)
# The run-time dependencies come from dpkg-shlibdeps (package dpkg-dev) on the installed programs and libraries;
# the Qt platform plug-ins and the fonts come in through the Qt libraries' own dependencies.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dimen)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "dimen developers")
set(CPACK_PACKAGE_CONTACT "dimen developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "measure objects in microscope images")
# The long description under the summary line, in lines short enough for package listings.
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A measurement window for microscope images and a command line on the same\n"
    "code. It finds the objects of an image (particles, fibres, cells) by a gray\n"
    "window, measures their areas and perimeters, the distances between their\n"
    "centres, the angles of a polyline through them and the common tangents of\n"
    "two objects, in micrometres when the image is calibrated, and keeps the\n"
    "results in measurement files, exported pictures and printed pages.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The installed programs carry no debug information; the build tree keeps it.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "dimen developers")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own dialogs in the user's language.
# The Python module dimen (in usr/lib/python3.X/dist-packages) runs in Debian's Python with numpy.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, python3, python3-numpy")
# The host libraries in usr/lib/dimen need no entry: CPack lets dpkg-shlibdeps resolve $ORIGIN inside the package.

include(CPack)
