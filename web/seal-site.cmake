# Writes the site's service worker from TEMPLATE into SITE: the list of the site's FILES (comma-separated,
# relative to SITE), and a version that changes whenever any of their bytes do.
# Run with cmake -DSITE=… -DFILES=… -DTEMPLATE=… -P.
string(REPLACE "," ";" files "${FILES}")
list(SORT files)
set(digests "")
set(names "")
foreach(file ${files})
  file(SHA256 ${SITE}/${file} digest)
  string(APPEND digests "${file} ${digest}\n")
  string(APPEND names "  './${file}',\n")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 DOUBLONIX_SITE_VERSION)
set(DOUBLONIX_SITE_FILES "  './',\n${names}")
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
