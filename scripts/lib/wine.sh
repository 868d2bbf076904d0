# A private Wine environment for running the Windows build on this machine: a fresh prefix in a
# temporary folder, one wineserver kept alive for all runs, stopped when the layer ends.
# Sourced by scripts/test and scripts/bench; DISPLAY must already point at the X server the
# programs are to use (lumora_start_xvfb).

LUMORA_WINE_PREFIX=

# lumora_start_wine: makes the prefix and starts its wineserver. Every later window needs
# DISPLAY to be set before the first wine call of a prefix: a prefix made without it records
# that no display driver could be loaded.
lumora_start_wine() {
    if [[ -z "${DISPLAY:-}" ]]; then
        echo "lumora: DISPLAY must be set before Wine starts" >&2
        return 1
    fi
    LUMORA_WINE_PREFIX=$(mktemp -d "${TMPDIR:-/tmp}/lumora-wine.XXXXXX") || return 1
    export WINEPREFIX=$LUMORA_WINE_PREFIX
    export WINEARCH=win64
    # No Mono or Gecko installers: nothing here needs .NET or the HTML engine.
    export WINEDLLOVERRIDES="mscoree,mshtml="
    export WINEDEBUG=${WINEDEBUG:--all}
    # The programs' texts are UTF-8 on the Linux side of every file name and pipe.
    export LANG=${LUMORA_WINE_LANG:-C.UTF-8}
    # One server for the whole layer: each wine call then skips the server's start-up.
    wineserver -p || return 1
    local t0=$SECONDS
    if ! wineboot --init >"$LUMORA_WINE_PREFIX/wineboot.log" 2>&1; then
        echo "lumora: the Wine prefix could not be made; wineboot said:" >&2
        cat "$LUMORA_WINE_PREFIX/wineboot.log" >&2
        lumora_stop_wine
        return 1
    fi
    # Without a window manager, a window that Wine lets the X server manage stalls every close
    # for 2 s waiting for an answer that never comes; unmanaged windows close at once.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 || {
        echo "lumora: could not set Wine's X11 driver to unmanaged windows" >&2
        lumora_stop_wine
        return 1
    }
    echo "lumora: Wine prefix $LUMORA_WINE_PREFIX ready in $((SECONDS - t0)) s"
}

# lumora_stop_wine: ends this prefix's wineserver (and whatever still runs in it) and removes
# the prefix. Other prefixes on the machine are not touched.
lumora_stop_wine() {
    if [[ -n "$LUMORA_WINE_PREFIX" ]]; then
        WINEPREFIX=$LUMORA_WINE_PREFIX wineserver -k 2>/dev/null || true
        WINEPREFIX=$LUMORA_WINE_PREFIX wineserver -w 2>/dev/null || true
        rm -rf "$LUMORA_WINE_PREFIX"
        LUMORA_WINE_PREFIX=
    fi
}
