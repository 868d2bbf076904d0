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
    # On Windows a window program, without a console window of its own.
    set_target_properties(${name} PROPERTIES WIN32_EXECUTABLE ON)
endfunction()
