"""kostka.exe and szablon.exe, the Windows build, under Wine on the X display, driven with real
input: the caption, the help box, the room, a drag, the wheel, a button let go while the help
box is open, Escape, the boxes of missing textures and of a broken OpenGL, a start with no
display, and F12's picture and what a folder that is gone gives. scripts/test runs these in a
Wine prefix of its own (WINEPREFIX is set, one wineserver runs).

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

from harness import (BUILD_DIR, CAPTION, REPO, E2ETest, Image, Program, Window,
                     drag_across_a_box, is_viewable, tool, wait_until)

TEXTURES = ("tekstura1.bmp", "tekstura2.bmp", "tekstura3.bmp")
POLISH_FOLDER = "tekstury-żółw"
NO_VERSION = re.compile(r"^Lumora, OpenGL ,   F1 - Pomoc$")
# Windows' C library ends the lines of its text streams with CR LF.
SAVED = re.compile(r"^Zapisano zrzut ekranu (lumora-\d{8}-\d{6}\.png)\r?$", re.M)
# The first use of the Windows Imaging Component in a process loads it: some seconds under Wine.
WIC_TIMEOUT = 60


class WineProgram(Program):
    """A program of the Windows build, started with wine. Its window is found by caption
    alone: the process that owns it is Wine's, and one program runs at a time. With
    explorer=True it is started as Explorer starts a double-clicked program, through start.exe,
    which waits for it and passes its exit code on: it then has no standard handles at all."""

    def __init__(self, name, args=(), cwd=None, exe=None, explorer=False, **kw):
        self.exe = Path(exe) if exe else BUILD_DIR / name / (name + ".exe")
        launcher = ["start", "/wait", "/unix"] if explorer else []
        super().__init__(name, cwd=cwd or self.exe.parent, binary=shutil.which("wine") or "wine",
                         args=[*launcher, self.exe, *args], **kw)

    def windows(self):
        out = tool("xdotool", "search", "--all", "--onlyvisible", "--name", "^Lumora",
                   check=False).decode()
        found = [Window(int(w)) for w in out.split()]
        return [w for w in found if w.name and self.caption.match(w.name)]


class WineTest(E2ETest):
    """What the tests of the Windows build share: starting programs under Wine and finding
    their boxes."""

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

    def textures_in(self, folder):
        for name in TEXTURES:
            shutil.copy(BUILD_DIR / "kostka" / name, folder / name)
        return folder

    def polish_textures(self):
        folder = Path(self.temp_dir()) / POLISH_FOLDER
        folder.mkdir()
        return self.textures_in(folder)

    def client_centre(self, window):
        _, _, w, h = window.geometry()
        return w // 2, h // 2

    def client_area(self, window):
        """The window's client area: under Wine the one child X window, inside the frame Wine
        draws, that the window's OpenGL draws into."""
        out = tool("xwininfo", "-children", "-id", str(window.id)).decode(errors="replace")
        children = re.findall(r"^\s+(0x[0-9a-f]+)\s", out, re.M)
        if len(children) != 1:
            self.fail("expected one client window inside the program's window, found:\n" + out)
        return Window(int(children[0], 16))

    def wait_for_output(self, program, pattern, stream, what, timeout=WIC_TIMEOUT):
        """The match of pattern in the program's standard output or error, awaited."""
        def find():
            if not program.running():
                raise AssertionError("%s ended (exit code %s) while %s was awaited"
                                     % (program.name, program.proc.returncode, what))
            return pattern.search(getattr(program, stream)())
        found = wait_until(find, timeout, interval=0.2)
        if not found:
            self.fail("no %s on standard %s in %ss; stdout:\n%s\nstderr:\n%s" % (
                what, "output" if stream == "stdout" else "error", timeout, program.stdout(),
                program.stderr()))
        return found

    # --- the tests --------------------------------------------------------------------------

