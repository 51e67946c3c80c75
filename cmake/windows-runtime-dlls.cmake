# The DLLs that Windows programs load, found by reading their import tables with MinGW's objdump:
# windows_runtime_dlls(OUT_VAR FILES <exe and dll...> DIRECTORIES <dir...>) sets OUT_VAR to the
# paths of every DLL that the files need, directly or through each other, found in the
# directories. A DLL found in none of them is taken to be one of Windows' own (KERNEL32, USER32,
# ...): it is listed in a message and left out.
#
# CMake's file(GET_RUNTIME_DEPENDENCIES) reads PE files with objdump too, but on Linux it lowers
# every DLL name before looking for it, so that it never finds Qt6Core.dll on a case-sensitive
# file system; this finds names as Windows does, whatever their case.
cmake_policy(VERSION 3.25) # if(IN_LIST) among others, also when run by an install script
function(windows_runtime_dlls out_var)
    cmake_parse_arguments(ARG "" "OBJDUMP" "FILES;DIRECTORIES" ${ARGN})
    if(NOT ARG_OBJDUMP)
        set(ARG_OBJDUMP x86_64-w64-mingw32-objdump)
    endif()
    # Every DLL of the directories, by its lowered name; the first directory holding a name wins.
    set(known "")
    foreach(dir IN LISTS ARG_DIRECTORIES)
        file(GLOB dlls LIST_DIRECTORIES false "${dir}/*.dll" "${dir}/*.DLL")
        foreach(dll IN LISTS dlls)
            get_filename_component(name "${dll}" NAME)
            string(TOLOWER "${name}" lowered)
            if(NOT DEFINED "dll_${lowered}")
                set("dll_${lowered}" "${dll}")
            endif()
        endforeach()
    endforeach()

    set(pending ${ARG_FILES})
    set(found "")
    set(seen "")
    set(system "")
    while(pending)
        list(POP_FRONT pending file)
        execute_process(COMMAND "${ARG_OBJDUMP}" -p "${file}" OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
        if(failed)
            message(FATAL_ERROR "${ARG_OBJDUMP} could not read ${file}")
        endif()
        string(REGEX MATCHALL "DLL Name: [^\r\n]+" imports "${dump}")
        foreach(import IN LISTS imports)
            string(REGEX REPLACE "^DLL Name: " "" name "${import}")
            string(STRIP "${name}" name)
            string(TOLOWER "${name}" lowered)
            if(lowered IN_LIST seen)
                continue()
            endif()
            list(APPEND seen "${lowered}")
            if(DEFINED "dll_${lowered}")
                list(APPEND found "${dll_${lowered}}")
                list(APPEND pending "${dll_${lowered}}")
            else()
                list(APPEND system "${name}")
            endif()
        endforeach()
    endwhile()
    list(SORT system)
    message(STATUS "Left to Windows: ${system}")
    set(${out_var} "${found}" PARENT_SCOPE)
endfunction()
