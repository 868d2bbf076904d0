"""Drives the real kostka and szablon programs on an X server, as a person would.

Starts a program in a folder, finds its window by caption, types keys and moves the mouse
with xdotool, photographs the window with ImageMagick's `import`, finds SDL's message boxes
among the top-level windows, and waits for the program to end. Python standard library plus
the command-line tools xdotool, xwininfo, xprop and import. What no tool does goes through
libX11 and libXtst by ctypes: a polite close request (WM_DELETE_WINDOW, as a window manager's
close button sends it), watching windows appear and go (ScreenWatch), and releasing input a
failed test left pressed.

Under Xvfb there is no window manager: windows have no frame, the client area is the whole
window, and the programs' windows appear where they ask to be.
"""

import ctypes
import ctypes.util
import os
import re
import shutil
import signal
import subprocess
import tempfile
import time
import unittest
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]
BUILD_DIR = Path(os.environ.get("LUMORA_BUILD_DIR", REPO / "build")).resolve()
LOG_DIR = Path(os.environ.get("LUMORA_E2E_LOG_DIR", BUILD_DIR / "e2e")).resolve()

# The caption both programs end their start-up with: the OpenGL version sits in the middle.
CAPTION = re.compile(r"^Lumora, OpenGL (?P<version>\S.*\S),   F1 - Pomoc$")

TOOLS = ("xdotool", "xwininfo", "xprop", "import", "convert")


def tool(*args, timeout=10, check=True, input=None):
    """Runs a command-line tool and returns its standard output as bytes."""
    done = subprocess.run(args, input=input, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          timeout=timeout)
    if check and done.returncode != 0:
        raise RuntimeError("%s failed (%d): %s" % (" ".join(map(str, args)), done.returncode,
                                                   done.stderr.decode(errors="replace").strip()))
    return done.stdout


def wait_until(condition, timeout, interval=0.05):
    """Polls condition() until it returns something true, or returns None after timeout."""
    end = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() >= end:
            return None
        time.sleep(interval)


# ---------------------------------------------------------------------------------------------
# Pixels

