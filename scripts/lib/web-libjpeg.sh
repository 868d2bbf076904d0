#!/usr/bin/env bash
# Builds libjpeg-turbo for WebAssembly from Debian's source package, the same release the Linux
# build links (libjpeg62-turbo), so a JPEG decodes to the same bytes in the browser:
#   scripts/lib/web-libjpeg.sh PREFIX
# installs the static library and its headers into PREFIX, or does nothing when PREFIX has
# them already. Debian's emscripten has no libjpeg port. The sources come through apt from the
# machine's own archives (its sources' deb entries, taken as deb-src), with a source list and
# package lists of this script's own, so the system's apt set-up is left alone and no root is
# needed. Each run works in a private folder beside PREFIX and puts its result in place with
# one rename, so builds running at once (two checkouts, a test and a package run) each work,
# and PREFIX is whole or absent. The SIMD code is x86's and Arm's, so it is off: the plain C
# paths give the same output (libjpeg-turbo keeps them bit-exact).
set -euo pipefail

prefix=${1:?usage: web-libjpeg.sh PREFIX}
complete() {
    [[ -f "$1/lib/libjpeg.a" && -f "$1/include/jpeglib.h" ]]
}
if complete "$prefix"; then
    exit 0
fi
for tool in apt-get emcmake tar; do
    command -v "$tool" >/dev/null || { echo "web-libjpeg: needs $tool" >&2; exit 1; }
done
mkdir -p "$(dirname "$prefix")"
work=$(mktemp -d "$prefix.work.XXXXXX")
trap 'rm -rf "$work"' EXIT

# The machine's archives: each one-line "deb" entry as "deb-src", and each deb822 stanza of
# "Types: deb" as "Types: deb-src" (Debian's own sources are in that form since bookworm).
# LUMORA_APT_ETC: an apt folder in place of /etc/apt (the tests give one with no archive).
apt_etc=${LUMORA_APT_ETC:-/etc/apt}
mkdir -p "$work/sources" "$work/lists/partial"
for list in "$apt_etc"/sources.list "$apt_etc"/sources.list.d/*.list; do
    [[ -f "$list" ]] || continue
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$list"
done >"$work/sources/machine.list"
for stanzas in "$apt_etc"/sources.list.d/*.sources; do
    [[ -f "$stanzas" ]] || continue
    if grep -qiE '^Types:.*\bdeb\b' "$stanzas"; then
        sed -E 's/^(Types:).*$/\1 deb-src/I' "$stanzas" >"$work/sources/$(basename "$stanzas")"
    fi
done
if [[ ! -s "$work/sources/machine.list" ]] &&
    ! compgen -G "$work/sources/*.sources" >/dev/null; then
    echo "web-libjpeg: this machine's apt sources ($apt_etc/sources.list and" \
        "$apt_etc/sources.list.d/) name no Debian archive (no deb entry), so libjpeg-turbo's" \
        "sources cannot be fetched: add the archive you install packages from, or build" \
        "libjpeg-turbo for wasm yourself into $prefix (lib/libjpeg.a, include/)" >&2
    exit 1
fi
apt_private=(-q -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$work/sources"
    -o Dir::State::Lists="$work/lists" -o Debug::NoLocking=1)
echo "web-libjpeg: fetching Debian's libjpeg-turbo sources into $work"
apt-get "${apt_private[@]}" update >"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log" >&2; exit 1; }
(cd "$work" && apt-get "${apt_private[@]}" source --download-only libjpeg-turbo) >>"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log" >&2; exit 1; }
orig=$(ls "$work"/libjpeg-turbo_*.orig.tar.gz)
tar -xzf "$orig" -C "$work"
src=$(ls -d "$work"/libjpeg-turbo-*/)

echo "web-libjpeg: building $(basename "$src") for wasm into $prefix"
# CMake's check_type_size answers 9 under emcmake (its probe reads the size from an object
# file that is wasm bitcode here): the sizes are given, wasm32's own.
emcmake cmake -S "$src" -B "$work/build" -DCMAKE_BUILD_TYPE=Release \
    -DWITH_SIMD=OFF -DENABLE_SHARED=OFF -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF \
    -DSIZE_T=4 -DHAVE_SIZE_T=TRUE -DUNSIGNED_LONG=4 -DHAVE_UNSIGNED_LONG=TRUE \
    >"$work/configure.log" 2>&1 || { cat "$work/configure.log" >&2; exit 1; }
cmake --build "$work/build" --parallel 4 --target jpeg-static >"$work/build.log" 2>&1 ||
    { tail -40 "$work/build.log" >&2; exit 1; }
result=$work/result
mkdir -p "$result/lib" "$result/include"
cp "$work/build/libjpeg.a" "$result/lib/"
cp "$src/jpeglib.h" "$src/jmorecfg.h" "$src/jerror.h" "$work/build/jconfig.h" "$result/include/"
# The rename fails when another run has put its result in place first: that one is kept.
if ! mv -T "$result" "$prefix" 2>/dev/null && ! complete "$prefix"; then
    echo "web-libjpeg: $prefix is in the way (not a build of this script): remove it" >&2
    exit 1
fi
echo "web-libjpeg: done"
