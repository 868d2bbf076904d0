# shellcheck shell=bash
# The Debian packages Lumora's build and its test layers need, installed when missing.
# Sourced by the scripts: scripts/run installs the "run" set, scripts/package the "package"
# set, scripts/test the "test" set.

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

# Making the Debian packages: dpkg-shlibdeps and dpkg-buildflags, and file, with which CPack
# finds the ELF files; making the Windows download: MinGW-w64's compiler with the posix
# thread model.
LUMORA_PACKAGE_PACKAGES=(
    "${LUMORA_RUN_PACKAGES[@]}"
    dpkg-dev file
    mingw-w64 g++-mingw-w64-x86-64-posix
)

# Everything the test layers add: GoogleTest and benchmarks, clang for the fuzzer, EGL for SDL's
# offscreen driver (the GL layer), an X server with core fonts (SDL draws its message boxes
# with them), weston (the Wayland compositor the e2e layer nests in it), a small window manager
# and strace to slow it down, the tools that drive and photograph the programs, the checkers of
# the packages and of what they install, the Polish locale, and Wine for the Windows build
# (GoogleTest's sources are built for it).
LUMORA_TEST_PACKAGES=(
    "${LUMORA_PACKAGE_PACKAGES[@]}"
    libgtest-dev libbenchmark-dev clang libclang-rt-14-dev valgrind
    libegl1 libegl-mesa0
    xvfb xauth xfonts-base x11-utils xdotool imagemagick weston openbox strace
    python3 locales desktop-file-utils man-db lintian appstream
    wine wine64 googletest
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

# lumora_deps run|package|test: installs what the chosen set lacks (as root), or prints the one command
# to run and fails (as anyone else).
lumora_deps() {
    local set=$1 packages missing
    if [[ "$set" == test ]]; then
        packages=("${LUMORA_TEST_PACKAGES[@]}")
    elif [[ "$set" == package ]]; then
        packages=("${LUMORA_PACKAGE_PACKAGES[@]}")
    else
        packages=("${LUMORA_RUN_PACKAGES[@]}")
    fi
    if ! command -v dpkg-query >/dev/null; then
        echo "lumora: this script installs Debian packages and needs dpkg-query (Debian or Ubuntu)" >&2
        return 1
    fi
    mapfile -t missing < <(lumora_missing_packages "${packages[@]}")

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

    if [[ "$set" == test ]] && ! lumora_have_polish_locale; then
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