class Image:
    """An RGB picture of a window, 8 bits a channel, rows top first."""

    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, bytes(rgb)

    @classmethod
    def from_ppm(cls, data):
        # P6, then width, height, maxval as whitespace-separated text, then one whitespace byte.
        fields, pos = [], 0
        while len(fields) < 4:
            while data[pos:pos + 1].isspace():
                pos += 1
            if data[pos:pos + 1] == b"#":
                pos = data.index(b"\n", pos) + 1
                continue
            end = pos
            while not data[end:end + 1].isspace():
                end += 1
            fields.append(data[pos:end])
            pos = end
        if fields[0] != b"P6" or fields[3] != b"255":
            raise ValueError("not an 8-bit binary PPM: %r" % fields)
        width, height = int(fields[1]), int(fields[2])
        rgb = data[pos + 1:pos + 1 + width * height * 3]
        if len(rgb) != width * height * 3:
            raise ValueError("short PPM: %d bytes for %dx%d" % (len(rgb), width, height))
        return cls(width, height, rgb)

    def ppm(self):
        return b"P6\n%d %d\n255\n" % (self.width, self.height) + self.rgb

    @classmethod
    def from_file(cls, path):
        """Any picture file ImageMagick reads, as RGB."""
        return cls.from_ppm(tool("convert", str(path), "-depth", "8", "ppm:-"))

    def save_png(self, path):
        tool("convert", "ppm:-", "png:%s" % path, input=self.ppm())

    def channels(self):
        return self.rgb[0::3], self.rgb[1::3], self.rgb[2::3]

    def fraction(self, predicate):
        """The share of pixels for which predicate(r, g, b) holds."""
        r, g, b = self.channels()
        return sum(1 for p in zip(r, g, b) if predicate(*p)) / (self.width * self.height)

    def black_fraction(self, tolerance=8):
        return self.fraction(lambda r, g, b: r <= tolerance and g <= tolerance and b <= tolerance)

    def blue_fraction(self):
        """The share of clearly blue pixels: blue well above both red and green."""
        return self.fraction(lambda r, g, b: b >= 48 and b >= r + 32 and b >= g + 32)

    def lit(self, threshold=24):
        """Where the scene drew something on the black background: (pixel count, centre x,
        centre y); the centre is None on a black picture."""
        count = sx = sy = 0
        w = self.width
        r, g, b = self.channels()
        for i, p in enumerate(zip(r, g, b)):
            if max(p) > threshold:
                count += 1
                sx += i % w
                sy += i // w
        if not count:
            return 0, None, None
        return count, sx / count, sy / count

    def difference(self, other, tolerance=0):
        """The share of pixels where any channel differs by more than tolerance."""
        if (self.width, self.height) != (other.width, other.height):
            return 1.0
        if self.rgb == other.rgb:
            return 0.0
        a, b = self.rgb, other.rgb
        differing = set()
        for i in range(len(a)):
            if abs(a[i] - b[i]) > tolerance:
                differing.add(i // 3)
        return len(differing) / (self.width * self.height)

    def mean(self):
        r, g, b = self.channels()
        n = self.width * self.height
        return sum(r) / n, sum(g) / n, sum(b) / n

    def crop(self, x, y, width, height):
        rows = [self.rgb[((y + j) * self.width + x) * 3:((y + j) * self.width + x + width) * 3]
                for j in range(height)]
        return Image(width, height, b"".join(rows))

    def black_box(self, min_run=200, tolerance=0):
        """The bounding box (x, y, width, height) of the rows and the columns that hold at
        least min_run black pixels: a window cleared to black on a lighter desktop, whatever
        small black things (a pointer, an icon) lie about. None when there is none."""
        # One byte a pixel, zero where every channel is dark enough: done on whole buffers at
        # once, since a Python loop over millions of pixels would take seconds.
        light = bytes(tolerance + 1) + b"\x01" * (255 - tolerance)
        planes = [int.from_bytes(c.translate(light), "big") for c in self.channels()]
        n = self.width * self.height
        mask = (planes[0] | planes[1] | planes[2]).to_bytes(n, "big")
        rows = [y for y in range(self.height)
                if self.width - sum(mask[y * self.width:(y + 1) * self.width]) >= min_run]
        columns = [x for x in range(self.width)
                   if self.height - sum(mask[x::self.width]) >= min_run]
        if not rows or not columns:
            return None
        return (columns[0], rows[0], columns[-1] - columns[0] + 1, rows[-1] - rows[0] + 1)


# ---------------------------------------------------------------------------------------------
# Windows

def window_name(wid):
    """A window's title as UTF-8 (_NET_WM_NAME, else WM_NAME), or None when it has none."""
    out = tool("xprop", "-id", str(wid), "-notype", "_NET_WM_NAME", "WM_NAME", check=False)
    text = out.decode("utf-8", errors="replace")
    for line in text.splitlines():
        m = re.match(r'^(_NET_WM_NAME|WM_NAME) = "(.*)"$', line)
        if m:
            return _unescape_xprop(m.group(2))
    return None


def _unescape_xprop(s):
    # xprop quotes '"' and '\' with a backslash and may write other bytes as octal escapes.
    raw = bytearray()
    i = 0
    data = s.encode("utf-8")
    while i < len(data):
        c = data[i]
        if c == 0x5C and i + 1 < len(data):
            nxt = data[i + 1:i + 4]
            if re.match(rb"[0-7]{3}", nxt):
                raw.append(int(nxt, 8))
                i += 4
                continue
            raw.append(data[i + 1])
            i += 2
            continue
        raw.append(c)
        i += 1
    return raw.decode("utf-8", errors="replace")


def top_level_windows():
    """The ids of the root window's children that are mapped, in stacking order."""
    out = tool("xwininfo", "-root", "-children").decode("utf-8", errors="replace")
    ids = [int(m.group(1), 16) for m in re.finditer(r"^\s+(0x[0-9a-f]+)\s", out, re.M)]
    return [w for w in ids if is_viewable(w)]


def is_viewable(wid):
    out = tool("xwininfo", "-id", str(wid), check=False).decode(errors="replace")
    return "Map State: IsViewable" in out


def is_message_box(window, title=None):
    """Whether the window is a message box (a dialog window), with the title if one is given.

    SDL names its boxes with a UTF-8 title, which `xdotool search --name` does not read, so
    the title comes from the window's properties."""
    out = tool("xprop", "-id", str(window.id), "_NET_WM_WINDOW_TYPE", check=False).decode()
    if "_NET_WM_WINDOW_TYPE_DIALOG" not in out:
        return False
    return title is None or window.name == title


def message_boxes(title=None):
    """The message boxes open now, optionally only those with the title."""
    return [w for w in map(Window, top_level_windows()) if is_message_box(w, title)]


class _XWindowEvent(ctypes.Structure):
    # The head that XCreateWindowEvent, XDestroyWindowEvent, XMapEvent and XUnmapEvent share.
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("event", ctypes.c_ulong), ("window", ctypes.c_ulong)]


