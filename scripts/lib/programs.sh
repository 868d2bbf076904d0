# shellcheck shell=bash
# The programs the build makes: kostka and szablon, and those of programs.txt, which
# scripts/new adds to. Sourced by scripts/new and scripts/run.

LUMORA_SHIPPED_PROGRAMS=(kostka szablon)

# lumora_listed_programs: the folders of programs.txt, one a line.
lumora_listed_programs() {
    sed -e 's/#.*//' -e 's/^[[:space:]]*//' -e 's/[[:space:]]*$//' "$LUMORA_REPO/programs.txt" |
        grep -v '^$' || true
}

lumora_known_programs() {
    printf '%s\n' "${LUMORA_SHIPPED_PROGRAMS[@]}"
    lumora_listed_programs
}

# lumora_program_taken_why NAME: why a new program may not have this name; nothing when it may.
# Names are compared ignoring case: on Windows' file system Kostka.exe would be kostka.exe.
lumora_program_taken_why() {
    local name=${1,,} same
    same=$(lumora_known_programs | grep -ixF "$name" | head -n 1)
    if [[ "$same" == "$1" ]]; then
        echo "a program of that name exists"
    elif [[ -n "$same" ]]; then
        echo "it differs from the program $same only in case, which Windows does not tell apart"
    elif [[ "$name" =~ ^(all|clean|help|install|test|package|package_source|edit_cache|rebuild_cache|list_install_components|tekstury|generuj_tekstury|main)$ ]]; then
        echo "the build uses it for a target of its own"
    elif [[ "$name" =~ ^(lumora|test_|bench_|fuzz_) ]]; then
        echo "names beginning with lumora, test_, bench_ or fuzz_ are the build's own"
    elif [[ "$name" =~ ^(build|out) ]]; then
        echo "folders beginning with build or out are build output, which git ignores"
    fi
}
