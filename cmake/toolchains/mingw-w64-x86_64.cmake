# Cross-building for 64-bit Windows with MinGW-w64 on Linux, Lumora itself or a program on
# the Windows download's SDK (which holds this file in sdk/share/lumora/toolchains/):
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-x86_64.cmake
# GCC's posix thread model is used: its win32 model has no std::thread or std::mutex, which
# GoogleTest needs. Tests and custom commands run the built programs through Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(LUMORA_MINGW_TRIPLE x86_64-w64-mingw32)
find_program(CMAKE_C_COMPILER NAMES ${LUMORA_MINGW_TRIPLE}-gcc-posix REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${LUMORA_MINGW_TRIPLE}-g++-posix REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${LUMORA_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${LUMORA_MINGW_TRIPLE})
# Beside an SDK (this file's place in the download), find_package(Lumora) looks there too.
get_filename_component(LUMORA_SDK_ROOT "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)
if(EXISTS "${LUMORA_SDK_ROOT}/lib/cmake/Lumora/LumoraConfig.cmake")
    list(APPEND CMAKE_FIND_ROOT_PATH "${LUMORA_SDK_ROOT}")
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The programs are made static by Lumora's targets themselves; this default covers the build's
# own executables that do not link them (test runners, tools), so that they run under Wine.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

find_program(LUMORA_WINE NAMES wine)
if(LUMORA_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${LUMORA_WINE})
endif()
