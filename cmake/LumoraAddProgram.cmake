# lumora_add_program(NAME SOURCES...): a program made of its form unit and Lumora's entry.
# The folder of the calling CMakeLists.txt holds Unit1.h, which declares the form class TForm1
# (with its static Resource()) and the global TForm1* Form1. The program links Lumora::Lumora;
# a form deriving from TFormaDemo also links Lumora::Demo.
#
# The folder is the program's data too: every file in it but its sources (*.h, *.cpp), its
# CMakeLists.txt, F12's pictures (lumora-*.png) and strona.js (the part of a web page some
# backends give it) goes with the program, as the program finds it when started in its folder.
# lumora_program_files() adds files the build makes; lumora_install_program() installs both.
function(lumora_add_program name)
    if(NOT ARGN)
        message(FATAL_ERROR "lumora_add_program(${name}): give the form unit's sources")
    endif()
    add_executable(${name} ${LUMORA_MAIN_SOURCE} ${ARGN})
    target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE Lumora::Lumora)
    # A file dropped into the folder is picked up by the next build, without editing CMake.
    file(GLOB files LIST_DIRECTORIES false CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
    list(FILTER files EXCLUDE REGEX
        "/([.][^/]*|[^/]*[.](h|cpp)|CMakeLists[.]txt|lumora-[^/]*[.]png|strona[.]js)$")
    set_property(TARGET ${name} PROPERTY LUMORA_PROGRAM_FILES ${files})
    # Copied beside the built program too, which then starts from its build folder as well
    # (a double-click on Windows starts it there).
    if(files)
        add_custom_command(TARGET ${name} POST_BUILD
            COMMAND ${CMAKE_COMMAND} -E copy_if_different ${files} $<TARGET_FILE_DIR:${name}>
            VERBATIM)
    endif()
    # What the backend makes of a program (the web backend: a page).
    if(COMMAND lumora_platform_program)
        lumora_platform_program(${name})
    endif()
    # The backend takes the files (maybe none) once the folder's CMakeLists.txt has added its
    # own.
    if(COMMAND lumora_platform_program_files)
        cmake_language(EVAL CODE
            "cmake_language(DEFER CALL lumora_platform_program_files_of [[${name}]])")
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

# lumora_platform_program_files_of(TARGET): hands the program's files to the backend.
function(lumora_platform_program_files_of target)
    get_property(files TARGET ${target} PROPERTY LUMORA_PROGRAM_FILES)
    lumora_platform_program_files(${target} ${files})
endfunction()

# lumora_program_files(TARGET FILE...): files the build makes that go with the program as its
# folder's own do; the target that makes them must be built before it (add_dependencies).
function(lumora_program_files target)
    set_property(TARGET ${target} APPEND PROPERTY LUMORA_PROGRAM_FILES ${ARGN})
endfunction()

# lumora_install_program(TARGET [OWN_FOLDER] [DATA DIR]): installs the program and its files,
# into DIR (under the prefix) or else beside it. OWN_FOLDER puts both into a folder of the
# program's name under the programs' folder, so programs whose files share a name (two
# programs' moja.bmp, or one's own tekstura1.bmp beside kostka's) each keep their own.
function(lumora_install_program target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "OWN_FOLDER" "DATA" "")
    set(bindir ${CMAKE_INSTALL_BINDIR})
    if(NOT bindir)
        set(bindir bin)
    endif()
    if(arg_OWN_FOLDER)
        set(bindir ${bindir}/${target})
    endif()
    if(NOT arg_DATA)
        set(arg_DATA ${bindir})
    endif()
    install(TARGETS ${target} RUNTIME DESTINATION ${bindir})
    install(FILES $<TARGET_PROPERTY:${target},LUMORA_PROGRAM_FILES> DESTINATION ${arg_DATA})
endfunction()
