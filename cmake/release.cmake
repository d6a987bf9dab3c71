# The release that a build makes: its version is the project's, its date the time that
# tools/source-date-epoch prints (a checkout's latest commit, a source tarball's own record of it). Every
# date that the build writes comes from that time, so that two builds of one commit write the same bytes on
# any day: the changelog's latest entry, the AppStream release history, the manual pages.
execute_process(COMMAND ${PROJECT_SOURCE_DIR}/tools/source-date-epoch
  OUTPUT_VARIABLE DOUBLONIX_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
if(NOT DOUBLONIX_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
  message(FATAL_ERROR "SOURCE_DATE_EPOCH is \"${DOUBLONIX_SOURCE_DATE_EPOCH}\", not a count of seconds")
endif()
# string(TIMESTAMP) reads the time from there.
set(ENV{SOURCE_DATE_EPOCH} ${DOUBLONIX_SOURCE_DATE_EPOCH})
string(TIMESTAMP DOUBLONIX_RELEASE_DATE "%Y-%m-%d" UTC)
string(TIMESTAMP DOUBLONIX_RELEASE_TIME "%a, %d %b %Y %H:%M:%S +0000" UTC)
string(TIMESTAMP DOUBLONIX_RELEASE_MONTH_EN "%B %Y" UTC)
string(TIMESTAMP month "%m" UTC)
math(EXPR month "${month} - 1")
set(french_months janvier février mars avril mai juin juillet août septembre octobre novembre décembre)
list(GET french_months ${month} french_month)
string(TIMESTAMP year "%Y" UTC)
set(DOUBLONIX_RELEASE_MONTH_FR "${french_month} ${year}")

set(DOUBLONIX_CHANGELOG ${PROJECT_SOURCE_DIR}/doc/changelog)
set(DOUBLONIX_CHANGELOG_FRENCH ${PROJECT_SOURCE_DIR}/doc/changelog.fr)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${DOUBLONIX_CHANGELOG} ${DOUBLONIX_CHANGELOG_FRENCH})
include(${CMAKE_CURRENT_LIST_DIR}/changelog.cmake)
doublonix_read_changelog(${DOUBLONIX_CHANGELOG} ${DOUBLONIX_CHANGELOG_FRENCH} ${PROJECT_VERSION} ${DOUBLONIX_RELEASE_DATE}
                         "${DOUBLONIX_RELEASE_TIME}")
