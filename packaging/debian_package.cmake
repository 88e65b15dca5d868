# `cpack -G DEB` in the build folder packs everything `cmake --install` puts under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME trazel)
set(CPACK_PACKAGE_VENDOR "El equipo de Trazel")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# Debian wants the long description in lines of less than 80 columns; CPack indents each one.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Trazel turns a plotted curve in a raster picture of a chart into numeric"
  "(x, y) points: mark the two reference corners of the plot frame, click one"
  "point of the curve and type the values the frame spans. Trazel follows the"
  "pixels of the curve's colour from left to right and saves the points it"
  "finds as a text file."
  "The window program trazel speaks Spanish; trazel-trace does the same job"
  "from the command line.")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "El equipo de Trazel <trazel@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://example.org/trazel")
# dpkg-shlibdeps finds the libraries the programs link. Beside them the menu icon needs the icon
# theme, the windows' captions fit their boxes only in DejaVu Sans Condensed, and the OCR engine
# that reads the axes (trazel-trace --axes auto) needs its English data.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "hicolor-icon-theme, fonts-dejavu-extra, tesseract-ocr-eng")
# Qt's own dialog texts in the user's language; without them they are in English.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")

include(CPack)
