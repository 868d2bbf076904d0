# shellcheck shell=bash
# Programs a user writes, built the way the README tells: sourced by scripts/test's consumer
# layer, which has installed Lumora into a prefix and started the test display.

# lumora_check_readme_program PREFIX WORKDIR: writes the README's own-form example into WORKDIR
# as a reader copies it, builds it against PREFIX alone with the CMakeLists.txt the page gives,
# and runs it on $DISPLAY: a frame with its model, the demo key N, and Escape.
lumora_check_readme_program() {
    local prefix=$1 work=$2 name generator=()
    command -v ninja >/dev/null && generator=(-G Ninja)
    python3 "$LUMORA_REPO/tests/package/readme_example.py" "$work" || return 1
    name=$(sed -n 's/^project(\([A-Za-z0-9_]*\).*/\1/p' "$work/CMakeLists.txt")
    echo "consumer: the README's program $name"
    cmake -S "$work" -B "$work/build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_PREFIX_PATH="$prefix" >/dev/null &&
        cmake --build "$work/build" --parallel "$(lumora_jobs)" &&
        python3 "$LUMORA_REPO/tests/consumer/check_program.py" --model "$work/build/$name"
}

# lumora_copy_tree DIR: the tree's files as git sees them (build output aside) copied into DIR.
lumora_copy_tree() {
    mkdir -p "$1"
    (cd "$LUMORA_REPO" && git ls-files -co --exclude-standard -z | tar --null -T - -cf -) |
        tar -x -C "$1"
}

