#!/usr/bin/env bash
# Checks the Debian packages in DIST as a user meets them, without touching this machine:
#   tests/package/check.sh DIST
# lintian passes both; unpacked together under a throwaway root (dpkg -x), the manual pages
# render without warnings, the menu entries, their icons and the metainfo are valid, the
# installed kostka shows its shipped textures on $DISPLAY (test_installed.py), and the
# README's own-form example builds against the unpacked library with pkg-config and with
# find_package(Lumora) and draws a frame on the offscreen driver; the shipped template
# szablon, copied out as another program, builds it under its folder's name, with its
# folder's file beside it. The working folder is removed when all passed and kept otherwise.
set -euo pipefail

HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
REPO=$(cd "$HERE/../.." && pwd)
dist=$1
debs=("$dist"/lumora-demos_*.deb "$dist"/liblumora-dev_*.deb)
tmp=$(mktemp -d "${TMPDIR:-/tmp}/lumora-package.XXXXXX")
root=$tmp/root
echo "package: working in $tmp"

step() {
    printf -- '-- %s\n' "$*"
}
fail() {
    echo "package: $*" >&2
    exit 1
}

step "lintian ${debs[*]##*/}"
lintian --fail-on error,warning "${debs[@]}" 2> >(grep -v 'running with root privileges' >&2)

for deb in "${debs[@]}"; do
    dpkg -x "$deb" "$root"
done

step "manual pages"
pages=("$root"/usr/share/man/man1/*.1.gz "$root"/usr/share/man/pl/man1/*.1.gz)
((${#pages[@]} == 4)) || fail "expected kostka.1 and szablon.1 in English and Polish: ${pages[*]}"
"$REPO/scripts/lib/check-man.sh" "${pages[@]}"

step "menu entries, their icons and the metainfo"
entries=("$root"/usr/share/applications/lumora-*.desktop)
((${#entries[@]} == 2)) || fail "expected two menu entries: ${entries[*]}"
for entry in "${entries[@]}"; do
    desktop-file-validate --no-hints "$entry"
    icon=$(sed -n 's/^Icon=//p' "$entry")
    for size in 48 128 256; do
        png=$root/usr/share/icons/hicolor/${size}x$size/apps/$icon.png
        [[ -f "$png" && "$(identify -format '%wx%h' "$png")" == "${size}x$size" ]] ||
            fail "${entry##*/}: no $size x $size icon $png"
    done
done
metainfo=("$root"/usr/share/metainfo/*.metainfo.xml)
((${#metainfo[@]} == 2)) || fail "expected the metainfo of both programs: ${metainfo[*]}"
appstreamcli validate --no-net "${metainfo[@]}"

step "the installed kostka on $DISPLAY"
LUMORA_PACKAGE_ROOT=$root LUMORA_E2E_LOG_DIR=$tmp/e2e python3 "$HERE/test_installed.py"

# The README's example, and beside it the check entry that draws one frame of its form.
example=$tmp/trojkat
python3 "$HERE/readme_example.py" "$example"
cp "$REPO/examples/mojaforma/klatka.cpp" "$example/"

step "the README's example with pkg-config"
pc=("$root"/usr/lib/*/pkgconfig/lumora.pc)
[[ -f "${pc[0]}" ]] || fail "no lumora.pc in $root"
# Unpacked under another root than /usr, it finds the library from its own place.
export PKG_CONFIG_PATH=${pc[0]%/*}
read -ra flags <<<"$(pkg-config --cflags --libs lumora)"
entry=$(pkg-config --variable=entry lumora)
[[ -f "$entry" ]] || fail "lumora.pc's entry $entry is not the unpacked main.cpp"
(cd "$example" &&
    g++ -std=c++17 -I. Unit1.cpp "$entry" "${flags[@]}" -o trojkat &&
    g++ -std=c++17 -I. Unit1.cpp klatka.cpp "${flags[@]}" -o trojkat_klatka)
SDL_VIDEODRIVER=offscreen "$example/trojkat_klatka"

step "the README's example with find_package(Lumora)"
cat >>"$example/CMakeLists.txt" <<'CMAKE'
add_executable(trojkat_klatka klatka.cpp Unit1.cpp)
target_include_directories(trojkat_klatka PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(trojkat_klatka PRIVATE Lumora::Demo)
CMAKE
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
cmake -S "$example" -B "$tmp/cmake" "${generator[@]}" -DCMAKE_PREFIX_PATH="$root/usr" >/dev/null
cmake --build "$tmp/cmake" >/dev/null
SDL_VIDEODRIVER=offscreen "$tmp/cmake/trojkat_klatka"

step "the template szablon, copied out as plansza and built with find_package(Lumora)"
cp -r "$root/usr/share/lumora/szablon" "$tmp/plansza"
echo 'a file of its own' >"$tmp/plansza/moja.txt"
cmake -S "$tmp/plansza" -B "$tmp/plansza/build" "${generator[@]}" \
    -DCMAKE_PREFIX_PATH="$root/usr" >/dev/null
cmake --build "$tmp/plansza/build" >/dev/null
[[ -x "$tmp/plansza/build/plansza" ]] || fail "the copied template did not make plansza"
cmp -s "$tmp/plansza/moja.txt" "$tmp/plansza/build/moja.txt" ||
    fail "the program's file moja.txt was not copied beside it"

rm -rf "$tmp"
