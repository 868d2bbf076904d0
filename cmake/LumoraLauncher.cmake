# lumora_install_launcher(TARGET DATA_DIR dir MARKER file): installs a program that reads its
# data files from the current folder, or from the folder given as its one argument. The real
# binary goes to libexec/lumora/, and bin/ gets a launcher of the same name that runs it in
# the current folder, with DATA_DIR (relative to the prefix) as the argument unless the user
# gave arguments or the current folder has the file MARKER. The launcher finds both from its
# own location, so the installed tree can be moved.
set(LUMORA_LAUNCHER_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/launcher.sh.in)

function(lumora_install_launcher target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "DATA_DIR;MARKER" "")
    set(exe_dir ${CMAKE_INSTALL_LIBEXECDIR}/lumora)
    install(TARGETS ${target} RUNTIME DESTINATION ${exe_dir})

    # Paths relative to the launcher's folder, unless the install dirs were given absolute.
    foreach(kind exe data)
        if(kind STREQUAL exe)
            set(dir ${exe_dir})
        else()
            set(dir ${arg_DATA_DIR})
        endif()
        if(IS_ABSOLUTE "${dir}" OR IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}")
            set(${kind}_path "${dir}")
        else()
            file(RELATIVE_PATH rel /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${dir})
            set(${kind}_path "$here/${rel}")
        endif()
    endforeach()
    set(LAUNCHER_NAME ${target})
    set(LAUNCHER_PROGRAM "${exe_path}/$<TARGET_FILE_NAME:${target}>")
    set(LAUNCHER_DATA "${data_path}")
    set(LAUNCHER_MARKER "${arg_MARKER}")
    configure_file(${LUMORA_LAUNCHER_TEMPLATE} ${CMAKE_CURRENT_BINARY_DIR}/${target}.launcher.in
        @ONLY)
    file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${target}.launcher
        INPUT ${CMAKE_CURRENT_BINARY_DIR}/${target}.launcher.in)
    install(PROGRAMS ${CMAKE_CURRENT_BINARY_DIR}/${target}.launcher
        DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME ${target})
endfunction()
