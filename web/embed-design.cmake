# Writes the page OUTPUT from TEMPLATE with the window design DESIGN (JSON) in its data block and the icons
# named DOUBLONIX_ICON, the phone's at DOUBLONIX_TOUCH_ICON_SIZE.
# Run with cmake -DDESIGN=… -DTEMPLATE=… -DOUTPUT=… -DDOUBLONIX_ICON=… -DDOUBLONIX_TOUCH_ICON_SIZE=… -P.
file(READ ${DESIGN} DOUBLONIX_DESIGN_JSON)
string(STRIP "${DOUBLONIX_DESIGN_JSON}" DOUBLONIX_DESIGN_JSON)
# A "</" in a text would end the data block early: the design has none, and must keep it so.
string(FIND "${DOUBLONIX_DESIGN_JSON}" "</" closing)
if(NOT closing EQUAL -1)
  message(FATAL_ERROR "The window design holds \"</\", which would end the page's data block")
endif()
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
