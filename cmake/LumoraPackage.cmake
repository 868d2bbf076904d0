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
