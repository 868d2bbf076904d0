#!/usr/bin/env bash
# Runs one test of the sanitizer build with Mesa's libraries held in memory.
#
# SDL and Mesa unload the GL driver (libEGL_mesa, libglapi, the DRI driver and LLVM with it)
# before the process ends. LeakSanitizer then finds Mesa's own caches, still held by those
# libraries' globals a moment earlier, unreachable, and reports them from "<unknown module>",
# where no suppression can name them. Loading the libraries up front keeps them mapped to the
# end, so what Mesa keeps stays reachable and anything left is reported with its library's
# name (tests/lsan.supp). Used as the build's CMAKE_CROSSCOMPILING_EMULATOR by scripts/test.
set -euo pipefail

preload=()
# GCC's sanitizer runtime is a shared library that must stay first in the list; clang links
# its own into the program.
# (awk reads all of ldd's output: quitting early would fail the pipe with SIGPIPE.)
asan=$(ldd "$1" 2>/dev/null | awk '/libasan\.so/ && !found { print $3; found = 1 }' || true)
if [[ -n "$asan" ]]; then
    preload+=("$asan")
fi
multiarch=$(gcc -print-multiarch 2>/dev/null || echo x86_64-linux-gnu)
for lib in "/usr/lib/$multiarch/libglapi.so.0" "/usr/lib/$multiarch/libEGL_mesa.so.0" \
    "/usr/lib/$multiarch/libGLX_mesa.so.0" "/usr/lib/$multiarch/dri/swrast_dri.so"; do
    if [[ -e "$lib" ]]; then
        preload+=("$lib")
    fi
done
if ((${#preload[@]} > 0)); then
    LD_PRELOAD="$(IFS=:; echo "${preload[*]}")${LD_PRELOAD:+:$LD_PRELOAD}"
    export LD_PRELOAD
fi
exec "$@"
