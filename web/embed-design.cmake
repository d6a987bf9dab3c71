# Writes the page OUTPUT from TEMPLATE with what the build wrote into the folder PARTS: the window design
# (design.json) in its data block, the page's head (head.html: its title and what a link's preview shows),
# the panel's first frame (panel.html), the style sheet (style.css) and play's script (main.js), each with
# its SHA-256 in base64 (style.css.sha256, main.js.sha256); the icons are named DOUBLONIX_ICON, the phone's
# at DOUBLONIX_TOUCH_ICON_SIZE.
# Run with cmake -DPARTS=… -DTEMPLATE=… -DOUTPUT=… -DDOUBLONIX_ICON=… -DDOUBLONIX_TOUCH_ICON_SIZE=… -P.
file(READ ${PARTS}/design.json DOUBLONIX_DESIGN_JSON)
string(STRIP "${DOUBLONIX_DESIGN_JSON}" DOUBLONIX_DESIGN_JSON)
# A "</" in a text would end the data block early: the design has none, and must keep it so.
string(FIND "${DOUBLONIX_DESIGN_JSON}" "</" closing)
if(NOT closing EQUAL -1)
  message(FATAL_ERROR "The window design holds \"</\", which would end the page's data block")
endif()
file(READ ${PARTS}/head.html DOUBLONIX_PAGE_HEAD)
string(STRIP "${DOUBLONIX_PAGE_HEAD}" DOUBLONIX_PAGE_HEAD)
file(READ ${PARTS}/panel.html DOUBLONIX_PANEL)
string(STRIP "${DOUBLONIX_PANEL}" DOUBLONIX_PANEL)
# The style sheet stands in the page byte for byte as its digest was taken.
file(READ ${PARTS}/style.css DOUBLONIX_STYLE)
string(FIND "${DOUBLONIX_STYLE}" "</" closing)
if(NOT closing EQUAL -1)
  message(FATAL_ERROR "The style sheet holds \"</\", which would end the page's style element")
endif()
file(READ ${PARTS}/style.css.sha256 DOUBLONIX_STYLE_SHA256)
# So does the script. In a script element, "</script" would end it early and "<!--" would change how the
# rest is read; the bundler writes neither of its own, and the page's sources must not either.
file(READ ${PARTS}/main.js DOUBLONIX_SCRIPT)
string(TOLOWER "${DOUBLONIX_SCRIPT}" script)
foreach(sequence "</script" "<!--")
  string(FIND "${script}" "${sequence}" found)
  if(NOT found EQUAL -1)
    message(FATAL_ERROR "Play's script holds \"${sequence}\", which the page's script element cannot hold")
  endif()
endforeach()
file(READ ${PARTS}/main.js.sha256 DOUBLONIX_SCRIPT_SHA256)
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
