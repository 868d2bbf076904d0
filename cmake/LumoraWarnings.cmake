# The warnings every target of Lumora's own build is compiled with. With LUMORA_WERROR they are
# errors, so a change that brings a warning fails to build (scripts/test turns it on).
# Plain GCC flags, which clang and MinGW's g++ take too.
option(LUMORA_WERROR "Treat compiler warnings as errors" OFF)

# lumora_warnings(TARGET...): switches the warnings on for the targets' own sources.
function(lumora_warnings)
    foreach(target IN LISTS ARGN)
        target_compile_options(${target} PRIVATE -Wall -Wextra $<$<BOOL:${LUMORA_WERROR}>:-Werror>)
    endforeach()
endfunction()
