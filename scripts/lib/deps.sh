# shellcheck shell=bash
# The Debian packages Lumora's build and its test layers need, installed when missing.
# Sourced by the scripts: scripts/run installs the "run" set, scripts/package what the kinds it
# makes need, scripts/test what the layers it runs need.

# Building and running the programs. On a Wayland desktop SDL shows message boxes through
# zenity and draws a window's title bar through libdecor's plugin (apt's
# --no-install-recommends leaves both out); libwayland-dev lets the platform ask the
# compositor what it offers before SDL opens it.
LUMORA_RUN_PACKAGES=(
    cmake make ninja-build g++ pkg-config
    libsdl2-dev libgl1-mesa-dev libglu1-mesa-dev libgl1-mesa-dri
    libjpeg-dev libjpeg62-turbo-dev libpng-dev libwayland-dev
    zenity libdecor-0-plugin-1-cairo
)

# Building for the browser: Debian's emscripten (with binaryen), its optimiser's acorn and node;
# Python's web server serves scripts/run --web's page.
LUMORA_WEB_PACKAGES=(emscripten node-acorn nodejs python3)

# Making the Debian packages: dpkg-shlibdeps and dpkg-buildflags, and file, with which CPack
# finds the ELF files.
LUMORA_DEB_PACKAGES=(dpkg-dev file)
# Making the Windows download: MinGW-w64's compiler with the posix thread model.
LUMORA_ZIP_PACKAGES=(mingw-w64 g++-mingw-w64-x86-64-posix)

# What the test layers need, each only its own, so that a machine runs the layers it is asked
# for with no more installed than they use. The main build of the tests needs GoogleTest, and
# EGL and GLES 3 for the OpenGL 1.1 layer's test; the layers that open windows need an X
# server with core fonts (SDL draws its message boxes with them) and the tools that drive and
# photograph the programs; SDL's offscreen driver (the gl layer) needs EGL.
LUMORA_TEST_BUILD=(libgtest-dev libegl-dev libgles-dev)
LUMORA_TEST_DISPLAY=(xvfb xauth xfonts-base x11-utils xdotool imagemagick python3)
LUMORA_TEST_EGL=(libegl1 libegl-mesa0)
declare -A LUMORA_LAYER_PACKAGES=(
    # The Polish locale too: one text test needs it (lumora_deps generates it).
    [unit]="${LUMORA_TEST_BUILD[*]} locales"
    [gl]="${LUMORA_TEST_BUILD[*]} ${LUMORA_TEST_EGL[*]}"
    [asan]="${LUMORA_TEST_BUILD[*]} ${LUMORA_TEST_EGL[*]} locales"
    [null]="${LUMORA_TEST_BUILD[*]} ${LUMORA_TEST_EGL[*]} locales"
    # A small window manager, and strace to slow it down.
    [e2e]="${LUMORA_TEST_BUILD[*]} ${LUMORA_TEST_DISPLAY[*]} openbox strace"
    # weston, the Wayland compositor nested in the X server.
    [wayland]="${LUMORA_TEST_BUILD[*]} ${LUMORA_TEST_DISPLAY[*]} weston"
    # clang's libFuzzer.
    [fuzz]="clang libclang-rt-14-dev"
    [soak]="${LUMORA_TEST_BUILD[*]} ${LUMORA_TEST_DISPLAY[*]}"
    [consumer]="${LUMORA_TEST_DISPLAY[*]} ${LUMORA_TEST_EGL[*]} desktop-file-utils"
    # The checkers of the packages and of what they install.
    [package]="${LUMORA_DEB_PACKAGES[*]} ${LUMORA_TEST_DISPLAY[*]} desktop-file-utils man-db lintian appstream"
    # The web build, its tests under node (GoogleTest's sources, built for wasm) and Chromium
    # for the e2e group; puppeteer-core comes from npm (scripts/lib/web.sh).
    [web]="${LUMORA_TEST_BUILD[*]} ${LUMORA_WEB_PACKAGES[*]} googletest chromium"
    # Wine, and GoogleTest's sources, built for Windows.
    [windows]="${LUMORA_TEST_BUILD[*]} ${LUMORA_ZIP_PACKAGES[*]} ${LUMORA_TEST_DISPLAY[*]} wine wine64 googletest"
)

# lumora_missing_packages PKG...: prints the ones that are not installed.
lumora_missing_packages() {
    local p
    for p in "$@"; do
        if [[ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" != "install ok installed" ]]; then
            printf '%s\n' "$p"
        fi
    done
}

lumora_have_polish_locale() {
    locale -a 2>/dev/null | grep -qiE '^pl_PL\.utf-?8$'
}

# lumora_deps run [web] | package [deb|zip|web]... | test LAYER...: installs what the chosen set lacks
# (as root), or prints the one command to run and fails (as anyone else).
lumora_deps() {
    local set=$1 packages=("${LUMORA_RUN_PACKAGES[@]}") missing item locale=0
    shift
    for item in "$@"; do
        if [[ "$set" == package && "$item" == deb ]]; then
            packages+=("${LUMORA_DEB_PACKAGES[@]}")
        elif [[ "$set" == package && "$item" == zip ]]; then
            packages+=("${LUMORA_ZIP_PACKAGES[@]}")
        elif [[ "$set" == package || "$set" == run ]] && [[ "$item" == web ]]; then
            packages+=("${LUMORA_WEB_PACKAGES[@]}")
        elif [[ "$set" == test ]]; then
            # shellcheck disable=SC2206 # the layer's list is words
            packages+=(${LUMORA_LAYER_PACKAGES[$item]})
            [[ "$item" == unit || "$item" == asan || "$item" == null ]] && locale=1
        fi
    done
    if ! command -v dpkg-query >/dev/null; then
        echo "lumora: this script installs Debian packages and needs dpkg-query (Debian or Ubuntu)" >&2
        return 1
    fi
    mapfile -t missing < <(lumora_missing_packages "${packages[@]}" | sort -u)

    if (( ${#missing[@]} > 0 )); then
        if [[ $(id -u) -ne 0 ]]; then
            echo "lumora: missing packages; install them with:" >&2
            echo "  sudo apt-get install -y ${missing[*]}" >&2
            return 1
        fi
        echo "lumora: installing ${missing[*]}"
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -q
        apt-get install -y -q --no-install-recommends "${missing[@]}" </dev/null
    fi

    if ((locale)) && ! lumora_have_polish_locale; then
        if [[ $(id -u) -ne 0 ]]; then
            # Only one unit test needs it, and it skips without it: a hint, not a failure.
            echo "lumora: the pl_PL.UTF-8 locale is missing; a text test will skip. Add it with:" >&2
            echo "  sudo sh -c \"sed -i 's/^# *pl_PL.UTF-8/pl_PL.UTF-8/' /etc/locale.gen && locale-gen\"" >&2
        else
            echo "lumora: generating the pl_PL.UTF-8 locale"
            if [[ -f /etc/locale.gen ]] && grep -qE '^# *pl_PL\.UTF-8' /etc/locale.gen; then
                sed -i 's/^# *pl_PL\.UTF-8/pl_PL.UTF-8/' /etc/locale.gen
            elif ! grep -qE '^pl_PL\.UTF-8' /etc/locale.gen 2>/dev/null; then
                echo 'pl_PL.UTF-8 UTF-8' >>/etc/locale.gen
            fi
            locale-gen >/dev/null
        fi
    fi
}
