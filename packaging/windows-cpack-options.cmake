# Read by CPack for each generator: the installer is named brisaven-<version>-win64-setup.exe,
# the zip of the same files brisaven-<version>-win64.zip.
if(CPACK_GENERATOR STREQUAL "NSIS")
    set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}-setup")
endif()
