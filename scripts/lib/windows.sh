# shellcheck shell=bash
# The Windows build: configuring a MinGW-w64 cross build, and the Windows download made from
# one. Sourced by scripts/test (the windows layer) and scripts/package (the zip), after
# build.sh and programs.sh.

# lumora_windows_configure DIR HOST_BUILD [CMAKE_ARGS...]: configures DIR for 64-bit Windows;
# HOST_BUILD is a native build folder whose tools/generuj_tekstury writes the sample textures.
lumora_windows_configure() {
    local dir=$1 host=$2
    shift 2
    lumora_configure "$dir" -DCMAKE_TOOLCHAIN_FILE="$LUMORA_REPO/cmake/toolchains/mingw-w64-x86_64.cmake" \
        -DLUMORA_HOST_TEXTURE_TOOL="$host/tools/generuj_tekstury" "$@"
}

# lumora_windows_zip_name DIST: the Windows download's path in DIST,
# dist/lumora-windows-x86_64-VERSION.zip.
lumora_windows_zip_name() {
    echo "$1/lumora-windows-x86_64-$(lumora_version).zip"
}

# lumora_windows_zip BUILD ZIP: installs the built cross build into a fresh folder and packs
# it as ZIP (an absolute path), in a folder of ZIP's name: kostka and szablon with their files
# beside them, each program of programs.txt in a folder of its own name with its files (so no
# program's file replaces another's), README-Windows.txt listing them, the licence, and in sdk/
# the headers, static libraries, CMake package, lumora.pc and template for MinGW-w64.
lumora_windows_zip() {
    local build=$1 zip=$2 stage top name program
    name=$(basename "$zip" .zip)
    stage=$(mktemp -d "${TMPDIR:-/tmp}/lumora-zip.XXXXXX") || return 1
    top=$stage/$name
    if ! cmake --install "$build" --prefix "$top/sdk" >"$stage/install.log"; then
        cat "$stage/install.log" >&2
        rm -rf "$stage"
        return 1
    fi
    # The programs of one's own, each in a folder of its name with its files: an entry under
    # kostka and szablon in each language's list of README-Windows.txt.
    for program in $(lumora_listed_programs); do
        printf '  %s\n%16s%s\n' "$program\\$program.exe" "" \
            "własny program, z plikami w tym samym folderze" >>"$stage/programs-pl.txt"
        printf '  %s\n%16s%s\n' "$program\\$program.exe" "" \
            "a program of one's own, with its files in the same folder" >>"$stage/programs-en.txt"
    done
    touch "$stage/programs-pl.txt" "$stage/programs-en.txt"
    mv "$top/sdk/bin/"* "$top/" && rmdir "$top/sdk/bin" &&
        sed -e "/^@OWN_PROGRAMS_PL@\$/{r $stage/programs-pl.txt" -e 'd}' \
            -e "/^@OWN_PROGRAMS_EN@\$/{r $stage/programs-en.txt" -e 'd}' \
            "$LUMORA_REPO/packaging/windows/README-Windows.txt" >"$top/README-Windows.txt" &&
        cp "$LUMORA_REPO/LICENSE" "$top/LICENSE.txt" &&
        rm -f "$zip" &&
        (cd "$stage" && cmake -E tar cf "$zip" --format=zip "$name")
    local rc=$?
    rm -rf "$stage"
    return $rc
}
