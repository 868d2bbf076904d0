# What a program that links Lumora's installed libraries must link besides them. The libraries
# are static, so what they link privately the program links too; each part of the build that
# links a library says so where it links it (a backend folder, the framework's PNG writer), and
# LumoraPackage.cmake writes it into the installed package:
#   lumora_package_dependency([CONFIG code] [PKG_CONFIG module...])
# CONFIG: the lines of LumoraConfig.cmake that find it (find_dependency() and the like);
# PKG_CONFIG: the pkg-config modules lumora.pc requires.
function(lumora_package_dependency)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "CONFIG" "PKG_CONFIG")
    set_property(GLOBAL APPEND_STRING PROPERTY LUMORA_CONFIG_DEPENDENCIES "${arg_CONFIG}")
    set_property(GLOBAL APPEND PROPERTY LUMORA_PC_REQUIRES ${arg_PKG_CONFIG})
endfunction()