class UnderWine(WineTest):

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
        # An empty folder given as the argument: beside the program the textures are there.
        empty = Path(self.temp_dir()) / "puste"
        empty.mkdir()
        program = self.start_wine("kostka", args=[empty.name], cwd=empty.parent)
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

    def test_f12_saves_the_client_area_as_a_png(self):
        folder = self.textures_in(Path(self.temp_dir()))
        program = self.start_wine("kostka", cwd=folder)
        window = program.main_window(timeout=30)
        cx, cy = self.client_centre(window)
        window.click(1, cx, cy)  # stops the spin: the picture on screen stays the one saved
        client = self.client_area(window)
        shown = self.settle(client)
        window.key("F12")
        name = self.wait_for_output(program, SAVED, "stdout", "the line of a saved picture")[1]
        # Only screenshots, by the name rules (a key Wine repeats under load may make two).
        for other in folder.glob("*.png"):
            self.assertRegex(other.name, r"^lumora-\d{8}-\d{6}(-\d+)?\.png$")
        picture = Image.from_file(folder / name)
        _, _, width, height = client.geometry()
        self.assertEqual((picture.width, picture.height), (width, height))
        lit, _, _ = picture.lit()
        self.assert_image(lit > 0.05 * width * height, picture, "f12", "the picture is black")
        self.assert_image(picture.difference(shown, 8) < 0.01, picture, "f12",
                          "the picture is not what the window shows")
        window.key("Escape")
        self.assertEqual(self.wait_exit(program, 15), 0)

    def test_f12_in_a_folder_that_is_gone_says_why(self):
        """With a standard error the reason is a line there and no box; started as from
        Explorer, with none, the same line is shown in a box."""
        for explorer in (False, True):
            with self.subTest(explorer=explorer):
                # Explorer starts a program in the program's own folder: that is the folder
                # that goes.
                folder = self.textures_in(Path(self.temp_dir()))
                exe = shutil.copy(BUILD_DIR / "kostka" / "kostka.exe", folder)
                program = self.start_wine("kostka", cwd=folder, exe=exe, explorer=explorer)
                window = program.main_window(timeout=30)
                # Wine keeps the current folder open, which does not stop Linux removing it.
                shutil.rmtree(folder)
                window.key("F12")
                if explorer:
                    box = self.box(program, "kostka", timeout=WIC_TIMEOUT)
                    self.save_image(box.shot(), "folder-gone-box")  # for a person to read
                    self.confirm(box)
                else:
                    shown = "Z:" + str(folder).replace("/", "\\")
                    line = re.compile("^Nie udało się zapisać zrzutu ekranu w folderze %s: "
                                      "(.+?)\r?$" % re.escape(shown), re.M)
                    reason = self.wait_for_output(program, line, "stderr", "the line of a "
                                                  "failed screenshot")[1]
                    self.assertNotIn("\r", reason)  # the system's text, on one line
                # A box left open would hold Escape back.
                window.key("Escape")
                self.assertEqual(self.wait_exit(program, 15), 0)

    def test_the_download_runs_from_any_folder_and_builds_the_template(self):
        # The zip exactly as scripts/package makes it, unpacked into a fresh folder and run in
        # a fresh Wine prefix: nothing of the build tree or of MinGW is there to be found.
        archive = os.environ.get("LUMORA_WINDOWS_ZIP")
        if not archive:
            self.fail("no LUMORA_WINDOWS_ZIP: scripts/test's windows layer makes the download")
        folder = Path(self.temp_dir())
        with zipfile.ZipFile(archive) as z:
            z.extractall(folder)
        top = folder / Path(archive).stem
        exes = sorted(top.rglob("*.exe"))
        self.assertEqual([e.name for e in exes], ["kostka.exe", "szablon.exe"])
        for exe in exes:
            self.assert_only_system_dlls(exe)
        prefix = {"WINEPREFIX": fresh_wine_prefix(self)}

        # Started from an empty folder, kostka finds the textures beside it: no box; F12
        # saves the window's picture there.
        elsewhere = Path(self.temp_dir())
        program = self.start_wine("kostka", exe=top / "kostka.exe", cwd=elsewhere, env=prefix)
        window = program.main_window(timeout=60)
        picture, textured = self.wait_for_picture(
            window, lambda p: p.fraction(lambda r, g, b: max(r, g, b) - min(r, g, b) > 60) > 0.02)
        self.assert_image(textured, picture, "download", "kostka from the download should "
                          "show its textures")
        window.key("F12")
        name = self.wait_for_output(program, SAVED, "stdout", "the line of a saved picture")[1]
        saved = Image.from_file(elsewhere / name)
        _, _, width, height = self.client_area(window).geometry()
        self.assertEqual((saved.width, saved.height), (width, height))
        self.assert_image(saved.lit()[0] > 0.05 * width * height, saved, "download-f12",
                          "the picture is black")
        window.key("Escape")
        self.assertEqual(self.wait_exit(program, 15), 0, program.stderr())

        program = self.start_wine("szablon", exe=top / "szablon.exe", env=prefix)
        program.main_window(timeout=30).key("Escape")
        self.assertEqual(self.wait_exit(program, 15), 0, program.stderr())

        # README-Windows.txt's own commands make a program from the template, with CMake (-s
        # added as a user may) and with pkg-config: both are static still, and run.
        commands = readme_build_commands(top / "README-Windows.txt")
        configure = next(i for i, c in enumerate(commands) if c.startswith("cmake -S"))
        commands[configure] += " -DCMAKE_EXE_LINKER_FLAGS=-s"
        done = subprocess.run(["bash", "-ec", "\n".join(commands)], cwd=top,
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=300)
        if done.returncode != 0:
            self.fail("README-Windows.txt's commands failed:\n%s" % done.stdout.decode(
                errors="replace")[-3000:])
        for built in (top / "build-plansza" / "plansza.exe", top / "plansza.exe"):
            self.assertTrue(built.exists(), "the commands made no %s" % built)
            self.assert_only_system_dlls(built)
            program = self.start_wine("plansza", exe=built, env=prefix)
            program.main_window(timeout=30).key("Escape")
            self.assertEqual(self.wait_exit(program, 15), 0, program.stderr())

    def assert_only_system_dlls(self, exe):
        dump = subprocess.run([OBJDUMP, "-p", str(exe)], stdout=subprocess.PIPE, check=True)
        dlls = re.findall(r"^\s*DLL Name:\s*(\S+)", dump.stdout.decode(errors="replace"), re.M)
        foreign = [d for d in dlls if not WINDOWS_DLL.match(d)]
        self.assertTrue(dlls, "%s imports no DLL at all: not a Windows program?" % exe)
        self.assertEqual(foreign, [], "%s needs DLLs that Windows does not have" % exe.name)


