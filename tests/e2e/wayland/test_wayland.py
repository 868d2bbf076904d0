"""Both programs on a Wayland desktop, natively (no DISPLAY for the program): on weston nested
in a private Xvfb, with and without window decorations, on an output of scale 2, and on a
compositor that offers no input seat.

weston's x11 backend shows its output as one X window and turns the X input it gets into a
seat, so xdotool typing at that window reaches the client weston has focused (the newest
window), and `import` photographs what weston shows. weston draws a grey desktop with a dark
panel, so a program's client area is found as the black rectangle both programs clear their
window to."""

import contextlib
import shutil
import unittest

from harness import E2ETest, Weston, XServer, child_commands, wait_until

PROGRAMS = ("szablon", "kostka")
CLIENT_SIZE = (870, 500)  # both programs' window, in the compositor's logical pixels

_server = None


def setUpModule():
    global _server
    if not shutil.which("weston"):
        raise unittest.SkipTest("weston is not installed (scripts/test installs it)")
    # Room for weston's window at scale 2: the programs' windows are 1740 x 1000 pixels there.
    _server = XServer(2000, 1300).start()


def tearDownModule():
    if _server:
        _server.stop()


def is_gtk_box_grey(r, g, b):
    # The light, neutral grey of a GTK dialog (zenity), which neither program draws.
    return min(r, g, b) >= 235 and max(r, g, b) - min(r, g, b) <= 4


class WaylandTest(E2ETest):
    """Runs its tests with DISPLAY at the private X server and one weston for the class."""

    WESTON = {}

    @classmethod
    def setUpClass(cls):
        cls._display = _server.current()
        cls._display.__enter__()
        cls.weston = Weston(log_stem=cls.__name__ + ".weston", **cls.WESTON)
        try:
            cls.weston.start()
        except BaseException:
            cls.tearDownClass()
            raise

    @classmethod
    def tearDownClass(cls):
        cls.weston.stop()
        cls._display.__exit__(None, None, None)

    def start_native(self, name, env=None):
        """Starts the program on weston alone: no X display in its environment. It is
        stopped at the end of the subtest that started it, so the next one has the desktop
        to itself."""
        program = self.start(name, display=False,
                             env=dict(self.weston.client_env(), **(env or {})))
        self._subtest_programs.append(program)
        return program

    @contextlib.contextmanager
    def subTest(self, **params):
        self._subtest_programs = []
        try:
            with super().subTest(**params):
                yield
        finally:
            for program in self._subtest_programs:
                program.stop()

    def setUp(self):
        super().setUp()
        self._subtest_programs = []

    def compositor_shot(self):
        return self.weston.window.shot()

    def wait_for_frame(self, program, size, timeout=20):
        """Waits until weston shows the program's client area: a black rectangle of `size`
        pixels. Returns its box (x, y, width, height); fails with the last picture and the
        black area found in it."""
        last = {}

        def shown():
            if not program.running():
                raise AssertionError("%s ended (exit code %s) before its window showed; "
                                     "stderr:\n%s" % (program.name, program.proc.returncode,
                                                      program.stderr()))
            last["picture"] = self.compositor_shot()
            last["box"] = last["picture"].black_box()
            return last["box"] if last["box"] and last["box"][2:] == size else None
        box = wait_until(shown, timeout, interval=0.2)
        if box is None:
            self.assert_image(False, last["picture"], program.name + "-no-frame",
                              "weston showed no %dx%d client area of %s in %ss; black area "
                              "found: %s" % (size + (program.name, timeout, last["box"])))
        return box

    def wait_for_screen(self, condition, label, message, timeout=10):
        last = {}

        def check():
            last["picture"] = self.compositor_shot()
            return condition(last["picture"])
        if not wait_until(check, timeout, interval=0.2):
            self.assert_image(False, last["picture"], label, message)
        return last["picture"]

    def end_with_escape(self, program):
        self.weston.window.key("Escape")
        self.assertEqual(self.wait_exit(program), 0, program.stderr())


