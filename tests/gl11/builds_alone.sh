#!/bin/bash
# builds_alone.sh LAYER_DIR CONSUMER_DIR WORK_DIR: the gl11 layer's folder, copied where
# nothing of Lumora is beside it, configures, builds and installs alone, and a project of its
# own finds the installed package and links with it.
set -euo pipefail
layer=$1 consumer=$2 work=$3
rm -rf "$work"
mkdir -p "$work"
cp -r "$layer" "$work/gl11"
rm -rf "$work/gl11/build"*
step() {
    local what=$1
    shift
    if ! "$@" >"$work/log" 2>&1; then
        echo "gl11 alone: $what failed:"
        cat "$work/log"
        exit 1
    fi
}
step "configuring the folder alone" cmake -S "$work/gl11" -B "$work/build" -DGL11_WERROR=ON
step "building it" cmake --build "$work/build" -j 8
step "installing it" cmake --install "$work/build" --prefix "$work/prefix"
step "configuring a project on the installed package" \
    cmake -S "$consumer" -B "$work/consumer" -DCMAKE_PREFIX_PATH="$work/prefix"
step "building that project" cmake --build "$work/consumer"
step "running it" "$work/consumer/consumer"
echo "gl11 alone: built, installed and used by a project of its own"
