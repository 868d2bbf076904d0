# Run by CPack on the staged files before it makes the packages (CPACK_PRE_BUILD_SCRIPTS), as
# Debian's own packaging strips: the static libraries lose their debug information, and every
# ELF file the compiler's .comment and .note sections (CPACK_STRIP_FILES has stripped the
# programs' symbols already).
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(file IN LISTS staged)
    file(READ "${file}" head LIMIT 8 HEX)
    if(head MATCHES "^213c617263683e0a") # "!<arch>\n": a static library
        set(options --strip-debug --enable-deterministic-archives)
    elseif(head MATCHES "^7f454c46") # an ELF program
        set(options)
    else()
        continue()
    endif()
    execute_process(COMMAND "${CPACK_STRIP}" ${options} --remove-section=.comment
        --remove-section=.note "${file}" RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "strip failed on ${file}")
    endif()
endforeach()
