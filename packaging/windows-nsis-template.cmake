# CPack's NSIS script, made to install for the current user only, without administrator rights:
# CMake's own template asks for them, writes the uninstaller's entry under HKLM and puts the
# shortcuts in every user's Start menu when the user is an administrator. The copy written here,
# found by CPack through CMAKE_MODULE_PATH, asks for none, keeps everything under HKCU and the
# user's own Start menu, and installs into the folder of CPACK_NSIS_INSTALL_ROOT.
set(template "${CMAKE_ROOT}/Modules/Internal/CPack/NSIS.template.in")
if(NOT EXISTS "${template}")
    message(FATAL_ERROR "CMake's NSIS template is not at ${template}")
endif()
file(READ "${template}" nsis)
function(per_user from to)
    string(FIND "${nsis}" "${from}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "CMake's NSIS template has no \"${from}\" to make per-user")
    endif()
    string(REPLACE "${from}" "${to}" nsis "${nsis}")
    set(nsis "${nsis}" PARENT_SCOPE)
endfunction()
per_user("RequestExecutionLevel admin" "RequestExecutionLevel user")
per_user("SetShellVarContext all" "SetShellVarContext current")
per_user("StrCpy $SV_ALLUSERS \"AllUsers\"" "StrCpy $SV_ALLUSERS \"JustMe\"")
per_user("StrCpy $INSTDIR \"$DOCUMENTS\\" "StrCpy $INSTDIR \"@CPACK_NSIS_INSTALL_ROOT@\\")
per_user("HKLM \"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall"
         "HKCU \"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall")
# A 64-bit installer for a 64-bit program (Debian's NSIS has the amd64 stubs): it needs no 32-bit
# layer, on Windows as under Debian's wine64.
# After its first line, a comment that starts with a byte order mark.
string(FIND "${nsis}" "\n" first_line_end)
math(EXPR first_line_end "${first_line_end} + 1")
string(SUBSTRING "${nsis}" 0 ${first_line_end} first_line)
string(SUBSTRING "${nsis}" ${first_line_end} -1 rest)
set(nsis "${first_line}Target amd64-unicode\n${rest}")
file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/nsis/NSIS.template.in" "${nsis}")
list(PREPEND CMAKE_MODULE_PATH "${CMAKE_CURRENT_BINARY_DIR}/nsis")
