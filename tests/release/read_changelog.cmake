# What the build makes of the changelog CHANGELOG and its French notes FRENCH for a release of VERSION on
# DATE at TIME: the changelog as released (OUTPUT.changelog) and AppStream's release history
# (OUTPUT.metainfo.xml).
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/changelog.cmake)
doublonix_read_changelog(${CHANGELOG} ${FRENCH} ${VERSION} ${DATE} "${TIME}")
doublonix_write_changelog(${OUTPUT}.changelog)
file(WRITE ${OUTPUT}.metainfo.xml "<component>\n  <releases>\n    ${DOUBLONIX_APPSTREAM_RELEASES}\n  </releases>\n</component>\n")