class _XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class _XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xclient", _XClientMessageEvent),
                ("xwindow", _XWindowEvent), ("pad", ctypes.c_long * 24)]


def _libx11():
    lib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    lib.XOpenDisplay.restype = ctypes.c_void_p
    lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    lib.XInternAtom.restype = ctypes.c_ulong
    lib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    lib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.POINTER(_XEvent)]
    lib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    lib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    lib.XDefaultRootWindow.restype = ctypes.c_ulong
    lib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    lib.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
    lib.XPending.argtypes = [ctypes.c_void_p]
    lib.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(_XEvent)]
    return lib


_MAP_NOTIFY, _UNMAP_NOTIFY, _DESTROY_NOTIFY = 19, 18, 17
_SUBSTRUCTURE_NOTIFY_MASK = 1 << 19


class ScreenWatch:
    """Sees every top-level window appear and go, in order, from a connection of its own.

    Message boxes need this: SDL opens each box on a fresh connection, so one box closing and
    the next opening can reuse the very same window id within a few milliseconds, and a
    snapshot of the window list cannot tell "still open" from "closed and the next one open"."""

    def __init__(self):
        self._x = _libx11()
        self._display = self._x.XOpenDisplay(None)
        if not self._display:
            raise RuntimeError("cannot open the X display %r" % os.environ.get("DISPLAY"))
        root = self._x.XDefaultRootWindow(self._display)
        self._x.XSelectInput(self._display, root, _SUBSTRUCTURE_NOTIFY_MASK)
        self._x.XSync(self._display, False)
        self.events = []  # ("map" | "gone", window id), in the order the server sent them
        self._seen = 0    # events before this index were offered to next_map already

    def close(self):
        if self._display:
            self._x.XCloseDisplay(self._display)
            self._display = None

    def poll(self):
        event = _XEvent()
        while self._x.XPending(self._display):
            self._x.XNextEvent(self._display, ctypes.byref(event))
            if event.type == _MAP_NOTIFY:
                self.events.append(("map", event.xwindow.window))
            elif event.type in (_UNMAP_NOTIFY, _DESTROY_NOTIFY):
                self.events.append(("gone", event.xwindow.window))

    def next_map(self, accept, timeout):
        """The next window mapped since the last call that accept(Window) takes, or None."""
        def find():
            self.poll()
            while self._seen < len(self.events):
                kind, wid = self.events[self._seen]
                self._seen += 1
                if kind == "map" and is_viewable(wid) and accept(Window(wid)):
                    window = Window(wid)
                    window.mapped_at = self._seen - 1
                    return window
            return None
        return wait_until(find, timeout)

    def gone(self, window, timeout):
        """Waits until the window, as mapped at window.mapped_at, is unmapped or destroyed."""
        def find():
            self.poll()
            return any(e == ("gone", window.id) for e in self.events[window.mapped_at + 1:])
        return wait_until(find, timeout) is not None

    def maps_since(self, window, accept):
        """The windows mapped after window was that accept(Window) takes (still open ones)."""
        self.poll()
        return [Window(w) for kind, w in self.events[window.mapped_at + 1:]
                if kind == "map" and is_viewable(w) and accept(Window(w))]


