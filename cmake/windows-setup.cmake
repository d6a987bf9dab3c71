# What `cpack` makes on Windows: the setup program, a 64-bit NSIS installer, and a portable zip, both from
# the install tree: the program at its top, beside the licences.
set(CPACK_GENERATOR NSIS64 ZIP)
# The files at the top of the setup's folder and of the zip, not under the Debian package's /usr.
unset(CPACK_PACKAGING_INSTALL_PREFIX)
# The file names differ per generator: Doublonix-<version>-setup.exe and Doublonix-<version>-portable.zip.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/windows-package-names.cmake)

# Program Files\Doublonix, a Start-menu folder "Doublonix", and the key under which Windows lists the
# program with its uninstaller.
set(CPACK_PACKAGE_INSTALL_DIRECTORY Doublonix)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Doublonix)
set(CPACK_NSIS_PACKAGE_NAME Doublonix)
set(CPACK_NSIS_DISPLAY_NAME Doublonix)
set(CPACK_NSIS_INSTALLED_ICON_NAME ${DOUBLONIX_PROGRAM_FILE})
set(CPACK_NSIS_MUI_ICON ${DOUBLONIX_WINDOWS_ICON})
set(CPACK_NSIS_MUI_UNIICON ${DOUBLONIX_WINDOWS_ICON})
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
# A 64-bit setup, whose own code runs as 64-bit Windows code like the game's. It keeps no file's time: the
# setup's own page files are written at each packing, and would make each setup program differ.
set(CPACK_NSIS_DEFINES "Unicode true\n  Target amd64-unicode\n  SetDateSave off")

# The shortcuts start the game in the player's own Documents folder, where its score files land: the
# installed program's folder is read-only for players. The folder is read when a shortcut is used, so
# that each player of the machine saves into their own. The second starts the day's challenge.
set(DOUBLONIX_CHALLENGE_LINK "Doublonix - Défi du jour.lnk")
set(DOUBLONIX_SHORTCUTS "$SMPROGRAMS\\\\$STARTMENU_FOLDER")
set(DOUBLONIX_SHORTCUT_TARGET "'$INSTDIR\\\\${DOUBLONIX_PROGRAM_FILE}'")
set(CPACK_NSIS_CREATE_ICONS_EXTRA "
  Push $OUTDIR
  StrCpy $OUTDIR '%USERPROFILE%\\\\Documents'
  CreateShortCut '${DOUBLONIX_SHORTCUTS}\\\\Doublonix.lnk' ${DOUBLONIX_SHORTCUT_TARGET}
  CreateShortCut '${DOUBLONIX_SHORTCUTS}\\\\${DOUBLONIX_CHALLENGE_LINK}' ${DOUBLONIX_SHORTCUT_TARGET} --defi
  Pop $OUTDIR")
set(CPACK_NSIS_DELETE_ICONS_EXTRA "
  Delete '$SMPROGRAMS\\\\$MUI_TEMP\\\\Doublonix.lnk'
  Delete '$SMPROGRAMS\\\\$MUI_TEMP\\\\${DOUBLONIX_CHALLENGE_LINK}'")
