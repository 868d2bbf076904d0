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

# What the backend and the PNG writer link, as they said it (LumoraPackageDependencies.cmake);
# LumoraConfig.cmake finds OpenGL and GLU before them.
get_property(LUMORA_CONFIG_DEPENDENCIES GLOBAL PROPERTY LUMORA_CONFIG_DEPENDENCIES)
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

# lumora.pc names its folders from its own place (${pcfiledir}), so an unpacked or moved
# install builds as well as one in its prefix.
set(LUMORA_PC_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH pc_to_prefix /prefix/${LUMORA_PC_DIR} /prefix)
string(REGEX REPLACE "/$" "" pc_to_prefix "${pc_to_prefix}")
set(LUMORA_PC_PREFIX "\${pcfiledir}/${pc_to_prefix}")
set(LUMORA_PC_ENTRY "\${prefix}/${LUMORA_ENTRY_DIR}/main.cpp")
foreach(kind INCLUDEDIR LIBDIR)
    set(LUMORA_PC_${kind} "\${prefix}/${CMAKE_INSTALL_${kind}}")
endforeach()
# The platform layer's installed include folders: a backend may put its own before the public
# headers (win32: a GL/gl.h without windows.h).
get_target_property(includes lumora_platform INTERFACE_INCLUDE_DIRECTORIES)
string(REGEX MATCHALL "[$]<INSTALL_INTERFACE:[^>]*>" includes "${includes}")
list(TRANSFORM includes REPLACE "^[$]<INSTALL_INTERFACE:(.*)>$" "-I\${prefix}/\\1")
list(JOIN includes " " LUMORA_PC_CFLAGS)
# In link order: the demo unit (when the programs were built) uses the viewer, which uses the
# platform layer.
set(LUMORA_PC_LIBS -llumora -llumora_zapis_png -llumora_platform)
if(TARGET lumora_demo)
    list(PREPEND LUMORA_PC_LIBS -llumora_demo)
endif()
# What the libraries link: pkg-config modules where the backend and the PNG writer named them,
# and the system's libraries given by bare name (OpenGL's on Windows, its user32 and the like),
# which have no module, as -l flags, with the link options the platform layer carries.
get_property(LUMORA_PC_REQUIRES GLOBAL PROPERTY LUMORA_PC_REQUIRES)
foreach(library IN ITEMS gl glu)
    if("${OPENGL_${library}_LIBRARY}" MATCHES "^[A-Za-z0-9_]+$")
        list(APPEND LUMORA_PC_LIBS -l${OPENGL_${library}_LIBRARY})
    else()
        list(APPEND LUMORA_PC_REQUIRES ${library})
    endif()
endforeach()
get_target_property(platform_links lumora_platform LINK_LIBRARIES)
list(FILTER platform_links INCLUDE REGEX "^[A-Za-z0-9_]+$")
list(TRANSFORM platform_links PREPEND -l)
get_target_property(platform_options lumora_platform INTERFACE_LINK_OPTIONS)
list(FILTER platform_options INCLUDE REGEX "^-[A-Za-z0-9_=-]+$")
list(APPEND LUMORA_PC_LIBS ${platform_links} ${platform_options})
list(JOIN LUMORA_PC_LIBS " " LUMORA_PC_LIBS)
list(JOIN LUMORA_PC_REQUIRES " " LUMORA_PC_REQUIRES)
configure_file(${CMAKE_CURRENT_LIST_DIR}/lumora.pc.in ${CMAKE_CURRENT_BINARY_DIR}/lumora.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/lumora.pc DESTINATION ${LUMORA_PC_DIR})