def send_delete_window(wid):
    """Asks the window to close exactly as a window manager's close button does: a
    WM_PROTOCOLS client message carrying WM_DELETE_WINDOW. (`xdotool windowclose` destroys
    the window instead, and `wmctrl -c` needs a window manager to pass the request on.)"""
    x = _libx11()
    display = x.XOpenDisplay(None)
    if not display:
        raise RuntimeError("cannot open the X display %r" % os.environ.get("DISPLAY"))
    try:
        event = _XEvent()
        event.xclient.type = 33  # ClientMessage
        event.xclient.window = wid
        event.xclient.message_type = x.XInternAtom(display, b"WM_PROTOCOLS", False)
        event.xclient.format = 32
        event.xclient.data[0] = x.XInternAtom(display, b"WM_DELETE_WINDOW", False)
        event.xclient.data[1] = 0  # CurrentTime
        if not x.XSendEvent(display, wid, False, 0, ctypes.byref(event)):
            raise RuntimeError("XSendEvent refused the close request")
        x.XSync(display, False)
    finally:
        x.XCloseDisplay(display)


def release_stuck_input():
    """Releases every key and mouse button the server holds down (a test that died between a
    press and its release), so one test's input cannot reach the next test's program.
    Returns what was down: key codes, and buttons as "button N"."""
    x = _libx11()
    xtst = ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")
    xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                       ctypes.c_ulong]
    xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                          ctypes.c_ulong]
    x.XQueryKeymap.argtypes = [ctypes.c_void_p, ctypes.c_char * 32]
    ulong, c_int = ctypes.c_ulong, ctypes.c_int
    x.XQueryPointer.argtypes = [ctypes.c_void_p, ulong, ctypes.POINTER(ulong),
                                ctypes.POINTER(ulong), ctypes.POINTER(c_int),
                                ctypes.POINTER(c_int), ctypes.POINTER(c_int),
                                ctypes.POINTER(c_int), ctypes.POINTER(ctypes.c_uint)]
    display = x.XOpenDisplay(None)
    if not display:
        raise RuntimeError("cannot open the X display %r" % os.environ.get("DISPLAY"))
    try:
        keys = (ctypes.c_char * 32)()
        x.XQueryKeymap(display, keys)
        down = [code for code in range(8, 256) if keys.raw[code // 8] & (1 << (code % 8))]
        for code in down:
            xtst.XTestFakeKeyEvent(display, code, False, 0)
        w, i, mask = ulong(), c_int(), ctypes.c_uint()
        x.XQueryPointer(display, x.XDefaultRootWindow(display), ctypes.byref(w),
                        ctypes.byref(w), ctypes.byref(i), ctypes.byref(i), ctypes.byref(i),
                        ctypes.byref(i), ctypes.byref(mask))
        for button in range(1, 6):  # Button1Mask is 1 << 8, and so on
            if mask.value & (1 << (7 + button)):
                xtst.XTestFakeButtonEvent(display, button, False, 0)
                down.append("button %d" % button)
        x.XSync(display, False)
        return down
    finally:
        x.XCloseDisplay(display)


class Window:
    """A top-level X window, driven through xdotool."""

    def __init__(self, wid):
        self.id = int(wid)

    def __repr__(self):
        return "Window(0x%x)" % self.id

    @property
    def name(self):
        return window_name(self.id)

    def geometry(self):
        """(x, y, width, height) on the screen."""
        out = tool("xdotool", "getwindowgeometry", "--shell", str(self.id)).decode()
        v = dict(line.split("=", 1) for line in out.split())
        return int(v["X"]), int(v["Y"]), int(v["WIDTH"]), int(v["HEIGHT"])

    def exists(self):
        return is_viewable(self.id)

    def owner(self):
        """The window this one is transient for (a dialog's owner), or None."""
        out = tool("xprop", "-id", str(self.id), "WM_TRANSIENT_FOR", check=False).decode()
        m = re.search(r"window id # (0x[0-9a-f]+)", out)
        return int(m.group(1), 16) if m else None

    def wm_class(self):
        """The window's class hint (instance, class), or None."""
        out = tool("xprop", "-id", str(self.id), "WM_CLASS", check=False).decode()
        m = re.search(r'= "(.*)", "(.*)"$', out.strip())
        return (m.group(1), m.group(2)) if m else None

    def protocols(self):
        return tool("xprop", "-id", str(self.id), "WM_PROTOCOLS", check=False).decode()

    def shot(self):
        return Image.from_ppm(tool("import", "-window", str(self.id), "-depth", "8", "ppm:-"))

    def key(self, *keys):
        """Types the keys (xdotool key names) into the window, one press and release each."""
        try:
            tool("xdotool", "windowfocus", str(self.id))
        except RuntimeError:
            if self.exists():
                raise
            return
        # Plain XTEST input to the focused window, the path of a real keyboard. With --window
        # xdotool asks about the window between press and release; a key that ends the program
        # (Escape) takes the window away in between, the request fails, xdotool quits and the
        # key stays down in the server, where the next program's SDL finds it pressed.
        for k in keys:
            tool("xdotool", "key", k)

    def move_to(self, x, y):
        """Puts the pointer at (x, y) in window coordinates."""
        tool("xdotool", "mousemove", "--window", str(self.id), str(x), str(y))

    def press(self, button):
        tool("xdotool", "mousedown", str(button))

    def release(self, button):
        tool("xdotool", "mouseup", str(button))

    def click(self, button, x, y):
        """Presses and releases a button at (x, y) without moving in between."""
        self.move_to(x, y)
        time.sleep(0.05)
        self.press(button)
        time.sleep(0.05)
        self.release(button)

    def drag(self, button, start, steps, step_pause=0.03):
        """Presses at start, moves through the points of steps and releases at the last one
        with no pause after the last move: the drag is released while still moving."""
        self.move_to(*start)
        time.sleep(0.05)
        self.press(button)
        time.sleep(0.05)
        for x, y in steps:
            self.move_to(x, y)
            time.sleep(step_pause)
        self.release(button)

    def wheel(self, notches):
        """Turns the wheel: positive notches away from the user (button 4), negative toward."""
        button = "4" if notches > 0 else "5"
        for _ in range(abs(notches)):
            tool("xdotool", "click", button)
            time.sleep(0.03)

    def close(self):
        send_delete_window(self.id)


def drag_across_a_box(test, window, button, open_box, close_box):
    """kostka's window, a box and the mouse: presses `button` in the window and drags, opens a
    box (open_box() presses the key and returns the box), lets the button go while the box is
    open, closes it (close_box(box)). What the window makes of the mouse afterwards must not
    depend on that: the cube stands still once the box is gone (the drag ends where it was), a
    click leaves the cube still, which it does only if the click's press is
    taken (a release alone would fling it), and a move with no button held leaves the cube
    where it is, which it does only if no drag was left held. Fails with the pictures."""
    _, _, width, height = window.geometry()
    cx, cy = width // 2, height // 2

    def still_after_a_click():
        window.click(1, cx, cy)
        picture = test.settle(window)
        time.sleep(0.3)
        later = window.shot()
        test.assert_image(later.difference(picture, 8) < 0.001, later, "spinning",
                          "after a click the cube should stand still, as a click stops a spin")
        return later

    still_after_a_click()  # the spin kostka starts with
    window.move_to(cx, cy)
    time.sleep(0.05)
    window.press(button)
    time.sleep(0.05)
    for i in range(1, 5):
        window.move_to(cx + 15 * i, cy)
        time.sleep(0.03)
    box = open_box()
    window.release(button)
    time.sleep(0.2)
    close_box(box)
    # The drag ends where it was: a release let go behind the box does not fling the cube.
    closed = test.settle(window)
    time.sleep(0.3)
    later = window.shot()
    test.assert_image(later.difference(closed, 8) < 0.001, later, "flung",
                      "the cube should stand still after the box, as it did when it opened")
    before = still_after_a_click()
    for i in range(1, 7):
        window.move_to(cx - 20 * i, cy + 6 * i)
        time.sleep(0.03)
    after = test.settle(window)
    test.assert_image(after.difference(before, 8) < 0.001, after, "followed",
                      "a move with no button held should leave the cube where it is")


# ---------------------------------------------------------------------------------------------
# Programs

class Program:
    """One run of a program: started in a folder, with its output kept in the log folder."""

    def __init__(self, name, cwd=None, log_stem="program", env=None, display=True, binary=None,
                 caption=CAPTION, args=(), stdout=None):
        self.name = name
        self.stdout_fd = stdout  # a file descriptor for its standard output instead of the log
        self.binary = Path(binary) if binary else BUILD_DIR / name / name
        self.caption = caption
        self.args = [str(a) for a in args]
        self.cwd = Path(cwd) if cwd else self.binary.parent
        self.log_stem = log_stem
        self.env = dict(os.environ)
        if not display:
            for var in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"):
                self.env.pop(var, None)
        # A value of None takes the variable away.
        for var, value in (env or {}).items():
            if value is None:
                self.env.pop(var, None)
            else:
                self.env[var] = value
        self.proc = None
        self.returncode = None

    def start(self):
        LOG_DIR.mkdir(parents=True, exist_ok=True)
        self.out_path = LOG_DIR / (self.log_stem + ".stdout")
        self.err_path = LOG_DIR / (self.log_stem + ".stderr")
        self._out = open(self.out_path, "wb")
        self._err = open(self.err_path, "wb")
        self.proc = subprocess.Popen([str(self.binary)] + self.args, cwd=str(self.cwd),
                                     env=self.env, stdin=subprocess.DEVNULL,
                                     stdout=self._out if self.stdout_fd is None
                                     else self.stdout_fd,
                                     stderr=self._err, start_new_session=True)
        return self

    @property
    def pid(self):
        return self.proc.pid

    def running(self):
        return self.proc is not None and self.proc.poll() is None

    def stderr(self):
        return self._output(self.err_path)

    def stdout(self):
        return self._output(self.out_path)

    def _output(self, path):
        self._out.flush()
        self._err.flush()
        return path.read_bytes().decode("utf-8", errors="replace")

    def windows(self):
        """The program's mapped top-level windows whose caption matches its final caption
        (CAPTION unless another was given)."""
        out = tool("xdotool", "search", "--all", "--onlyvisible", "--pid", str(self.pid),
                   check=False).decode()
        found = [Window(int(w)) for w in out.split()]
        return [w for w in found if w.name and self.caption.match(w.name)]

    def main_window(self, timeout=20):
        """Waits for the program's window to show its final caption and to draw a frame."""
        def ready():
            if not self.running():
                raise AssertionError("%s ended (exit code %s) before showing its window; "
                                     "stderr:\n%s" % (self.name, self.proc.returncode,
                                                      self.stderr()))
            found = self.windows()
            return found[0] if found else None
        window = wait_until(ready, timeout, interval=0.1)
        if window is None:
            raise AssertionError("%s showed no window with a caption matching %r in %ss"
                                 % (self.name, self.caption.pattern, timeout))
        return window

    def wait(self, timeout=10):
        """Waits for the process to end; returns its exit code, or None if it is still running."""
        try:
            self.returncode = self.proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            return None
        return self.returncode

    def stop(self):
        """Ends the process if it still runs (a test that failed half way)."""
        if self.running():
            os.killpg(self.proc.pid, signal.SIGKILL)
            self.proc.wait(timeout=10)
        for f in (getattr(self, "_out", None), getattr(self, "_err", None)):
            if f:
                f.close()


class E2ETest(unittest.TestCase):
    """Base for the end-to-end tests: starts programs, cleans up, keeps evidence of failures.

    On a failure the harness's runner calls save_evidence(), which writes a PNG of the whole
    screen next to the program's logs in LOG_DIR."""

    def setUp(self):
        missing = [t for t in TOOLS if not shutil.which(t)]
        if missing:
            self.fail("missing tools: %s (scripts/test installs them)" % ", ".join(missing))
        if not os.environ.get("DISPLAY"):
            self.fail("no DISPLAY: run through scripts/test, which starts Xvfb")
        stuck = release_stuck_input()
        if stuck:
            print("  (released keys left down by an earlier test: %s)" % stuck)
        self.screen = ScreenWatch()
        self.addCleanup(self.screen.close)
        self.programs = []
        self.addCleanup(self._stop_programs)
        self._stem = self.id().split(".", 1)[-1]

    def _stop_programs(self):
        for p in self.programs:
            p.stop()

    def start(self, name, cwd=None, **kw):
        binary = Path(kw.get("binary") or BUILD_DIR / name / name)
        if not binary.exists():
            self.fail("%s is not built (%s)" % (name, binary))
        program = Program(name, cwd=cwd, log_stem="%s.%d" % (self._stem, len(self.programs)),
                          **kw)
        self.programs.append(program)
        return program.start()

    def temp_dir(self):
        d = tempfile.mkdtemp(prefix="lumora-e2e-")
        self.addCleanup(shutil.rmtree, d, True)
        return d

    def save_evidence(self):
        """Writes a screenshot of the whole screen for the failed test (best effort)."""
        try:
            LOG_DIR.mkdir(parents=True, exist_ok=True)
            image = Image.from_ppm(tool("import", "-window", "root", "-depth", "8", "ppm:-"))
            image.save_png(LOG_DIR / (self._stem + ".screen.png"))
        except Exception as e:  # noqa: BLE001 - evidence is a bonus, never a second failure
            print("  (no screenshot: %s)" % e)

    def save_image(self, image, label):
        """Keeps a picture a test compared, named after the test."""
        LOG_DIR.mkdir(parents=True, exist_ok=True)
        path = LOG_DIR / ("%s.%s.png" % (self._stem, label))
        image.save_png(path)
        return path

    def assert_image(self, ok, image, label, message):
        if not ok:
            path = self.save_image(image, label)
            self.fail("%s (picture: %s)" % (message, path))

    # --- helpers that read like what a person checks -----------------------------------------

    def wait_for_box(self, program, title, timeout=10):
        """Waits for the next message box with the title to open and returns it."""
        def accept(window):
            return is_message_box(window, title)

        def find():
            if not program.running():
                raise AssertionError("%s ended (exit code %s) while a box %r was awaited"
                                     % (program.name, program.proc.returncode, title))
            return self.screen.next_map(accept, 0)
        box = wait_until(find, timeout, interval=0.1)
        if box is None:
            self.fail("no message box titled %r appeared in %ss" % (title, timeout))
        return box

    def close_box(self, box, timeout=5):
        """Closes a message box with Return, as a person confirms it."""
        box.key("Return")
        if not self.screen.gone(box, timeout):
            self.fail("the message box %r did not close on Return" % box)

    def wait_exit(self, program, timeout=10):
        rc = program.wait(timeout)
        if rc is None:
            self.fail("%s still runs %ss later" % (program.name, timeout))
        return rc

    def wait_for_picture(self, window, condition, timeout=5):
        """Photographs the window until condition(picture) holds; returns the last picture and
        whether it held."""
        last = [None]

        def check():
            last[0] = window.shot()
            return condition(last[0])
        held = wait_until(check, timeout, interval=0.1) is not None
        return last[0], held

    def settle(self, window, timeout=3):
        """Waits until two pictures a little apart are the same (nothing is moving any more)
        and returns the picture."""
        previous = window.shot()
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            time.sleep(0.15)
            current = window.shot()
            if current.rgb == previous.rgb:
                return current
            previous = current
        return previous


# ---------------------------------------------------------------------------------------------
# Wayland

class XServer:
    """A private Xvfb of a given screen size, for tests that need a bigger screen than the
    shared one. `with server.current():` points DISPLAY, and so every tool, at it."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.proc = None
        self.display = None

    def start(self):
        read, write = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0",
             "%dx%dx24" % (self.width, self.height), "-nolisten", "tcp"],
            pass_fds=(write,), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
            stderr=subprocess.PIPE, start_new_session=True)
        os.close(write)
        # Xvfb writes its display number once it accepts connections.
        with os.fdopen(read) as numbers:
            number = numbers.readline().strip()
        if not number:
            self.proc.wait(timeout=10)
            raise RuntimeError("Xvfb %dx%d did not start: %s" % (
                self.width, self.height, self.proc.stderr.read().decode(errors="replace")))
        self.display = ":" + number
        return self

    def stop(self):
        if self.proc and self.proc.poll() is None:
            self.proc.terminate()
            self.proc.wait(timeout=10)

    class _Current:
        def __init__(self, display):
            self.display, self.saved = display, None

        def __enter__(self):
            self.saved = os.environ.get("DISPLAY")
            os.environ["DISPLAY"] = self.display

        def __exit__(self, *exc):
            if self.saved is None:
                os.environ.pop("DISPLAY", None)
            else:
                os.environ["DISPLAY"] = self.saved

    def current(self):
        return XServer._Current(self.display)


class Weston:
    """A Wayland compositor for the programs, with a runtime folder and a socket of its own.

    backend "x11": nested in the X display as one window, with a seat that gets the X input,
    so xdotool typing at weston's window reaches the focused client and `import` photographs
    what weston shows. backend "headless": no window and no seat at all."""

    _count = 0
    WINDOW_NAME = "Weston Compositor - screen0"

    def __init__(self, backend="x11", width=1024, height=768, scale=1, log_stem="weston"):
        Weston._count += 1
        self.backend, self.width, self.height, self.scale = backend, width, height, scale
        self.socket = "lumora-e2e-%d-%d" % (os.getpid(), Weston._count)
        self.log_path = LOG_DIR / ("%s.log" % log_stem)
        self.runtime_dir = None
        self.proc = None
        self.window = None

    def start(self, timeout=15):
        LOG_DIR.mkdir(parents=True, exist_ok=True)
        self.runtime_dir = tempfile.mkdtemp(prefix="lumora-wl-")  # mode 0700, as it must be
        env = dict(os.environ, XDG_RUNTIME_DIR=self.runtime_dir)
        env.pop("WAYLAND_DISPLAY", None)
        before = set(top_level_windows()) if self.backend == "x11" else set()
        with open(self.log_path, "wb") as log:
            self.proc = subprocess.Popen(
                ["weston", "--backend=%s-backend.so" % self.backend, "--socket=" + self.socket,
                 "--no-config", "--width=%d" % self.width, "--height=%d" % self.height,
                 "--scale=%d" % self.scale],
                env=env, stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                start_new_session=True)

        def ready():
            if self.proc.poll() is not None:
                raise AssertionError("weston ended (exit code %s) while starting; its log:\n%s"
                                     % (self.proc.returncode, self.log()))
            if not os.path.exists(os.path.join(self.runtime_dir, self.socket)):
                return None
            if self.backend != "x11":
                return True
            new = [Window(w) for w in top_level_windows() if w not in before]
            found = [w for w in new if w.name == self.WINDOW_NAME]
            return found[0] if found else None
        found = wait_until(ready, timeout, interval=0.1)
        if not found:
            raise AssertionError("weston's socket %s%s did not appear in %ss; its log:\n%s" % (
                self.socket, " and its X window" if self.backend == "x11" else "", timeout,
                self.log()))
        if self.backend == "x11":
            self.window = found
            # The desktop shell places windows out of the way of its panel only once it is
            # up, so no program starts before weston shows its desktop: a grey background
            # where the output was black.
            shown = wait_until(lambda: self.window.shot().black_fraction() < 0.1, timeout, 0.1)
            if not shown:
                raise AssertionError("weston's window stayed black for %ss (no desktop shell); "
                                     "its log:\n%s" % (timeout, self.log()))
        return self

    def log(self):
        try:
            return self.log_path.read_text(errors="replace")[-3000:]
        except OSError:
            return "(no log)"

    def click(self, x, y):
        """Clicks the left button at (x, y) of weston's output. weston takes the pointer's
        place from where it enters the window and follows later moves as steps from there, so
        the pointer first leaves the window (weston's window sits at the screen's origin,
        and the screen is bigger) and comes back in at the place."""
        _, _, width, height = self.window.geometry()
        tool("xdotool", "mousemove", str(width + 5), str(height + 5))
        time.sleep(0.1)
        self.window.click(1, x, y)

    def client_env(self):
        """What a program needs to find this compositor (its X display goes: Program with
        display=False takes DISPLAY away)."""
        return {"WAYLAND_DISPLAY": self.socket, "XDG_RUNTIME_DIR": self.runtime_dir}

    def stop(self):
        if self.proc and self.proc.poll() is None:
            os.killpg(self.proc.pid, signal.SIGTERM)
            try:
                self.proc.wait(timeout=10)
            except subprocess.TimeoutExpired:
                os.killpg(self.proc.pid, signal.SIGKILL)
                self.proc.wait(timeout=10)
        if self.runtime_dir:
            shutil.rmtree(self.runtime_dir, ignore_errors=True)


def child_commands(pid):
    """The command lines (lists of arguments) of the processes whose parent is pid."""
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry, "rb") as f:
                stat = f.read()
            # The field after the parenthesised command name is the state, then the parent.
            parent = int(stat[stat.rindex(b")") + 2:].split()[1])
            if parent != pid:
                continue
            with open("/proc/%s/cmdline" % entry, "rb") as f:
                found.append([a.decode(errors="replace") for a in f.read().split(b"\0")[:-1]])
        except (OSError, ValueError):
            continue
    return found
