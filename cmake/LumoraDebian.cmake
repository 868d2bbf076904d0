# The two Debian packages, made by CPack's DEB generator (scripts/package builds them):
#   lumora-demos   the install component demos: kostka and szablon, kostka's textures, the
#                  menu entries, icons, manual pages and metainfo
#   liblumora-dev  the component dev: headers, static libraries, the CMake and pkg-config
#                  packages, the shared entry and the template program
# Configured with CMAKE_INSTALL_PREFIX=/usr, so the install folders are Debian's own.

set(LUMORA_DEBIAN_MAINTAINER "the Lumora authors <lumora@example.org>")
set(LUMORA_DEBIAN_DIR ${PROJECT_SOURCE_DIR}/packaging/debian)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumora)
set(CPACK_PACKAGE_VENDOR "the Lumora authors")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# Each package's synopsis is the first line of its own description below, not the project's.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_STRIP ${CMAKE_STRIP})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/LumoraDebianStrip.cmake)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL demos dev)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${LUMORA_DEBIAN_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PROJECT_HOMEPAGE_URL}")
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_DEBIAN_DEMOS_PACKAGE_NAME lumora-demos)
set(CPACK_DEBIAN_DEMOS_PACKAGE_SECTION graphics)
# Run-time libraries from the ELF files, by dpkg-shlibdeps. On Wayland, SDL shows its message
# boxes with zenity and draws the window's frame with the libdecor plugin.
set(CPACK_DEBIAN_DEMOS_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_DEMOS_PACKAGE_RECOMMENDS "zenity, libdecor-0-plugin-1-cairo")
set(CPACK_DEBIAN_DEMOS_DESCRIPTION
    "OpenGL demonstration programs of the Lumora framework
Two programs of Lumora, a small C++ framework for teaching and learning 3-D
graphics with OpenGL 1.1 fixed function:
 - kostka, a spinning cube with three textures and a white highlight;
 - szablon, the same viewer with an empty scene, a template to start from.
Both turn, move and zoom the model with the mouse, and switch the OpenGL
lights, fog, blending, antialiasing, texturing and a stationary room with the
keys. Their texts are Polish.")

set(CPACK_DEBIAN_DEV_PACKAGE_NAME liblumora-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
# The libraries are static: a program links what they use.
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS
    "libsdl2-dev, libgl-dev, libglu1-mesa-dev | libglu-dev, libjpeg-dev, libpng-dev, libx11-dev, libwayland-dev")
set(CPACK_DEBIAN_DEV_PACKAGE_SUGGESTS "cmake, pkgconf")
set(CPACK_DEBIAN_DEV_DESCRIPTION
    "framework for OpenGL viewer windows (development files)
Lumora is a small C++ framework for desktop windows that show an interactive
OpenGL scene, made for teaching and learning 3-D graphics. Its form class
TLumora gives every form derived from it the same viewer: a perspective camera,
mouse control to turn, move and zoom the model, a spin that goes on after a
drag, fixed lighting, fog and a stationary room. A form draws only its scene,
in OpenGL 1.1 fixed function.
.
This package holds the headers, the static libraries, the CMake package
(find_package(Lumora) and lumora_add_program), lumora.pc for pkg-config, the
entry every program shares and the template program szablon.")

# The copyright file of each package carries the licence text of LICENSE (less its title
# and copyright line, which the file states itself), and the changelog Debian asks for.
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE licence_lines)
list(SUBLIST licence_lines 4 -1 licence_lines)
set(LUMORA_LICENSE_TEXT "")
foreach(line IN LISTS licence_lines)
    if(line STREQUAL "")
        set(line ".")
    endif()
    string(APPEND LUMORA_LICENSE_TEXT " ${line}\n")
endforeach()
string(STRIP "${LUMORA_LICENSE_TEXT}" LUMORA_LICENSE_TEXT)
string(PREPEND LUMORA_LICENSE_TEXT " ")
configure_file(${LUMORA_DEBIAN_DIR}/copyright.in ${CMAKE_BINARY_DIR}/debian/copyright @ONLY)
configure_file(${LUMORA_DEBIAN_DIR}/changelog.in ${CMAKE_BINARY_DIR}/debian/changelog @ONLY)
find_program(LUMORA_GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/debian/changelog.gz
    COMMAND ${LUMORA_GZIP} -9nfk ${CMAKE_BINARY_DIR}/debian/changelog
    DEPENDS ${CMAKE_BINARY_DIR}/debian/changelog
    VERBATIM)
add_custom_target(debian_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/debian/changelog.gz)
# Only in the packages: a plain install has LICENSE in the sources instead.
foreach(component demos dev)
    string(TOUPPER ${component} c)
    install(FILES ${CMAKE_BINARY_DIR}/debian/copyright ${CMAKE_BINARY_DIR}/debian/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_DEBIAN_${c}_PACKAGE_NAME}
        COMPONENT ${component} EXCLUDE_FROM_ALL)
endforeach()

include(CPack)
