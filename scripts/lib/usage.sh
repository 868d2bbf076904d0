# shellcheck shell=bash
# The command-line conventions of the scripts: --help prints the usage on standard output and
# exits 0; a wrong argument prints the reason and the usage on standard error and exits 2.
# A script sets LUMORA_USAGE (its usage text) and LUMORA_SCRIPT (its name) before sourcing this.

lumora_usage() {
    printf '%s\n' "$LUMORA_USAGE"
}

# lumora_refuse REASON...: the reason and the usage on standard error, exit code 2.
lumora_refuse() {
    echo "$LUMORA_SCRIPT: $*" >&2
    lumora_usage >&2
    exit 2
}

# lumora_answer_help "$@": answers --help (or -h) given alone; with other arguments it is refused.
lumora_answer_help() {
    local a
    for a in "$@"; do
        if [[ "$a" == --help || "$a" == -h ]]; then
            (($# == 1)) || lumora_refuse "$a takes no other argument"
            lumora_usage
            exit 0
        fi
    done
}
