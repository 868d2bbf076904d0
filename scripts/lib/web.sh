# shellcheck shell=bash
# The web build: configuring an emscripten build, the browser test's node modules, and the web
# download. Sourced by scripts/test (the web layer), scripts/package (web) and scripts/run
# (--web).

# Where the web build keeps what it fetches, outside the tree: libjpeg-turbo built for wasm (by
# the configure, framework/platform/web/CMakeLists.txt) and puppeteer-core.
LUMORA_WEB_CACHE=${LUMORA_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/lumora}
# The puppeteer-core the e2e group was written against; it drives Debian's chromium.
LUMORA_PUPPETEER=puppeteer-core@24.43.1

# lumora_web_configure DIR HOST_BUILD [CMAKE_ARGS...]: configures DIR with emcmake for the web
# backend; HOST_BUILD is a native build folder whose tools/generuj_tekstury writes the sample
# textures the page of kostka carries.
lumora_web_configure() {
    local dir=$1 host=$2
    shift 2
    local generator=()
    if [[ ! -f "$dir/CMakeCache.txt" ]] && command -v ninja >/dev/null; then
        generator=(-G Ninja)
    fi
    emcmake cmake -S "$LUMORA_REPO" -B "$dir" "${generator[@]}" -DLUMORA_PLATFORM=web \
        -DLUMORA_WERROR="${LUMORA_WERROR:-OFF}" -DLUMORA_INSTALL=OFF \
        -DLUMORA_HOST_TEXTURE_TOOL="$host/tools/generuj_tekstury" \
        -DLUMORA_WEB_LIBJPEG="$LUMORA_WEB_CACHE/libjpeg-turbo-2.1.5-wasm" "$@"
}

# lumora_web_host_tools HOST_BUILD: the native build's texture generator, built when missing.
lumora_web_host_tools() {
    local host=$1
    if [[ ! -x "$host/tools/generuj_tekstury" ]]; then
        if [[ ! -f "$host/CMakeCache.txt" ]]; then
            lumora_configure "$host" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMORA_BUILD_TESTS=OFF \
                >/dev/null || return 1
        fi
        lumora_build "$host" generuj_tekstury >/dev/null || return 1
    fi
}

# lumora_web_node_modules: puppeteer-core in the cache (npm), on NODE_PATH.
lumora_web_node_modules() {
    local dir=$LUMORA_WEB_CACHE/node
    if [[ ! -f "$dir/node_modules/puppeteer-core/package.json" ]]; then
        command -v npm >/dev/null || {
            echo "lumora: the web layer needs npm (Debian: apt-get install npm)" >&2
            return 1
        }
        mkdir -p "$dir"
        echo "lumora: installing $LUMORA_PUPPETEER into $dir"
        npm install --silent --no-audit --no-fund --prefix "$dir" "$LUMORA_PUPPETEER" || return 1
    fi
    export NODE_PATH=$dir/node_modules${NODE_PATH:+:$NODE_PATH}
}

# lumora_web_programs BUILD: the folders of the web build that hold a program's page.
lumora_web_programs() {
    local page
    for page in "$1"/*/*.html; do
        [[ -f "$page" && "$(basename "$page" .html)" == "$(basename "$(dirname "$page")")" ]] &&
            basename "$(dirname "$page")"
    done
}

# lumora_web_zip_name DIST: the web download's path in DIST, dist/lumora-web-VERSION.zip.
lumora_web_zip_name() {
    echo "$1/lumora-web-$(lumora_version).zip"
}

# lumora_web_zip BUILD ZIP: the pages of the built programs as ZIP (an absolute path):
# lumora-web-VERSION/ with, per program, its .html, .js, .wasm and the .data of its files (static
# files for any web server) and its NAME-bez-serwera.html, which opens from the file system;
# an index page that lists them, README.txt and the licence.
lumora_web_zip() {
    local build=$1 zip=$2 stage top name program
    name=$(basename "$zip" .zip)
    stage=$(mktemp -d "${TMPDIR:-/tmp}/lumora-web.XXXXXX") || return 1
    top=$stage/$name
    mkdir -p "$top"
    {
        echo '<!doctype html><html lang="pl"><head><meta charset="utf-8"><title>Lumora</title></head><body>'
        echo '<h1>Lumora</h1><p>Programy (bez serwera: jeden plik, który otwiera się z dysku):</p><ul>'
        for program in $(lumora_web_programs "$build"); do
            cp "$build/$program/$program".{html,js,wasm} "$build/$program/$program-bez-serwera.html" \
                "$top/" || { rm -rf "$stage"; return 1; }
            [[ -f "$build/$program/$program.data" ]] && cp "$build/$program/$program.data" "$top/"
            echo "<li><a href=\"$program.html\">$program</a> (<a href=\"$program-bez-serwera.html\">bez serwera</a>)</li>"
        done
        echo '</ul><p>README.txt: jak udostępnić strony przez serwer / how to serve the pages.</p></body></html>'
    } >"$top/index.html"
    cp "$LUMORA_REPO/packaging/web/README.txt" "$top/README.txt" &&
        cp "$LUMORA_REPO/LICENSE" "$top/LICENSE.txt" &&
        rm -f "$zip" &&
        (cd "$stage" && cmake -E tar cf "$zip" --format=zip "$name")
    local rc=$?
    rm -rf "$stage"
    return $rc
}
