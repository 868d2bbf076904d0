# lumora_add_program_folders(LIST): adds the program folders named in the file LIST, one a
# line (blank lines and lines starting with # aside), each a folder of the source tree with a
# CMakeLists.txt. Editing the list makes the next build configure again. On Windows, where a
# program started from Explorer starts in its own folder, each is installed (into the Windows
# download) in a folder of its own name with its files beside it, so no program's file
# replaces another's; elsewhere they run from their folders (scripts/run) and stay out of the
# packages.
function(lumora_add_program_folders list)
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${list})
    file(STRINGS ${list} lines)
    foreach(line IN LISTS lines)
        string(STRIP "${line}" folder)
        if(folder STREQUAL "" OR folder MATCHES "^#")
            continue()
        endif()
        if(NOT EXISTS ${PROJECT_SOURCE_DIR}/${folder}/CMakeLists.txt)
            message(FATAL_ERROR "${list} names the program folder '${folder}', which has no "
                "CMakeLists.txt; remove the line or restore the folder")
        endif()
        add_subdirectory(${PROJECT_SOURCE_DIR}/${folder} ${CMAKE_BINARY_DIR}/${folder})
        if(WIN32 AND LUMORA_INSTALL AND TARGET ${folder})
            lumora_install_program(${folder} OWN_FOLDER)
        endif()
    endforeach()
endfunction()
