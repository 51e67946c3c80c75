# Install rules of the Windows build made on Linux: beside bin/brisaven.exe, the DLLs it loads
# (Qt, libharu, zlib, the MinGW runtime), the Qt plugins it loads, the sheet's DejaVu fonts, and
# under licenses/ the licence of every one of them.
#
# Qt's own deployment (qt_generate_deploy_app_script) runs windeployqt, a Windows program that
# Debian's Qt does not have; the DLLs are instead read from the import tables by MinGW's objdump
# (cmake/windows-runtime-dlls.cmake), so that no list of DLLs is kept by hand.

set(BRISAVEN_DEJAVU_DIR "/usr/share/fonts/truetype/dejavu" CACHE PATH
    "Where the DejaVu fonts that ship with the Windows build are read (Debian's fonts-dejavu-core)")
set(brisaven_dejavu_fonts DejaVuSans.ttf DejaVuSans-Bold.ttf DejaVuSerif-Bold.ttf)

# The plugins Brisaven loads: the windows platform, the JPEG reader (its pictures; PNG is
# in QtGui) and Windows' own style, which the application style draws over.
set(brisaven_plugin_files "")
foreach(plugin Qt6::QWindowsIntegrationPlugin Qt6::QJpegPlugin Qt6::QWindowsVistaStylePlugin)
    if(NOT TARGET ${plugin})
        message(FATAL_ERROR "Qt for Windows lacks ${plugin}")
    endif()
    get_target_property(type ${plugin} QT_PLUGIN_TYPE)
    install(FILES "$<TARGET_FILE:${plugin}>" DESTINATION "${CMAKE_INSTALL_BINDIR}/${type}")
    list(APPEND brisaven_plugin_files "$<TARGET_FILE:${plugin}>")
endforeach()

# Where the DLLs are looked for: Qt's and libharu's prefixes, the MinGW runtime, then the roots
# the toolchain file searches (the MinGW sysroot, with zlib, among them).
execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -print-file-name=libstdc++-6.dll
                OUTPUT_VARIABLE brisaven_libstdcxx OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(brisaven_mingw_runtime "${brisaven_libstdcxx}" DIRECTORY)
get_filename_component(brisaven_hpdf_prefix "${HPDF_LIBRARY}" DIRECTORY)
get_filename_component(brisaven_hpdf_prefix "${brisaven_hpdf_prefix}" DIRECTORY)
set(brisaven_dll_dirs
    "$<TARGET_FILE_DIR:Qt6::Core>" "${brisaven_hpdf_prefix}/bin" "${brisaven_mingw_runtime}")
foreach(root IN LISTS CMAKE_FIND_ROOT_PATH)
    list(APPEND brisaven_dll_dirs "${root}/lib" "${root}/bin")
endforeach()
if(NOT CMAKE_OBJDUMP)
    set(CMAKE_OBJDUMP x86_64-w64-mingw32-objdump)
endif()

install(CODE "
    cmake_policy(VERSION 3.25)
    include(\"${CMAKE_CURRENT_LIST_DIR}/windows-runtime-dlls.cmake\")
    windows_runtime_dlls(dlls OBJDUMP \"${CMAKE_OBJDUMP}\"
        FILES \"$<TARGET_FILE:brisaven>\" ${brisaven_plugin_files}
        DIRECTORIES ${brisaven_dll_dirs})
    file(INSTALL \${dlls} DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
")

# The sheet's Unicode fonts, where PdfFonts looks for them on Windows.
list(TRANSFORM brisaven_dejavu_fonts PREPEND "${BRISAVEN_DEJAVU_DIR}/" OUTPUT_VARIABLE brisaven_dejavu_files)
install(FILES ${brisaven_dejavu_files} DESTINATION "${CMAKE_INSTALL_BINDIR}/fonts")

# Every licence of what ships. Debian's copyright files say what each package holds and under
# which terms; the GPL and LGPL they name are Debian's common licences.
set(brisaven_licenses licenses)
install(FILES "${PROJECT_SOURCE_DIR}/assets/fonts/poppins/OFL.txt"
        DESTINATION ${brisaven_licenses} RENAME Poppins-OFL.txt)
install(FILES "${PROJECT_SOURCE_DIR}/assets/fonts/material-icons/LICENSE.txt"
        DESTINATION ${brisaven_licenses} RENAME MaterialIcons-LICENSE.txt)
foreach(pair "fonts-dejavu-core:DejaVu" "libz-mingw-w64:zlib" "gcc-mingw-w64-base:MinGW-GCC-runtime"
             "mingw-w64-common:MinGW-w64-winpthreads" "libhpdf-dev:libharu")
    string(REPLACE ":" ";" pair "${pair}")
    list(GET pair 0 package)
    list(GET pair 1 name)
    install(FILES "/usr/share/doc/${package}/copyright" DESTINATION ${brisaven_licenses} RENAME "${name}-copyright.txt")
endforeach()
install(FILES /usr/share/common-licenses/GPL-3 DESTINATION ${brisaven_licenses} RENAME GPL-3.txt)
install(FILES /usr/share/common-licenses/LGPL-3 DESTINATION ${brisaven_licenses} RENAME LGPL-3.txt)
# Qt's licences and those of the libraries it carries, gathered from its source
# (scripts/windows-qt-licenses) into a folder of BRISAVEN_WIN_PREFIX, or in Qt's own prefix.
set(brisaven_qt_licenses "")
foreach(dir IN LISTS BRISAVEN_WIN_PREFIX QT6_INSTALL_PREFIX)
    if(EXISTS "${dir}/share/doc/qt/copyright")
        set(brisaven_qt_licenses "${dir}/share/doc/qt")
        break()
    endif()
endforeach()
if(NOT brisaven_qt_licenses)
    message(FATAL_ERROR "Qt's licences (share/doc/qt/copyright) are in no folder of BRISAVEN_WIN_PREFIX "
                        "(${BRISAVEN_WIN_PREFIX}): scripts/windows-qt-licenses gathers them")
endif()
install(DIRECTORY "${brisaven_qt_licenses}/" DESTINATION "${brisaven_licenses}/Qt")
install(FILES "${brisaven_hpdf_prefix}/share/doc/libharu/README" DESTINATION ${brisaven_licenses}
        RENAME libharu-README.txt)
