# Run by cpack between staging the files and packing them: every staged file and folder takes the release's
# time, which the .deb's archives, the zip and the setup program record for each file, in place of the time
# it was built or installed.
execute_process(COMMAND find ${CPACK_TEMPORARY_DIRECTORY} -exec touch --no-dereference
                        --date=@${CPACK_DOUBLONIX_SOURCE_DATE_EPOCH} {} +
                COMMAND_ERROR_IS_FATAL ANY)
