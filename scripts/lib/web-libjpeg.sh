#!/usr/bin/env bash
# Builds libjpeg-turbo for WebAssembly from Debian's source package, the same release the Linux
# build links (libjpeg62-turbo), so a JPEG decodes to the same bytes in the browser:
#   scripts/lib/web-libjpeg.sh PREFIX
# installs the static library and its headers into PREFIX, or does nothing when PREFIX has
# them already. Debian's emscripten has no libjpeg port. The source comes through apt with a
# source list and package lists of this script's own under PREFIX's parent, so the system's
# apt set-up is left alone and no root is needed. The SIMD code is x86's and Arm's, so it is
# off: the plain C paths give the same output (libjpeg-turbo keeps them bit-exact).
set -euo pipefail

prefix=${1:?usage: web-libjpeg.sh PREFIX}
if [[ -f "$prefix/lib/libjpeg.a" && -f "$prefix/include/jpeglib.h" ]]; then
    exit 0
fi
for tool in apt-get emcmake tar; do
    command -v "$tool" >/dev/null || { echo "web-libjpeg: needs $tool" >&2; exit 1; }
done
work=$prefix.work
rm -rf "$work"
mkdir -p "$work/lists/partial"
echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main" \
    >"$work/sources.list"
apt_private=(-q -o Dir::Etc::SourceList="$work/sources.list" -o Dir::Etc::SourceParts=/dev/null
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
emcmake cmake -S "$src" -B "$work/build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DWITH_SIMD=OFF -DENABLE_SHARED=OFF -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF \
    -DSIZE_T=4 -DHAVE_SIZE_T=TRUE -DUNSIGNED_LONG=4 -DHAVE_UNSIGNED_LONG=TRUE \
    >"$work/configure.log" 2>&1 || { cat "$work/configure.log" >&2; exit 1; }
cmake --build "$work/build" --parallel 4 --target jpeg-static >"$work/build.log" 2>&1 ||
    { tail -40 "$work/build.log" >&2; exit 1; }
mkdir -p "$prefix/lib" "$prefix/include"
cp "$work/build/libjpeg.a" "$prefix/lib/"
cp "$src/jpeglib.h" "$src/jmorecfg.h" "$src/jerror.h" "$work/build/jconfig.h" "$prefix/include/"
rm -rf "$work"
echo "web-libjpeg: done"
