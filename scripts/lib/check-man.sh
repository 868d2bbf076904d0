#!/usr/bin/env bash
# check-man.sh PAGE...: renders each manual page as man(1) would (plain or gzipped) and fails,
# showing what groff said, when any page gives a warning or an error.
set -euo pipefail

failed=0
for page in "$@"; do
    # man answers only with its exit code for a page it cannot find; groff's warnings go to
    # standard error.
    if ! err=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null) ||
        [[ -n "$err" ]]; then
        echo "check-man: $page:" >&2
        printf '%s\n' "${err:-man failed}" >&2
        failed=1
    fi
done
exit "$failed"
