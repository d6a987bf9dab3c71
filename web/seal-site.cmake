# Writes the site's service worker from TEMPLATE into SITE: the list of the site's FILES (comma-separated,
# relative to SITE), each with the SHA-256 of its bytes, and a version that changes whenever any of them do.
# The page is named by its folder's address, './', alone (its bytes are index.html's): every host serves
# that address, where some redirect index.html to it and others do not serve index.html at all.
# Run with cmake -DSITE=… -DFILES=… -DTEMPLATE=… -P.
cmake_policy(SET CMP0057 NEW) # if(IN_LIST), which a script run with -P has not by default
string(REPLACE "," ";" files "${FILES}")
list(SORT files)
set(digests "")
set(names "")
foreach(file ${files})
  file(SHA256 ${SITE}/${file} digest)
  string(APPEND digests "${file} ${digest}\n")
  if(file STREQUAL "index.html")
    set(page_digest ${digest})
  else()
    string(APPEND names "  ['./${file}', '${digest}'],\n")
  endif()
endforeach()
# A file that an earlier build staged and this one does not (a script since bundled into another, say) is
# taken out, with its compressed copies, so that the staging folder, which the tests serve, holds this
# build's site alone.
file(GLOB_RECURSE present RELATIVE ${SITE} ${SITE}/*)
foreach(file ${present})
  string(REGEX REPLACE "\\.(br|gz)$" "" original "${file}")
  if(NOT original IN_LIST files AND NOT original STREQUAL "sw.js")
    file(REMOVE ${SITE}/${file})
  endif()
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 DOUBLONIX_SITE_VERSION)
set(DOUBLONIX_SITE_FILES "  ['./', '${page_digest}'],\n${names}")
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
