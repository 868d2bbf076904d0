#!/usr/bin/env bash
# libjpeg-turbo for wasm built by two web configures at once, each with the same fresh cache
# (LUMORA_WEB_CACHE, so the user's own is left alone): both work and leave one whole library
# and no working folder behind; and on a machine whose apt sources name no archive the build
# says so and stops.
#   tests/web/test_libjpeg_build.sh HOST_BUILD   (a native build with tools/generuj_tekstury)
set -euo pipefail

LUMORA_REPO=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$LUMORA_REPO/scripts/lib/build.sh"
host=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/lumora-libjpeg.XXXXXX")
fail() {
    echo "libjpeg build: $*" >&2
    echo "libjpeg build: the folder is kept: $work" >&2
    exit 1
}

export LUMORA_WEB_CACHE=$work/cache
source "$LUMORA_REPO/scripts/lib/web.sh"
for n in 1 2; do
    lumora_web_configure "$work/build$n" "$host" -DLUMORA_BUILD_TESTS=OFF \
        >"$work/configure$n.log" 2>&1 &
done
for n in 1 2; do
    wait -n || fail "a configure of the two at once failed: $(tail -20 "$work"/configure*.log)"
done
library=$LUMORA_WEB_CACHE/libjpeg-turbo-2.1.5-wasm
[[ -f "$library/lib/libjpeg.a" && -f "$library/include/jpeglib.h" ]] ||
    fail "no library in $library after the two configures: $(ls -R "$LUMORA_WEB_CACHE")"
leftovers=$(find "$LUMORA_WEB_CACHE" -maxdepth 1 -name '*.work.*')
[[ -z "$leftovers" ]] || fail "working folders were left behind: $leftovers"
echo "libjpeg build: two configures at once both worked, one library in place"

mkdir -p "$work/apt/sources.list.d"
rc=0
LUMORA_APT_ETC=$work/apt "$LUMORA_REPO/scripts/lib/web-libjpeg.sh" "$work/none" \
    2>"$work/none.err" || rc=$?
if ((rc != 1)) || ! grep -q 'name no Debian archive' "$work/none.err" || [[ -e "$work/none" ]]; then
    fail "without apt sources the build ended with $rc: $(cat "$work/none.err")"
fi
echo "libjpeg build: a machine without apt sources is told so"
rm -rf "$work"
