"""How the programs hold up when something fails: an OpenGL set-up that fails at each of its
steps (the platform's LUMORA_GL_FAULTS seam), texture files that are no pictures, and what the
sanitizer build finds in a short real session and on the way out without a display.

The sanitizer tests use the programs of the sanitizer build in $LUMORA_ASAN_BUILD_DIR
(build-asan/ by default) and skip when that build has no programs."""

import os
import time
from pathlib import Path

from harness import BUILD_DIR, E2ETest, is_message_box, wait_until
import reliability_support as rs

PROGRAMS = ("szablon", "kostka")
TEXTURES = ("tekstura1.bmp", "tekstura2.bmp", "tekstura3.bmp")

PIXEL_FORMAT = "Nie udało się ustalić formatu pikseli"
CONTEXT = "Nie udało się pobrać uchwytu kontekstu grafiki"
CURRENT = "Inicjacja grafiki OpenGL nie powiodła się"
# With no current context the OpenGL version is empty, and so is its part of the caption.
CAPTION_WITHOUT_GL = "Lumora, OpenGL ,   F1 - Pomoc"

# LUMORA_GL_FAULTS -> the messages, in order. A context needs a pixel format, so a refused
# format also costs the context; making a missing context current makes none current, which
# succeeds, so a missing context never adds the third message, even when "current" is asked
# to fail too.
GL_FAULTS = (
    ("pixelformat", (PIXEL_FORMAT, CONTEXT)),
    ("context", (CONTEXT,)),
    ("current", (CURRENT,)),
    ("context,current", (CONTEXT,)),
)

# Two runs of kostka, each with all three texture files broken, five kinds spread over them.
BROKEN_TEXTURES = (
    ("directory, empty file, truncated pixel data",
     (rs.make_directory, rs.make_empty, rs.make_truncated_pixels)),
    ("JPEG, text file, truncated header",
     (rs.make_jpeg, rs.make_text, rs.make_truncated_header)),
)


def missing_texture_message(name):
    return "Brak pliku tekstury " + name


class ReliabilityTest(E2ETest):

    def assert_box_says(self, box, binary, title, text):
        """The box shows exactly text: it is the same picture as a reference box with it."""
        seen = rs.box_picture(box)
        expected = rs.reference_box(binary, title, text)
        if seen.rgb != expected.rgb or (seen.width, seen.height) != (expected.width,
                                                                     expected.height):
            self.failed_boxes = getattr(self, "failed_boxes", 0) + 1
            shown = self.save_image(seen, "box%d" % self.failed_boxes)
            wanted = self.save_image(expected, "box%d-expected" % self.failed_boxes)
            self.fail("the box should say %r (its picture: %s, the expected one: %s)"
                      % (text, shown, wanted))

    def confirm_boxes(self, program, binary, title, texts):
        """Waits for one box after another, checks each one's text, closes it with Return."""
        for text in texts:
            box = self.wait_for_box(program, title)
            self.assert_box_says(box, binary, title, text)
            self.close_box(box)

    def fail_on_extra_box(self, timeout=0):
        extra = self.screen.next_map(is_message_box, timeout)
        if extra is not None:
            path = self.save_image(rs.box_picture(extra), "extra-box")
            self.fail("one message box more than expected, titled %r (picture: %s)"
                      % (extra.name, path))

    def window_after_boxes(self, program, find, timeout=20):
        """Waits for the window that find() returns, failing at once if one more box opens
        instead; then checks that no box follows the window either."""
        def step():
            self.fail_on_extra_box()
            return find()
        window = wait_until(step, timeout, interval=0.1)
        self.assertIsNotNone(window, "%s showed no window in %ss" % (program.name, timeout))
        self.fail_on_extra_box(0.5)
        return window


class GlSetupFailures(ReliabilityTest):
    """Each failing step of the OpenGL set-up is reported in Polish, and the window still
    opens and still answers its keys."""

    @classmethod
    def setUpClass(cls):
        # The reference boxes are drawn before any test watches the screen for boxes. Without
        # a display or a program the test itself says what is missing.
        for name in PROGRAMS:
            if os.environ.get("DISPLAY") and (BUILD_DIR / name / name).exists():
                for text in (PIXEL_FORMAT, CONTEXT, CURRENT):
                    rs.reference_box(BUILD_DIR / name / name, name, text)

    def test_each_failing_step_shows_its_messages_in_order_then_the_window_works(self):
        for name in PROGRAMS:
            for faults, messages in GL_FAULTS:
                with self.subTest(program=name, faults=faults):
                    code, stderr = self.run_failing_setup(name, faults, messages)
                    if code == 1 and "BadWindow" in stderr and "X_SendEvent" in stderr:
                        # A race inside SDL's X11 message box, seen now and then on the first
                        # run of a fresh process: Xlib ends the program. Tried once more; a
                        # second such exit fails the test.
                        code, stderr = self.run_failing_setup(name, faults, messages)
                    self.assertEqual(code, 0, stderr)

    def run_failing_setup(self, name, faults, messages):
        """One run with the given faults: its boxes, then Enter, F1 and Escape; returns the
        exit code and standard error."""
        binary = BUILD_DIR / name / name
        program = self.start(name, env={"LUMORA_GL_FAULTS": faults})
        # ShowMessage boxes have no caption of their own: the program's name.
        self.confirm_boxes(program, binary, name, messages)
        window = self.window_after_boxes(program, lambda: rs.window_with_caption(
            program, CAPTION_WITHOUT_GL, 0))
        # Enter has nothing to maximise under no window manager; the program
        # must take it and go on answering.
        window.key("Return")
        window.key("F1")
        self.close_box(self.wait_for_box(program, "TLumora"))
        self.assertTrue(program.running(), program.stderr())
        window.key("Escape")
        return self.wait_exit(program), program.stderr()


