# Every include between folders points down: a folder includes only folders of a lower layer.
# Run as: cmake -DSOURCE_DIR=<src> -P check_layers.cmake
#
# The core knows nothing of widgets. In the widget library the shell knows no page, and no page
# knows another one's internals; only home, above them all, knows the pages of the side bar. No
# library includes the application object, which stands beside main.
# Each layer is a blank-separated group of folders, from the bottom up.
function(set_layers library)
    set(layer 0)
    foreach(group IN LISTS ARGN)
        string(REPLACE " " ";" folders "${group}")
        foreach(folder IN LISTS folders)
            set(${library}_${folder} ${layer} PARENT_SCOPE)
        endforeach()
        math(EXPR layer "${layer} + 1")
    endforeach()
endfunction()

set_layers(core "app models text utils" "projects providers" "entry building" "pdf" "saved")
set_layers(widgets "style" "buttons chart display fields layouts" "shell" "sheet" "totals" "result" "about building nouveau projets simulations" "home")

get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)
if(NOT IS_DIRECTORY "${SOURCE_DIR}/core" OR NOT IS_DIRECTORY "${SOURCE_DIR}/widgets")
    message(FATAL_ERROR "${SOURCE_DIR} holds no core and widgets folders")
endif()

set(faults "")
foreach(library core widgets)
    file(GLOB folders LIST_DIRECTORIES true RELATIVE "${SOURCE_DIR}/${library}" "${SOURCE_DIR}/${library}/*")
    foreach(folder IN LISTS folders)
        if(NOT IS_DIRECTORY "${SOURCE_DIR}/${library}/${folder}")
            continue()
        endif()
        if(NOT DEFINED ${library}_${folder})
            list(APPEND faults "${library}/${folder} has no layer: give it one in check_layers.cmake")
            continue()
        endif()
        file(GLOB sources "${SOURCE_DIR}/${library}/${folder}/*.h" "${SOURCE_DIR}/${library}/${folder}/*.cpp")
        foreach(source IN LISTS sources)
            # The application object stands above every library: a page is handed what it uses.
            file(STRINGS "${source}" application REGEX "^#include [\"<](.*/)?my_app\\.h[\">]")
            if(application)
                list(APPEND faults "${library}/${folder} includes the application object: ${application}")
            endif()
            file(STRINGS "${source}" includes REGEX "^#include \"[a-z_]+/")
            foreach(line IN LISTS includes)
                string(REGEX REPLACE "^#include \"([a-z_]+)/.*" "\\1" target "${line}")
                if(DEFINED core_${target})
                    # The widgets stand on the whole core.
                    if(library STREQUAL "core" AND NOT core_${target} LESS core_${folder})
                        list(APPEND faults "${library}/${folder} includes ${line}")
                    endif()
                elseif(DEFINED widgets_${target})
                    if(library STREQUAL "core" OR NOT widgets_${target} LESS widgets_${folder})
                        list(APPEND faults "${library}/${folder} includes ${line}")
                    endif()
                else()
                    list(APPEND faults "${library}/${folder}: ${line} names no known folder")
                endif()
            endforeach()
        endforeach()
    endforeach()
endforeach()

if(faults)
    list(JOIN faults "\n" text)
    message(FATAL_ERROR "Includes that point up or sideways:\n${text}")
endif()
