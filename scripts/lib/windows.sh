# shellcheck shell=bash
# The Windows build: configuring a MinGW-w64 cross build, and the Windows download made from
# one. Sourced by scripts/test (the windows layer) and scripts/package (the zip).

# lumora_windows_configure DIR HOST_BUILD [CMAKE_ARGS...]: configures DIR for 64-bit Windows;
# HOST_BUILD is a native build folder whose tools/generuj_tekstury writes the sample textures.
lumora_windows_configure() {
    local dir=$1 host=$2
    shift 2
    lumora_configure "$dir" -DCMAKE_TOOLCHAIN_FILE="$LUMORA_REPO/cmake/toolchains/mingw-w64-x86_64.cmake" \
        -DLUMORA_HOST_TEXTURE_TOOL="$host/tools/generuj_tekstury" "$@"
}

# lumora_windows_zip BUILD ZIP: installs the built cross build into a fresh folder and packs
# it as ZIP (an absolute path): lumora-windows-x86_64/ with the two programs, kostka's
# textures beside them, README-Windows.txt and the licence, and in sdk/ the headers, static
# libraries and CMake package for MinGW-w64.
lumora_windows_zip() {
    local build=$1 zip=$2 stage top
    stage=$(mktemp -d "${TMPDIR:-/tmp}/lumora-zip.XXXXXX") || return 1
    top=$stage/lumora-windows-x86_64
    if ! cmake --install "$build" --prefix "$top/sdk" >"$stage/install.log"; then
        cat "$stage/install.log" >&2
        rm -rf "$stage"
        return 1
    fi
    mv "$top/sdk/bin/"* "$top/" && rmdir "$top/sdk/bin" &&
        cp "$LUMORA_REPO/packaging/windows/README-Windows.txt" "$top/" &&
        cp "$LUMORA_REPO/LICENSE" "$top/LICENSE.txt" &&
        rm -f "$zip" &&
        (cd "$stage" && cmake -E tar cf "$zip" --format=zip lumora-windows-x86_64)
    local rc=$?
    rm -rf "$stage"
    return $rc
}