class BrokenTextureFiles(ReliabilityTest):
    """kostka with texture files it cannot read: one message each, then a plain cube."""

    @classmethod
    def setUpClass(cls):
        binary = BUILD_DIR / "kostka" / "kostka"
        if os.environ.get("DISPLAY") and binary.exists():
            for texture in TEXTURES:
                rs.reference_box(binary, "kostka", missing_texture_message(texture))

    def test_each_unreadable_file_is_reported_once_and_the_cube_is_drawn_plain(self):
        binary = BUILD_DIR / "kostka" / "kostka"
        sample = BUILD_DIR / "kostka" / "tekstura1.bmp"
        if not sample.exists():
            self.fail("the build made no textures in %s" % sample.parent)
        for label, makers in BROKEN_TEXTURES:
            with self.subTest(files=label):
                folder = Path(self.temp_dir())
                for texture, make in zip(TEXTURES, makers):
                    make(folder / texture, sample)
                program = self.start("kostka", cwd=folder)
                self.confirm_boxes(program, binary, "kostka",
                                   [missing_texture_message(t) for t in TEXTURES])
                window = self.window_after_boxes(program, lambda: next(iter(program.windows()),
                                                                       None))
                # 'Q' stops the spin; the still picture shows the cube in plain lit grey.
                window.key("q")
                still = self.settle(window)
                count, _, _ = still.lit()
                self.assert_image(count > 0.03 * still.width * still.height, still,
                                  "no-cube", "the cube should be in the window")
                self.assert_image(rs.untextured(still), still, "coloured",
                                  "with no readable texture the cube should be plain grey")
                window.key("Escape")
                self.assertEqual(self.wait_exit(program), 0, program.stderr())


class SanitizerBuild(ReliabilityTest):
    """The programs of the sanitizer build: a short real session ends with exit code 0 and no
    report from AddressSanitizer, LeakSanitizer or UndefinedBehaviorSanitizer."""

    def setUp(self):
        self.asan_dir = rs.asan_build_dir()
        binaries = [self.asan_dir / name / name for name in PROGRAMS]
        missing = [str(b) for b in binaries if not rs.is_sanitized(b)]
        if missing:
            self.skipTest("no sanitizer build of the programs (%s); set LUMORA_ASAN_BUILD_DIR"
                          % ", ".join(missing))
        super().setUp()

    def start_sanitized(self, name, **kw):
        program = rs.sanitized_program(name, self.asan_dir / name / name, self.temp_dir(),
                                       "%s.asan.%d" % (self._stem, len(self.programs)), **kw)
        self.programs.append(program)
        return program.start()

    def assert_clean_exit(self, program, expected_rc, timeout=30):
        rc = self.wait_exit(program, timeout)
        if rs.SANITIZER_REPORT.search(program.stderr()):
            self.fail("a sanitizer report (log: %s):\n%s" % (program.err_path, program.stderr()))
        self.assertEqual(rc, expected_rc, program.stderr())

    def use_briefly(self, program, window):
        _, _, w, h = window.geometry()
        x, y = w // 2, h // 2
        window.drag(1, (x, y), [(x + 10 * i, y + 3 * i) for i in range(1, 8)])
        window.drag(3, (x, y), [(x - 6 * i, y - 4 * i) for i in range(1, 6)])
        window.move_to(x, y)
        window.wheel(1)
        window.wheel(-1)
        window.key("n", "t", "m", "b", "a", "1", "4", "equal", "minus", "Left", "Up", "q",
                   "n", "m", "b", "a")
        window.key("F1")
        self.close_box(self.wait_for_box(program, "TLumora"))
        time.sleep(0.3)

    def test_a_short_session_ends_without_a_leak_or_a_sanitizer_report(self):
        for name in PROGRAMS:
            with self.subTest(program=name):
                program = self.start_sanitized(name)
                window = program.main_window(timeout=30)
                self.use_briefly(program, window)
                window.key("Escape")
                self.assert_clean_exit(program, 0)

    def test_the_failure_paths_end_without_a_leak_or_a_sanitizer_report(self):
        # A context that never becomes current and three unreadable textures: the paths that
        # give up half way and must still release what they took.
        folder = Path(self.temp_dir())
        sample = self.asan_dir / "kostka" / "tekstura1.bmp"
        for texture, make in zip(TEXTURES, (rs.make_truncated_pixels, rs.make_jpeg,
                                            rs.make_directory)):
            make(folder / texture, sample)
        program = self.start_sanitized("kostka", cwd=folder, env={"LUMORA_GL_FAULTS": "current"})
        for _ in range(1 + len(TEXTURES)):
            self.close_box(self.wait_for_box(program, "kostka", timeout=30))
        window = rs.window_with_caption(program, CAPTION_WITHOUT_GL, timeout=30)
        self.assertIsNotNone(window, "no window with the caption %r" % CAPTION_WITHOUT_GL)
        window.key("t", "F1")
        self.close_box(self.wait_for_box(program, "TLumora"))
        window.key("Escape")
        self.assert_clean_exit(program, 0)

    def test_without_a_display_it_fails_with_exit_code_1_and_no_report(self):
        # The message itself is checked on the main build (test_programs); here: it is an
        # orderly failure, no signal and nothing left behind.
        for name in PROGRAMS:
            with self.subTest(program=name):
                program = self.start_sanitized(name, display=False)
                self.assert_clean_exit(program, 1)
                self.assertIn("Nie można otworzyć ekranu", program.stderr())
