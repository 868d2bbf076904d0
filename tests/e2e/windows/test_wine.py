"""kostka.exe and szablon.exe, the Windows build, under Wine on the X display, driven with real
input: the caption, the help box, the room, a drag, the wheel, a button let go while the help
box is open, Escape, the boxes of missing textures and of a broken OpenGL, and a start with no
display. scripts/test runs these in a Wine prefix of its own (WINEPREFIX is set, one
wineserver runs).

Under Wine the programs' windows are Wine's own X windows, frame drawn by Wine; message boxes
are windows titled with the box's caption ("TLumora" for help, the program's name for a
message)."""

import os
import re
import shutil
import subprocess
import time
import zipfile
from pathlib import Path

from harness import (BUILD_DIR, CAPTION, REPO, E2ETest, Program, Window, drag_across_a_box,
                     is_viewable, tool, wait_until)

TEXTURES = ("tekstura1.bmp", "tekstura2.bmp", "tekstura3.bmp")
POLISH_FOLDER = "tekstury-żółw"
TOOLCHAIN = REPO / "cmake" / "toolchains" / "mingw-w64-x86_64.cmake"
NO_VERSION = re.compile(r"^Lumora, OpenGL ,   F1 - Pomoc$")


class WineProgram(Program):
    """A program of the Windows build, started with wine. Its window is found by caption
    alone: the process that owns it is Wine's, and one program runs at a time."""

    def __init__(self, name, args=(), cwd=None, exe=None, **kw):
        self.exe = Path(exe) if exe else BUILD_DIR / name / (name + ".exe")
        super().__init__(name, cwd=cwd or self.exe.parent, binary=shutil.which("wine") or "wine",
                         args=[self.exe, *args], **kw)

    def windows(self):
        out = tool("xdotool", "search", "--all", "--onlyvisible", "--name", "^Lumora",
                   check=False).decode()
        found = [Window(int(w)) for w in out.split()]
        return [w for w in found if w.name and self.caption.match(w.name)]


