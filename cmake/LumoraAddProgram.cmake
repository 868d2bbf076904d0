# lumora_add_program(NAME SOURCES...): a program made of its form unit and Lumora's entry.
# The folder of the calling CMakeLists.txt holds Unit1.h, which declares the form class TForm1
# (with its static Resource()) and the global TForm1* Form1. The program links Lumora::Lumora;
# a form deriving from TFormaDemo also links Lumora::Demo.
function(lumora_add_program name)
    if(NOT ARGN)
        message(FATAL_ERROR "lumora_add_program(${name}): give the form unit's sources")
    endif()
    add_executable(${name} ${LUMORA_MAIN_SOURCE} ${ARGN})
    target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE Lumora::Lumora)
    # What the backend makes of a program (the web backend: a page).
    if(COMMAND lumora_platform_program)
        lumora_platform_program(${name})
    endif()
    if(WIN32)
        # A window program, without a console window of its own, whose manifest makes UTF-8
        # its code page (the command line reaches main() in UTF-8) and makes it aware of each
        # monitor's DPI.
        set_target_properties(${name} PROPERTIES WIN32_EXECUTABLE ON)
        # Compiled on its own: MinGW's windres misreads the include folders CMake passes to a
        # resource file among the target's sources.
        set(manifest ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/windows/lumora.manifest)
        set(rc ${CMAKE_CURRENT_BINARY_DIR}/${name}.manifest.rc)
        set(res ${CMAKE_CURRENT_BINARY_DIR}/${name}.manifest.res.o)
        file(WRITE ${rc} "1 24 \"${manifest}\"\n") # 24: RT_MANIFEST
        add_custom_command(OUTPUT ${res}
            COMMAND ${CMAKE_RC_COMPILER} -O coff -i ${rc} -o ${res}
            DEPENDS ${rc} ${manifest} VERBATIM)
        target_sources(${name} PRIVATE ${res})
    endif()
endfunction()
