# The installed CMake package: find_package(Lumora) gives Lumora::Lumora and Lumora::Platform,
# and Lumora::Demo when the demo programs were built; with them the shared entry main.cpp and
# lumora_add_program(). Included once from the top-level CMakeLists.txt, after the targets.
include(CMakePackageConfigHelpers)

set(LUMORA_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Lumora)
# The entry every program compiles against its own Unit1.h.
set(LUMORA_ENTRY_DIR ${CMAKE_INSTALL_DATADIR}/lumora)

install(FILES ${PROJECT_SOURCE_DIR}/demo/main.cpp DESTINATION ${LUMORA_ENTRY_DIR})

install(EXPORT LumoraTargets
    NAMESPACE Lumora::
    FILE LumoraTargets.cmake
    DESTINATION ${LUMORA_PACKAGE_DIR})

# What the backend and the PNG writer link, as they said it (LumoraPackageDependencies.cmake),
# after the framework's own OpenGL and GLU.
get_property(LUMORA_CONFIG_DEPENDENCIES GLOBAL PROPERTY LUMORA_CONFIG_DEPENDENCIES)
get_property(LUMORA_PC_REQUIRES GLOBAL PROPERTY LUMORA_PC_REQUIRES)
list(PREPEND LUMORA_PC_REQUIRES gl glu)
list(JOIN LUMORA_PC_REQUIRES " " LUMORA_PC_REQUIRES)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/LumoraConfig.cmake.in
    ${CMAKE_CURRENT_BINARY_DIR}/LumoraConfig.cmake
    INSTALL_DESTINATION ${LUMORA_PACKAGE_DIR}
    PATH_VARS LUMORA_ENTRY_DIR)
# The libraries are static and built for one architecture, so the version file checks it.
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/LumoraConfigVersion.cmake
    VERSION ${PROJECT_VERSION}
    COMPATIBILITY SameMajorVersion)
install(FILES
    ${CMAKE_CURRENT_BINARY_DIR}/LumoraConfig.cmake
    ${CMAKE_CURRENT_BINARY_DIR}/LumoraConfigVersion.cmake
    ${CMAKE_CURRENT_LIST_DIR}/LumoraAddProgram.cmake
    DESTINATION ${LUMORA_PACKAGE_DIR})
if(WIN32)
    install(FILES ${CMAKE_CURRENT_LIST_DIR}/windows/lumora.manifest
        DESTINATION ${LUMORA_PACKAGE_DIR}/windows)
endif()
# A cross build's package brings the toolchain file it was made with, for building on it.
if(CMAKE_CROSSCOMPILING AND MINGW)
    install(FILES ${CMAKE_CURRENT_LIST_DIR}/toolchains/mingw-w64-x86_64.cmake
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lumora/toolchains)
endif()

# lumora.pc names its folders plainly under the prefix the install is made to, which is known
# only when installing (cmake --install --prefix may change it), so it is filled in then.
set(LUMORA_PC_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
set(LUMORA_PC_PREFIX "@LUMORA_INSTALLED_PREFIX@")
foreach(kind INCLUDEDIR LIBDIR ENTRY)
    if(kind STREQUAL ENTRY)
        set(dir ${LUMORA_ENTRY_DIR}/main.cpp)
    else()
        set(dir ${CMAKE_INSTALL_${kind}})
    endif()
    if(IS_ABSOLUTE "${dir}")
        set(LUMORA_PC_${kind} "${dir}")
    else()
        set(LUMORA_PC_${kind} "\${prefix}/${dir}")
    endif()
endforeach()
# In link order: the demo unit (when the programs were built) uses the viewer, which uses the
# platform layer.
set(LUMORA_PC_LIBS -llumora -llumora_zapis_png -llumora_platform)
if(TARGET lumora_demo)
    list(PREPEND LUMORA_PC_LIBS -llumora_demo)
endif()
list(JOIN LUMORA_PC_LIBS " " LUMORA_PC_LIBS)
configure_file(${CMAKE_CURRENT_LIST_DIR}/lumora.pc.in ${CMAKE_CURRENT_BINARY_DIR}/lumora.pc.in
    @ONLY)
install(CODE "
    file(READ \"${CMAKE_CURRENT_BINARY_DIR}/lumora.pc.in\" pc)
    string(REPLACE \"@LUMORA_INSTALLED_PREFIX@\" \"\${CMAKE_INSTALL_PREFIX}\" pc \"\${pc}\")
    file(WRITE \"${CMAKE_CURRENT_BINARY_DIR}/lumora.pc\" \"\${pc}\")")
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/lumora.pc DESTINATION ${LUMORA_PC_DIR})
