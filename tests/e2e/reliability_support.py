"""What the reliability tests and the soak run need beyond the harness: reading the text of
SDL's message boxes, finding a window by its exact caption, running a program of the sanitizer
build, and texture files that are not pictures.

SDL's X11 message box draws its text itself, with the server's core fonts, and keeps it nowhere
a tool could read. So a box's text is checked by drawing: the same SDL library, asked for a box
with the expected text, draws a reference box, and the program's box must be pixel for pixel
the same picture. The size of a box follows its text and every glyph shows, so a different
text, another message or a message with its Polish letters folded gives a different picture.
"""

import os
import re
import subprocess
import sys
import time
from pathlib import Path

from harness import (REPO, Program, ScreenWatch, Window, is_message_box, tool, wait_until)

ASAN_RUN = REPO / "scripts" / "lib" / "asan-run.sh"
LSAN_SUPPRESSIONS = REPO / "tests" / "lsan.supp"

# Shows one simple message box (no icon, no owner) as the programs' ShowMessage does, through
# the SDL library given on the command line, and ends when the box is confirmed.
_REFERENCE_BOX = r"""
import ctypes, sys
sdl = ctypes.CDLL(sys.argv[1])
sdl.SDL_ShowSimpleMessageBox.argtypes = [ctypes.c_uint32, ctypes.c_char_p, ctypes.c_char_p,
                                         ctypes.c_void_p]
sys.exit(sdl.SDL_ShowSimpleMessageBox(0, sys.argv[2].encode(), sys.argv[3].encode(), None))
"""


def sdl_library(binary):
    """The path of the SDL2 library the program loads (from ldd)."""
    out = tool("ldd", str(binary)).decode()
    m = re.search(r"^\s*libSDL2-2\.0\.so\.0 => (\S+)", out, re.M)
    if not m:
        raise AssertionError("%s does not load libSDL2-2.0.so.0:\n%s" % (binary, out))
    return m.group(1)


def park_pointer():
    """Moves the pointer to the screen's corner, off every box: SDL lights up the button of a
    message box while the pointer is over it."""
    tool("xdotool", "mousemove", "0", "0")


def settled_shot(window, timeout=3):
    """A picture of the window once two pictures a little apart agree."""
    previous = window.shot()
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        time.sleep(0.1)
        current = window.shot()
        if current.rgb == previous.rgb:
            return current
        previous = current
    return previous


def box_picture(box):
    park_pointer()
    return settled_shot(box)


_references = {}


def reference_box(binary, title, text, timeout=10):
    """The picture of a box with the title and text, drawn by the program's own SDL library
    in a process of its own. Call it while no program under test shows a box."""
    key = (title, text)
    if key in _references:
        return _references[key]
    watch = ScreenWatch()
    proc = subprocess.Popen([sys.executable, "-c", _REFERENCE_BOX, sdl_library(binary), title,
                             text], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE)
    try:
        box = watch.next_map(lambda w: is_message_box(w, title), timeout)
        if box is None:
            raise AssertionError("the reference box %r did not open: %s"
                                 % (text, proc.stderr.read1().decode(errors="replace")))
        picture = box_picture(box)
        box.key("Return")
        if not watch.gone(box, 5):
            raise AssertionError("the reference box %r did not close on Return" % text)
        proc.wait(timeout=5)
    finally:
        if proc.poll() is None:
            proc.kill()
            proc.wait()
        proc.stderr.close()
        watch.close()
    _references[key] = picture
    return picture


def window_with_caption(program, caption, timeout=20):
    """The program's mapped top-level window whose caption is exactly caption, or None."""
    def find():
        if not program.running():
            raise AssertionError("%s ended (exit code %s) before showing a window %r; "
                                 "stderr:\n%s" % (program.name, program.proc.returncode,
                                                  caption, program.stderr()))
        out = tool("xdotool", "search", "--all", "--onlyvisible", "--pid", str(program.pid),
                   "--name", "^Lumora", check=False).decode()
        for wid in out.split():
            window = Window(int(wid))
            if window.name == caption:
                return window
        return None
    return wait_until(find, timeout, interval=0.1)


# ---------------------------------------------------------------------------------------------
# The sanitizer build

def asan_build_dir():
    return Path(os.environ.get("LUMORA_ASAN_BUILD_DIR", REPO / "build-asan")).resolve()


def is_sanitized(binary):
    """Whether the program was built with AddressSanitizer (GCC links its runtime as a shared
    library, clang into the program; either way the program calls __asan_init)."""
    try:
        return b"__asan_init" in Path(binary).read_bytes()
    except OSError:
        return False


SANITIZER_REPORT = re.compile(r"ERROR: (LeakSanitizer|AddressSanitizer)|runtime error:|"
                              r"SUMMARY: (Address|Leak|UndefinedBehavior)Sanitizer")


def sanitizer_environment():
    return {
        "ASAN_OPTIONS": "detect_leaks=1",
        "LSAN_OPTIONS": "suppressions=%s:print_suppressions=0" % LSAN_SUPPRESSIONS,
        "UBSAN_OPTIONS": "print_stacktrace=1:halt_on_error=1",
    }


def sanitized_program(name, binary, folder, log_stem, cwd=None, env=None, display=True):
    """A Program (not started) that runs binary through asan-run.sh, which keeps Mesa's
    libraries loaded to the end so that LeakSanitizer sees Mesa's caches as reachable.

    The program is started through a small script in folder that execs the wrapper, so the
    harness's Program runs it unchanged and the process id stays the program's own."""
    launcher = Path(folder) / ("%s-asan" % name)
    launcher.write_text('#!/bin/sh\nexec "%s" "%s" "$@"\n' % (ASAN_RUN, binary))
    launcher.chmod(0o755)
    full_env = sanitizer_environment()
    full_env.update(env or {})
    program = Program(name, cwd=cwd or Path(binary).parent, log_stem=log_stem, env=full_env,
                      display=display)
    program.binary = launcher
    return program


# ---------------------------------------------------------------------------------------------
# Texture files that are not pictures

def make_directory(path, sample):
    path.mkdir()


def make_empty(path, sample):
    path.write_bytes(b"")


def make_truncated_pixels(path, sample):
    # A whole header that promises 512 x 512 pixels, and the first few rows of them.
    path.write_bytes(sample.read_bytes()[:2000])


def make_truncated_header(path, sample):
    # The file header and half of the info header.
    path.write_bytes(sample.read_bytes()[:30])


def make_jpeg(path, sample):
    tool("convert", "bmp:%s" % sample, "jpeg:%s" % path)
    if path.read_bytes()[:3] != b"\xff\xd8\xff":
        raise AssertionError("convert made no JPEG of %s" % sample)


def make_text(path, sample):
    path.write_text("To nie jest obraz, tylko tekst.\n")


def untextured(picture, tolerance=12):
    """Whether what is drawn on the black background is all shades of grey (the plain lit
    cube: white light on a white cube, no texture colours). Edges blend into the black
    background and stay grey. Also true of an empty picture: check the cube is there."""
    lit = coloured = 0
    for r, g, b in zip(*picture.channels()):
        m = max(r, g, b)
        if m > 24:
            lit += 1
            if m - min(r, g, b) > tolerance:
                coloured += 1
    return coloured <= 0.005 * lit