# The DLLs every Windows has: the system's own, which a program may import.
WINDOWS_DLL = re.compile(r"^(kernel32|user32|gdi32|opengl32|glu32|ole32|oleaut32|windowscodecs|"
                         r"winmm|msvcrt|advapi32|shell32|shlwapi|comctl32|comdlg32|imm32|"
                         r"version|uxtheme|dwmapi|ws2_32|ucrtbase|api-ms-win-[a-z0-9-]+)\.dll$",
                         re.I)
OBJDUMP = shutil.which("x86_64-w64-mingw32-objdump") or "x86_64-w64-mingw32-objdump"
WINE_SH = REPO / "scripts" / "lib" / "wine.sh"


def readme_build_commands(readme):
    """The shell commands README-Windows.txt gives for building on Linux: the lines indented
    by two spaces between "From Linux" and "On Windows"."""
    text = readme.read_text(encoding="utf-8")
    part = text[text.index("From Linux"):text.index("On Windows")]
    commands = [line.strip() for line in part.splitlines()
                if line.startswith("  ") and not line.startswith("   ")]
    if not any(c.startswith("cmake ") for c in commands):
        raise AssertionError("README-Windows.txt gives no cmake command under 'From Linux'")
    return commands


def fresh_wine_prefix(test):
    """A new Wine prefix, made the way scripts/lib/wine.sh makes the layer's, and removed when
    the test ends. What the script says goes to files, not pipes: the wineserver it leaves
    running would hold a pipe open for ever."""
    work = Path(test.temp_dir())
    log, name = work / "wine-prefix.log", work / "wine-prefix"
    made = subprocess.run(["bash", "-c", 'source "$1" && lumora_start_wine >"$2" 2>&1 && '
                           'printf %s "$WINEPREFIX" >"$3"', "-", str(WINE_SH), str(log),
                           str(name)], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL, timeout=300)
    if made.returncode != 0 or not name.exists():
        test.fail("no fresh Wine prefix: %s" % (log.read_text(errors="replace")
                                                if log.exists() else "no log"))
    prefix = name.read_text()
    test.addCleanup(subprocess.run, ["bash", "-c", 'source "$1" && LUMORA_WINE_PREFIX=$2 && '
                                     'lumora_stop_wine', "-", str(WINE_SH), prefix],
                    stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                    stderr=subprocess.DEVNULL, timeout=120)
    return prefix
