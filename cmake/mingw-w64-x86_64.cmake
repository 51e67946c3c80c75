# Cross build for 64-bit Windows with Debian's MinGW-w64 (POSIX threads variant), used for Qt,
# libharu and Brisaven alike. The programs it builds run on Linux under Wine.
#
# BRISAVEN_WIN_PREFIX: where Qt, libharu and the other Windows libraries are installed (set by
# scripts/windows); it is searched like the MinGW sysroot.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_mingw x86_64-w64-mingw32)
# The -posix compilers: std::thread, std::mutex and Qt's threads need the POSIX threads model.
set(CMAKE_C_COMPILER ${_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${_mingw}-windres)
set(CMAKE_AR ${_mingw}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${_mingw}-gcc-ranlib-posix CACHE FILEPATH "")
set(CMAKE_OBJDUMP ${_mingw}-objdump CACHE FILEPATH "")

# Seen by try_compile projects too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES BRISAVEN_WIN_PREFIX)
if(NOT BRISAVEN_WIN_PREFIX AND DEFINED ENV{BRISAVEN_WIN_PREFIX})
    set(BRISAVEN_WIN_PREFIX "$ENV{BRISAVEN_WIN_PREFIX}")
endif()

set(CMAKE_FIND_ROOT_PATH /usr/${_mingw})
if(BRISAVEN_WIN_PREFIX)
    list(PREPEND CMAKE_FIND_ROOT_PATH "${BRISAVEN_WIN_PREFIX}")
    list(APPEND CMAKE_PREFIX_PATH "${BRISAVEN_WIN_PREFIX}")
endif()
# Programs (moc, rcc, wine) come from the build machine; libraries and headers only from Windows.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Test programs run under Wine, through cmake/wine-run, which finds the DLLs of the prefix and of
# the MinGW runtime.
if(NOT CMAKE_CROSSCOMPILING_EMULATOR AND BRISAVEN_WIN_PREFIX)
    set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/wine-run;${BRISAVEN_WIN_PREFIX}")
endif()