class WineTest(E2ETest):

    def setUp(self):
        super().setUp()
        if not os.environ.get("WINEPREFIX"):
            self.fail("no WINEPREFIX: run through scripts/test, which makes a Wine prefix")
        self._seen = 0        # ScreenWatch events already looked at
        self._candidates = []  # (window id, event index) mapped, not yet named

    def start_wine(self, name, args=(), cwd=None, **kw):
        program = WineProgram(name, args=args, cwd=cwd,
                              log_stem="%s.%d" % (self._stem, len(self.programs)), **kw)
        if not program.exe.exists():
            self.fail("%s is not built (%s)" % (name, program.exe))
        self.programs.append(program)
        return program.start()

    def box(self, program, title, timeout=15):
        """The next box titled `title` to open. Wine may name a window a moment after it maps
        it, so a window mapped without a name yet is looked at again until it has one."""
        def find():
            if not program.running():
                raise AssertionError("%s ended (exit code %s) while a box %r was awaited; "
                                     "stderr:\n%s" % (program.name, program.proc.returncode,
                                                      title, program.stderr()))
            self.screen.poll()
            events = self.screen.events
            for index in range(self._seen, len(events)):
                if events[index][0] == "map":
                    self._candidates.append((events[index][1], index))
            self._seen = len(events)
            for candidate in list(self._candidates):
                wid, index = candidate
                window = Window(wid)
                name = window.name if is_viewable(wid) else None
                if name == title:
                    self._candidates.remove(candidate)
                    window.mapped_at = index
                    return window
                if name or not is_viewable(wid):
                    self._candidates.remove(candidate)
            return None
        found = wait_until(find, timeout, interval=0.1)
        if found is None:
            self.fail("no box titled %r appeared in %ss" % (title, timeout))
        return found

    def confirm(self, box):
        """Return in the box, focused first: Wine's box takes keys only when it has the focus."""
        time.sleep(0.2)
        box.key("Return")
        if not self.screen.gone(box, 5):
            self.fail("the box %r did not close on Return" % box.name)

    def polish_textures(self):
        folder = Path(self.temp_dir()) / POLISH_FOLDER
        folder.mkdir()
        for name in TEXTURES:
            shutil.copy(BUILD_DIR / "kostka" / name, folder / name)
        return folder

    def client_centre(self, window):
        _, _, w, h = window.geometry()
        return w // 2, h // 2

    # --- the tests --------------------------------------------------------------------------

    def test_kostka_from_a_polish_folder_help_box_and_escape(self):
        folder = self.polish_textures()
        program = self.start_wine("kostka", args=[folder.name], cwd=folder.parent)
        window = program.main_window(timeout=30)
        self.assertIn("Mesa", CAPTION.match(window.name).group("version"))
        # The textures were found through the UTF-8 name: no box, and the cube shows colour.
        picture, textured = self.wait_for_picture(
            window, lambda p: p.fraction(lambda r, g, b: max(r, g, b) - min(r, g, b) > 60) > 0.02)
        self.assert_image(textured, picture, "textures", "the cube should show its textures")
        window.key("F1")
        box = self.box(program, "TLumora")
        self.save_image(box.shot(), "help-box")  # the diacritics, for a person to look at
        self.confirm(box)
        window.key("Escape")
        self.assertEqual(self.wait_exit(program, 15), 0)

    def test_szablon_shows_the_room_on_n(self):
        program = self.start_wine("szablon")
        window = program.main_window(timeout=30)
        window.key("n")
        picture, room = self.wait_for_picture(window, lambda p: p.blue_fraction() > 0.2)
        self.assert_image(room, picture, "room", "N should show the blue room")
        window.key("Escape")
        self.assertEqual(self.wait_exit(program, 15), 0)

    def test_kostka_drag_turns_and_wheel_zooms(self):
        program = self.start_wine("kostka")
        window = program.main_window(timeout=30)
        cx, cy = self.client_centre(window)
        window.click(1, cx, cy)  # stops the spin
        time.sleep(0.2)
        still = self.settle(window)
        window.drag(1, (cx, cy), [(cx + 20 * i, cy) for i in range(1, 7)], step_pause=0.02)
        time.sleep(0.3)
        window.click(1, cx, cy)
        time.sleep(0.2)
        turned = self.settle(window)
        self.assert_image(turned.difference(still, 8) > 0.02, turned, "turned",
                          "a drag should turn the cube")
        before, _, _ = turned.lit()
        window.wheel(5)  # away from the user: the camera goes further out, the cube shrinks
        picture, smaller = self.wait_for_picture(window, lambda p: p.lit()[0] < 0.8 * before)
        self.assert_image(smaller, picture, "zoomed", "the wheel should zoom out")
        window.key("Escape")
        self.assertEqual(self.wait_exit(program, 15), 0)

    def test_a_button_let_go_while_the_help_box_is_open_leaves_no_drag_held(self):
        for button in (1, 3):
            with self.subTest(button="left" if button == 1 else "right"):
                program = self.start_wine("kostka")
                window = program.main_window(timeout=30)

                def open_box():
                    window.key("F1")
                    return self.box(program, "TLumora")
                drag_across_a_box(self, window, button, open_box, self.confirm)
                window.key("Escape")
                self.assertEqual(self.wait_exit(program, 15), 0)

    def test_missing_textures_are_reported_one_box_each(self):
        program = self.start_wine("kostka", cwd=self.temp_dir())
        for _ in TEXTURES:
            self.confirm(self.box(program, "kostka"))
        window = program.main_window(timeout=30)
        window.key("Escape")
        self.assertEqual(self.wait_exit(program, 15), 0)

    def test_gl_faults_show_their_boxes_and_the_program_goes_on(self):
        # A context needs a pixel format, so a refused format also leaves no context.
        for faults, boxes in (("pixelformat", 2), ("current", 1)):
            with self.subTest(faults=faults):
                program = self.start_wine("szablon", env={"LUMORA_GL_FAULTS": faults},
                                          caption=NO_VERSION)
                for _ in range(boxes):
                    self.confirm(self.box(program, "szablon"))
                # Without a context the caption has no version, and the window still answers.
                window = wait_until(program.windows, 20, interval=0.1)
                if not window:
                    self.fail("szablon showed no window after its boxes; stderr:\n%s"
                              % program.stderr())
                window[0].key("Escape")
                self.assertEqual(self.wait_exit(program, 15), 0)

    def test_a_start_without_a_display_exits_1(self):
        program = self.start_wine("szablon", display=False)
        rc = self.wait_exit(program, 30)
        self.assertEqual(rc, 1, program.stderr())
        self.assertIn("Nie można otworzyć ekranu", program.stderr())

    def test_the_download_runs_kostka_and_builds_the_template(self):
        archive = os.environ.get("LUMORA_WINDOWS_ZIP")
        if not archive:
            self.fail("no LUMORA_WINDOWS_ZIP: scripts/test's windows layer makes the download")
        folder = Path(self.temp_dir())
        with zipfile.ZipFile(archive) as z:
            z.extractall(folder)
        top = folder / "lumora-windows-x86_64"
        program = self.start_wine("kostka", exe=top / "kostka.exe", cwd=top)
        window = program.main_window(timeout=30)
        # Its textures lie beside it: no box, and the cube shows colour.
        picture, textured = self.wait_for_picture(
            window, lambda p: p.fraction(lambda r, g, b: max(r, g, b) - min(r, g, b) > 60) > 0.02)
        self.assert_image(textured, picture, "download", "kostka from the download should "
                          "show its textures")
        window.key("Escape")
        self.assertEqual(self.wait_exit(program, 15), 0)
        self.build_and_run_the_template(top / "sdk", folder / "szablon-build")

    def build_and_run_the_template(self, sdk, build):
        """The download's headers, libraries and CMake package build the template it ships,
        with the same compiler, into a program that runs."""
        generator = ["-G", "Ninja"] if shutil.which("ninja") else []
        for command in (["cmake", "-S", str(sdk / "share" / "lumora" / "szablon"), "-B",
                         str(build), *generator, "-DCMAKE_TOOLCHAIN_FILE=%s" % TOOLCHAIN,
                         "-DLumora_DIR=%s" % (sdk / "lib" / "cmake" / "Lumora")],
                        ["cmake", "--build", str(build)]):
            done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                  timeout=120)
            if done.returncode != 0:
                self.fail("%s failed:\n%s" % (" ".join(command), done.stdout.decode(
                    errors="replace")[-3000:]))
        program = self.start_wine("szablon", exe=build / "szablon.exe", cwd=build)
        window = program.main_window(timeout=30)
        window.key("Escape")
        self.assertEqual(self.wait_exit(program, 15), 0)
