# shellcheck shell=bash
# A private X server for the scripts that open windows: Xvfb on the display LUMORA_XVFB_DISPLAY
# names (":N", for users who share a machine and share out the numbers), or else on a free one.
# The caller stops it when it exits by setting `trap lumora_stop_xvfb EXIT` before starting it,
# as scripts/test does; lumora_start_xvfb sets no trap of its own, which would replace the
# caller's. A script called by one that has its server already (scripts/test exports
# LUMORA_XVFB_SHARED) uses that one. Sourced by scripts/test and the scripts that open windows.

LUMORA_XVFB_PID=

# lumora_start_xvfb LOGFILE [WxH]: starts Xvfb (a screen of 1280 x 1024 unless WxH says), waits
# until it answers, exports DISPLAY.
lumora_start_xvfb() {
    local log=$1 screen=${2:-1280x1024} numfile display="" wanted=${LUMORA_XVFB_DISPLAY:-}
    if [[ -n "${LUMORA_XVFB_SHARED:-}" ]] && xdpyinfo -display "$LUMORA_XVFB_SHARED" >/dev/null 2>&1; then
        export DISPLAY=$LUMORA_XVFB_SHARED
        echo "lumora: the caller's Xvfb on $DISPLAY"
        return 0
    fi
    numfile=$(mktemp)
    if [[ -n "$wanted" ]]; then
        if [[ ! "$wanted" =~ ^:([0-9]+)$ ]]; then
            echo "lumora: LUMORA_XVFB_DISPLAY is a display such as :57, not '$wanted'" >&2
            rm -f "$numfile"
            return 1
        fi
        if xdpyinfo -display "$wanted" >/dev/null 2>&1; then
            echo "lumora: the display $wanted (LUMORA_XVFB_DISPLAY) is in use already" >&2
            rm -f "$numfile"
            return 1
        fi
        display=${BASH_REMATCH[1]}
        Xvfb "$wanted" -screen 0 "${screen}x24" -nolisten tcp >"$log" 2>&1 </dev/null &
    else
        # -displayfd lets the server pick a display number nobody uses and tell us which.
        Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$numfile" >"$log" 2>&1 \
            </dev/null &
    fi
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
    echo "lumora: Xvfb did not start${wanted:+ on $wanted}; its log:" >&2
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
