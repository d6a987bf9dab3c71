# Writes the site's service worker from TEMPLATE into SITE: the list of the site's FILES (comma-separated,
# relative to SITE), each with the SHA-256 of its bytes, and a version that changes whenever any of them do.
# The page's address, './', is index.html.
# Run with cmake -DSITE=… -DFILES=… -DTEMPLATE=… -P.
string(REPLACE "," ";" files "${FILES}")
list(SORT files)
set(digests "")
set(names "")
foreach(file ${files})
  file(SHA256 ${SITE}/${file} digest)
  string(APPEND digests "${file} ${digest}\n")
  string(APPEND names "  ['./${file}', '${digest}'],\n")
  if(file STREQUAL "index.html")
    set(page_digest ${digest})
  endif()
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 DOUBLONIX_SITE_VERSION)
set(DOUBLONIX_SITE_FILES "  ['./', '${page_digest}'],\n${names}")
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
