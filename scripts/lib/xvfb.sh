# shellcheck shell=bash
# A private X server for the end-to-end tests: Xvfb on a free display number, stopped when the
# calling script exits. Sourced by scripts/test and the scripts that open windows.

LUMORA_XVFB_PID=

# lumora_start_xvfb LOGFILE: starts Xvfb, waits until it answers, exports DISPLAY.
lumora_start_xvfb() {
    local log=$1 numfile display=""
    numfile=$(mktemp)
    # -displayfd lets the server pick a display number nobody uses and tell us which.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$numfile" >"$log" 2>&1 </dev/null &
    LUMORA_XVFB_PID=$!
    local i
    for ((i = 0; i < 200; i++)); do
        if [[ -z "$display" ]]; then
            display=$(tr -dc '0-9' <"$numfile")
        fi
        if [[ -n "$display" ]] && xdpyinfo -display ":$display" >/dev/null 2>&1; then
            rm -f "$numfile"
            export DISPLAY=":$display"
            echo "lumora: Xvfb on $DISPLAY (pid $LUMORA_XVFB_PID)"
            return 0
        fi
        if ! kill -0 "$LUMORA_XVFB_PID" 2>/dev/null; then
            break
        fi
        sleep 0.1
    done
    rm -f "$numfile"
    echo "lumora: Xvfb did not start; its log:" >&2
    cat "$log" >&2 || true
    lumora_stop_xvfb
    return 1
}

lumora_stop_xvfb() {
    if [[ -n "$LUMORA_XVFB_PID" ]]; then
        kill "$LUMORA_XVFB_PID" 2>/dev/null || true
        wait "$LUMORA_XVFB_PID" 2>/dev/null || true
        LUMORA_XVFB_PID=
    fi
}
