# Writes the site's service worker from TEMPLATE into SITE: the list of the site's FILES (comma-separated,
# relative to SITE), each with the SHA-256 of its bytes, and a version that changes whenever any of them do.
# The page is named by its folder's address, './', alone (its bytes are index.html's): every host serves
# that address, where some redirect index.html to it and others do not serve index.html at all.
# Run with cmake -DSITE=… -DFILES=… -DTEMPLATE=… -P.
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
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 DOUBLONIX_SITE_VERSION)
set(DOUBLONIX_SITE_FILES "  ['./', '${page_digest}'],\n${names}")
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
