# shellcheck shell=bash
# Configuring and building a Lumora build folder with CMake (and Ninja where present).
# Sourced by scripts/run, scripts/test and the other scripts that build.

lumora_jobs() {
    nproc 2>/dev/null || echo 2
}

# lumora_configure DIR [CMAKE_ARGS...]: configures DIR from the repo root ($LUMORA_REPO).
# A folder configured before keeps its generator; a new one gets Ninja when it is installed.
# Warnings are errors when LUMORA_WERROR=ON is in the environment (scripts/test sets it) and
# plain warnings otherwise, so a program of one's own still builds with one.
lumora_configure() {
    local dir=$1
    shift
    local generator=()
    if [[ ! -f "$dir/CMakeCache.txt" ]] && command -v ninja >/dev/null; then
        generator=(-G Ninja)
    fi
    cmake -S "$LUMORA_REPO" -B "$dir" "${generator[@]}" -DLUMORA_WERROR="${LUMORA_WERROR:-OFF}" "$@"
}

# lumora_build DIR [TARGET...]: builds the targets (all when none are given) in parallel.
lumora_build() {
    local dir=$1
    shift
    local targets=()
    local t
    for t in "$@"; do
        targets+=(--target "$t")
    done
    cmake --build "$dir" --parallel "$(lumora_jobs)" "${targets[@]}"
}

# lumora_has_target DIR TARGET: whether the configured build knows the target.
lumora_has_target() {
    cmake --build "$1" --target help 2>/dev/null | grep -qE "(^|[ .:/])$2([: ]|$)"
}

# lumora_version: the project's version, as CMakeLists.txt's project() gives it.
lumora_version() {
    sed -n 's/^project(Lumora VERSION \([0-9.]*\).*/\1/p' "$LUMORA_REPO/CMakeLists.txt"
}
