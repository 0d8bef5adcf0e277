# The Debian package: `cpack -G DEB` in a configured build folder (scripts/package.sh does it all).
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VENDOR "The VELMORA developers")
set(CPACK_PACKAGE_CONTACT "The VELMORA developers <developers@velmora.org>")
set(CPACK_PACKAGE_VERSION ${VELMORA_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "prepare and run track-and-field meets, cross-country and road races")
set(CPACK_PACKAGE_DESCRIPTION
"VELMORA is the desk of a meet's officials, on one computer or on several that
share a meet: meet set-up, teams, athletes, relays and entries, seeding into
heats and lanes, heat sheets and meet programs, results typed in or read from
photo-finish and field-measuring systems, places, qualifiers, records, team
scores, results reports, award labels, interchange files and live results
pages.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY velmora)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://velmora.org/)
# The libraries the program links come from the binary itself.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Printing to a file and the report fonts need a font; the keyring is optional.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
