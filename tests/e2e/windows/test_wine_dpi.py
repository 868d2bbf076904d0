"""kostka.exe on a screen of 144 DPI under Wine: its window is its layout in logical units, so
its client area is half as large again as at 96 DPI, and the frame fills all of it.

Wine 8 takes the DPI from LogPixels in HKCU\\Control Panel\\Desktop (as Windows does), read as
each process starts. These tests set it in a Wine prefix of their own, on an X server of their
own large enough for the window (1303 x 748 with Wine's frame), so that neither the DPI nor
the screen's size reaches the other tests' prefix."""

import os
import subprocess
import tempfile
import unittest
from pathlib import Path

from harness import REPO, XServer, tool
from test_wine import WineTest

WINE_SH = REPO / "scripts" / "lib" / "wine.sh"
DESKTOP = r"HKCU\Control Panel\Desktop"


def bash_wine(script, *args, timeout=180):
    """Runs `script` in bash with scripts/lib/wine.sh sourced and returns what it writes to
    the file "$OUT". Its output goes to a file, not a pipe: the Wine server it may start
    stays and keeps its descriptors open."""
    with tempfile.TemporaryDirectory(prefix="lumora-e2e-wine-") as folder:
        log, out = Path(folder) / "log", Path(folder) / "out"
        with open(log, "wb") as f:
            done = subprocess.run(["bash", "-c", 'source "$0" && ' + script, str(WINE_SH), *args],
                                  env=dict(os.environ, OUT=str(out)), stdin=subprocess.DEVNULL,
                                  stdout=f, stderr=f, timeout=timeout)
        if done.returncode != 0:
            raise AssertionError("%s failed:\n%s" % (script, log.read_text(errors="replace")))
        return out.read_text() if out.exists() else ""


def client_area(window):
    """(x, y, width, height) of the window's client area inside it: under Wine the OpenGL
    drawable is a child X window of the top-level one, the frame drawn around it by Wine."""
    out = tool("xwininfo", "-children", "-id", str(window.id)).decode()
    for line in out.splitlines():
        parts = line.split()
        geometry = [p for p in parts if "x" in p and "+" in p and p[0].isdigit()]
        if parts and parts[0].startswith("0x") and geometry:
            size, x, y = geometry[0].split("+")[:3]
            w, h = size.split("x")
            return int(x), int(y), int(w), int(h)
    raise AssertionError("the window has no child window for its client area; xwininfo "
                         "said:\n%s" % out)


def edges_drawn(picture):
    """Whether the scene reaches each edge of the picture: none of the four bands of 4 pixels
    along the edges is mostly black."""
    w, h = picture.width, picture.height
    bands = (picture.crop(0, 0, w, 4), picture.crop(0, h - 4, w, 4),
             picture.crop(0, 0, 4, h), picture.crop(w - 4, 0, 4, h))
    return all(band.black_fraction() < 0.1 for band in bands)


class At144Dpi(WineTest):

    @classmethod
    def setUpClass(cls):
        cls._saved_prefix = os.environ.get("WINEPREFIX")
        cls._server = XServer(1920, 1200).start()
        cls._display = cls._server.current()
        cls._display.__enter__()
        cls._prefix = None
        try:
            # A prefix made on this display: Wine keeps the screen it was made with.
            cls._prefix = bash_wine('lumora_start_wine && printf %s "$LUMORA_WINE_PREFIX" >"$OUT"')
            os.environ["WINEPREFIX"] = cls._prefix
        except BaseException:
            cls.tearDownClass()
            raise

    @classmethod
    def tearDownClass(cls):
        if cls._prefix:
            bash_wine('LUMORA_WINE_PREFIX="$1" && lumora_stop_wine', cls._prefix)
        if cls._saved_prefix is None:
            os.environ.pop("WINEPREFIX", None)
        else:
            os.environ["WINEPREFIX"] = cls._saved_prefix
        cls._display.__exit__(None, None, None)
        cls._server.stop()

    def set_dpi(self, dpi):
        subprocess.run(["wine", "reg", "add", DESKTOP, "/v", "LogPixels", "/t", "REG_DWORD",
                        "/d", str(dpi), "/f"], stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, check=True, timeout=60)

    def kostka_client(self, dpi):
        """Starts kostka at `dpi`; returns it, its window and its client area."""
        self.set_dpi(dpi)
        program = self.start_wine("kostka")
        window = program.main_window(timeout=30)
        return program, window, client_area(window)

    def close(self, program, window):
        window.key("Escape")
        self.assertEqual(self.wait_exit(program, 15), 0)

    def test_the_client_area_is_half_as_large_again_and_the_frame_fills_it(self):
        program, window, (_, _, w96, h96) = self.kostka_client(96)
        self.close(program, window)
        program, window, (x, y, w, h) = self.kostka_client(144)
        # The layout's client area at 96 DPI, half as large again, rounded half up.
        self.assertEqual((w, h), ((3 * w96 + 1) // 2, (3 * h96 + 1) // 2),
                         "at 96 DPI the client area was %d x %d" % (w96, h96))
        window.key("n")  # the room: the scene then covers the whole view
        picture, filled = self.wait_for_picture(
            window, lambda p: edges_drawn(p.crop(x, y, w, h)))
        self.save_image(picture, "144dpi")  # for a person to look at
        self.assert_image(filled, picture, "144dpi-bands",
                          "the frame should fill the client area (%d x %d at %d, %d) to its "
                          "edges" % (w, h, x, y))
        self.close(program, window)

if __name__ == "__main__":
    unittest.main()