# lumora_check_new_program WORKDIR: in a copy of the tree in WORKDIR (the tree itself is left
# alone), scripts/new makes a program, says how to run it here, as a page and from the Windows
# download, and refuses names it must refuse, scripts/run lists the
# programs for a name it does not know, and scripts/run builds the new program and starts it
# on $DISPLAY: its window, a frame, the demo key N and Escape.
lumora_check_new_program() {
    local work=$1 copy=$1/repo name=mojprogram bad rc
    lumora_copy_tree "$copy" || return 1
    echo "consumer: scripts/new $name in a copy of the tree"
    "$copy/scripts/new" "$name" >"$work/new.out" || return 1
    if ! grep -qF "scripts/run $name" "$work/new.out" ||
        ! grep -qF "scripts/run --web $name" "$work/new.out" ||
        ! grep -qF "/$name/$name.html" "$work/new.out" ||
        ! grep -qF "scripts/package zip" "$work/new.out"; then
        echo "consumer: scripts/new did not give the three ways to run $name:" >&2
        cat "$work/new.out" >&2
        return 1
    fi
    # Each refused name, and a word of the reason the refusal gives.
    local long why
    long=a$(printf 'b%.0s' {1..40})
    for bad in kostka:exists Kostka:case "${name^^}":case "$name":exists 9lives:letter \
        moj-program:letter docs:exists Docs:case ALL:target Test_x:build "$long":long; do
        why=${bad##*:} bad=${bad%:*}
        rc=0
        "$copy/scripts/new" "$bad" >/dev/null 2>"$work/new.err" || rc=$?
        if ((rc != 2)) || ! head -n 1 "$work/new.err" | grep -q "$why"; then
            echo "consumer: scripts/new '$bad' was not refused with '$why' (exit code $rc):" >&2
            cat "$work/new.err" >&2
            return 1
        fi
    done
    if [[ "$(grep -cx "$name" "$copy/programs.txt")" != 1 ]]; then
        echo "consumer: programs.txt does not name $name once" >&2
        return 1
    fi
    rc=0
    "$copy/scripts/run" nieznany >/dev/null 2>"$work/run.err" || rc=$?
    if ((rc != 2)) || ! grep -qw "$name" "$work/run.err"; then
        echo "consumer: scripts/run of an unknown name ended with $rc and did not list $name:" >&2
        cat "$work/run.err" >&2
        return 1
    fi
    LUMORA_BUILD_DIR=$copy/build python3 "$LUMORA_REPO/tests/consumer/check_program.py" \
        --wait 600 --log "$work" "$copy/scripts/run" "$name"
}

# lumora_check_installed_kostka PREFIX WORKDIR: the installed kostka, started in a folder
# without textures, reads the ones installed with it (no missing-texture message, which this
# driver writes on stderr, and still running), and in a folder with them the folder's own (a
# broken tekstura1.bmp there is reported); it answers --version.
lumora_check_installed_kostka() {
    local kostka=$1/bin/kostka work=$2 rc
    mkdir -p "$work/pusty" "$work/wlasne"
    : >"$work/wlasne/tekstura1.bmp"
    rc=0
    (cd "$work/pusty" && SDL_VIDEODRIVER=offscreen timeout 2 "$kostka" 2>"$work/pusty.err") ||
        rc=$?
    if ((rc != 124)) || grep -q 'Brak pliku tekstury' "$work/pusty.err"; then
        echo "consumer: the installed kostka ended with $rc or missed the shipped textures:" >&2
        cat "$work/pusty.err" >&2
        return 1
    fi
    rc=0
    (cd "$work/wlasne" && SDL_VIDEODRIVER=offscreen timeout 2 "$kostka" 2>"$work/wlasne.err") ||
        rc=$?
    if ((rc != 124)) || ! grep -q 'Brak pliku tekstury tekstura1.bmp' "$work/wlasne.err"; then
        echo "consumer: the installed kostka ended with $rc or did not read the folder's" \
            "own tekstura1.bmp:" >&2
        cat "$work/wlasne.err" >&2
        return 1
    fi
    if ! "$kostka" --version | grep -qx 'Lumora [0-9.]*'; then
        echo "consumer: the installed kostka --version did not print the version" >&2
        return 1
    fi
}

# lumora_check_script_usage: every script answers --help with its usage on stdout and exit
# code 0, and refuses a wrong argument and an extra one with the usage on stderr and exit code
# 2, before doing any work.
lumora_check_script_usage() {
    local script wrong extra out err rc failed=0
    local -A wrongs=([run]=nieznany [new]=9lives [test]=nolayer [bench]=--fast
        [screenshots]=--all [fuzz]=soon [package]=rpm [soak]=--nope)
    local -A extras=([run]="nieznany kostka" [new]="a b" [test]="--help unit"
        [bench]="--quick --quick" [screenshots]="a b" [fuzz]="5 6" [package]="deb deb"
        [soak]="--floor x")
    for script in "${!wrongs[@]}"; do
        out=$("$LUMORA_REPO/scripts/$script" --help 2>&1) && rc=0 || rc=$?
        if ((rc != 0)) || [[ "$out" != usage:* ]]; then
            echo "consumer: scripts/$script --help ended with $rc: $out" >&2
            failed=1
        fi
        for wrong in "${wrongs[$script]}" "${extras[$script]}"; do
            # shellcheck disable=SC2086 # the extra arguments are words
            err=$("$LUMORA_REPO/scripts/$script" $wrong 2>&1 >/dev/null) && rc=0 || rc=$?
            if ((rc != 2)) || [[ "$err" != *usage:* ]]; then
                echo "consumer: scripts/$script $wrong ended with $rc: $err" >&2
                failed=1
            fi
        done
    done
    return "$failed"
}

# lumora_check_plain_configure WORKDIR: a bare `cmake -B` without GoogleTest gives the default
# build type and one line saying the tests are left out, and no error.
lumora_check_plain_configure() {
    local work=$1 out
    out=$(cmake -S "$LUMORA_REPO" -B "$work" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON 2>&1) || {
        echo "consumer: configuring without GoogleTest failed:" >&2
        printf '%s\n' "$out" >&2
        return 1
    }
    if [[ "$(grep -c 'GoogleTest not found, so the tests are not built' <<<"$out")" != 1 ]] ||
        ! grep -qx 'CMAKE_BUILD_TYPE:STRING=RelWithDebInfo' "$work/CMakeCache.txt"; then
        echo "consumer: a plain configure without GoogleTest did not say so once, or did not" \
            "default to RelWithDebInfo:" >&2
        printf '%s\n' "$out" >&2
        return 1
    fi
}

# lumora_check_own_program_everywhere WORKDIR: in a copy of the tree, a program of one's own
# with a texture file in its folder and a key of its own, run natively, from the web download
# in headless Chromium and from the Windows download under Wine (tests/consumer/
# check_own_program.py). Needs $DISPLAY and the web layer's node modules.
lumora_check_own_program_everywhere() {
    local work=$1
    lumora_copy_tree "$work/repo" || return 1
    python3 "$LUMORA_REPO/tests/consumer/check_own_program.py" "$work/repo" "$work"
}