class OnWeston(WaylandTest):

    def test_each_program_shows_a_frame_answers_n_and_f1_and_ends_on_escape(self):
        for name in PROGRAMS:
            with self.subTest(program=name):
                program = self.start_native(name)
                x, y, w, h = self.wait_for_frame(program, CLIENT_SIZE)

                def room_fraction(picture):
                    return picture.crop(x, y, w, h).blue_fraction()
                self.assertLess(room_fraction(self.compositor_shot()), 0.05, "no room before N")
                self.weston.window.key("n")
                self.wait_for_screen(lambda p: room_fraction(p) >= 0.3, name + "-room",
                                     "N should show the blue room in %s's window" % name)

                self.weston.window.key("F1")
                help_boxes = lambda: [c for c in child_commands(program.pid)
                                      if "zenity" in c[0] and "TLumora" in c]
                self.wait_for_screen(
                    lambda p: help_boxes() and p.fraction(is_gtk_box_grey) >= 0.05,
                    name + "-help", "F1 should show the help box through zenity (zenity "
                    "children: %s)" % child_commands(program.pid))
                self.weston.window.key("Return")
                self.wait_for_screen(lambda p: not help_boxes(), name + "-help-open",
                                     "Return should close the help box")
                self.assertTrue(program.running(), program.stderr())
                # weston gives the keyboard to no one when the box goes; a click in the window
                # gives it back, as a person would do.
                self.weston.click(x + w // 2, y + h // 2)
                self.end_with_escape(program)

    def test_a_window_without_decorations_shows_its_first_frame_under_its_app_id(self):
        # Without libdecor's plugin a window has no frame of its own, so nothing shows until
        # the program commits a frame, even one that never redraws by itself (szablon).
        # WAYLAND_DEBUG writes the requests the program sends on its standard error.
        no_plugins = self.temp_dir()
        for name in PROGRAMS:
            with self.subTest(program=name):
                program = self.start_native(name, env={"LIBDECOR_PLUGIN_DIR": no_plugins,
                                                       "WAYLAND_DEBUG": "client"})
                self.wait_for_frame(program, CLIENT_SIZE)
                self.assertIn('set_app_id("lumora-%s")' % name, program.stderr())
                self.end_with_escape(program)


class OnWestonAtScale2(WaylandTest):
    """A HiDPI output: a window of 870 x 500 is drawn in 1740 x 1000 pixels."""

    WESTON = {"scale": 2, "width": 960, "height": 620}
    DRAWABLE = (2 * CLIENT_SIZE[0], 2 * CLIENT_SIZE[1])

    def test_the_frame_fills_the_doubled_drawable(self):
        program = self.start_native("szablon")
        x, y, w, h = self.wait_for_frame(program, self.DRAWABLE)
        self.weston.window.key("n")
        # The room fills the whole window, in each quarter, not one corner of it.
        quarters = [(x + i * w // 2, y + j * h // 2, w // 2, h // 2)
                    for i in (0, 1) for j in (0, 1)]
        self.wait_for_screen(
            lambda p: all(p.crop(*q).blue_fraction() >= 0.9 for q in quarters), "room",
            "the room should fill every quarter of the 1740x1000 window")
        self.end_with_escape(program)

    def test_the_cube_sits_in_the_middle_of_the_doubled_drawable(self):
        program = self.start_native("kostka")
        x, y, w, h = self.wait_for_frame(program, self.DRAWABLE)
        picture = self.compositor_shot()
        count, cx, cy = picture.crop(x, y, w, h).lit()
        self.assert_image(count and abs(cx - w / 2) < w * 0.1 and abs(cy - h / 2) < h * 0.1,
                          picture, "cube", "the cube should be drawn about the middle of the "
                          "window; lit pixels: %d about %s, %s" % (count, cx, cy))
        self.end_with_escape(program)


class OnASeatlessCompositor(WaylandTest):
    """weston's headless backend offers no wl_seat: a program must refuse it, not crash."""

    WESTON = {"backend": "headless"}

    def test_each_program_refuses_it_with_the_no_display_message(self):
        for name in PROGRAMS:
            with self.subTest(program=name):
                program = self.start_native(name)
                rc = self.wait_exit(program, timeout=20)
                err = program.stderr()
                self.assertEqual(rc, 1, "exit code %s (a negative one is a signal); stderr:\n%s"
                                 % (rc, err))
                self.assertIn("Nie można otworzyć ekranu", err)
                self.assertIn("WAYLAND_DISPLAY=" + self.weston.socket, err)
