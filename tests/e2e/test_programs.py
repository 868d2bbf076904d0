"""What both programs do alike: the caption, the help box, the screenshot key, the ways to
end them, and the message a person gets with no screen at all."""

import os
import re
import subprocess
import time
from pathlib import Path

from harness import BUILD_DIR, CAPTION, REPO, E2ETest, Image, message_boxes, wait_until

PROGRAMS = ("szablon", "kostka")


class BothPrograms(E2ETest):

    def test_help_and_h_print_the_usage_the_readme_shows(self):
        readme = (REPO / "README.md").read_text(encoding="utf-8")
        blocks = re.findall(r"```text\n(Użycie: .*?)```", readme, re.S)
        for name in PROGRAMS:
            shown = [b for b in blocks if b.startswith("Użycie: %s " % name)]
            self.assertEqual(len(shown), 1, "the README shows %s's usage once" % name)
            for option in ("--help", "-h"):
                with self.subTest(program=name, option=option):
                    done = subprocess.run([str(BUILD_DIR / name / name), option],
                                          capture_output=True, timeout=10,
                                          env=dict(os.environ, LC_ALL="C.UTF-8"))
                    self.assertEqual((done.returncode, done.stderr), (0, b""))
                    self.assertEqual(done.stdout.decode(), shown[0])

    def test_caption_names_the_opengl_version_and_the_class_names_the_menu_entry(self):
        for name in PROGRAMS:
            with self.subTest(program=name):
                program = self.start(name)
                window = program.main_window()
                caption = window.name
                m = CAPTION.match(caption)
                self.assertIsNotNone(m, caption)
                # Whatever the driver reports, it starts with the major.minor number.
                self.assertRegex(m.group("version"), r"^\d+\.\d+", caption)
                # A desktop finds the window's menu entry, lumora-NAME.desktop, by its class.
                self.assertEqual(window.wm_class(), ("lumora-" + name, "lumora-" + name))
                program.stop()

    def test_the_software_rasterizer_gets_the_chosen_threads_unless_the_user_says(self):
        # Mesa's llvmpipe names each rasterizer thread it starts llvmpipe-N; the framework
        # chooses their count only where the environment has none.
        most = int(re.search(r"kSoftwareRasterizerThreads = (\d+);", (
            REPO / "framework" / "platform" / "SoftwareRasterizer.h").read_text()).group(1))
        chosen = min(most, os.cpu_count() or most)
        for value, threads in ((None, chosen), ("3", 3), ("0", 0)):
            with self.subTest(LP_NUM_THREADS=value):
                program = self.start("szablon", env={"LP_NUM_THREADS": value})
                program.main_window()
                names = [p.read_text().strip() for p in
                         Path("/proc/%d/task" % program.pid).glob("*/comm")]
                self.assertEqual(len([n for n in names if n.startswith("llvmpipe-")]), threads,
                                 "the program's threads: %s" % sorted(names))
                program.stop()

    def test_escape_and_the_close_button_end_the_program_with_exit_code_0(self):
        for name in PROGRAMS:
            for way in ("Escape", "close button"):
                with self.subTest(program=name, way=way):
                    program = self.start(name)
                    window = program.main_window()
                    if way == "Escape":
                        window.key("Escape")
                    else:
                        # A window manager offers the close button only to windows that accept
                        # WM_DELETE_WINDOW, and then sends exactly that.
                        self.assertIn("WM_DELETE_WINDOW", window.protocols())
                        window.close()
                    self.assertEqual(self.wait_exit(program), 0, program.stderr())
                    self.assertEqual(program.windows(), [])

    def test_f1_shows_the_help_box_owned_by_the_window_and_return_closes_it(self):
        for name in PROGRAMS:
            with self.subTest(program=name):
                program = self.start(name)
                window = program.main_window()
                window.key("F1")
                box = self.wait_for_box(program, "TLumora")
                self.assertEqual(len(message_boxes("TLumora")), 1)
                self.assertEqual(box.owner(), window.id, "the help box belongs to the window")
                self.close_box(box)
                # The program goes on: its window is still there and Escape still ends it.
                time.sleep(0.2)
                self.assertTrue(program.running(), program.stderr())
                window.key("Escape")
                self.assertEqual(self.wait_exit(program), 0, program.stderr())

    def test_without_a_display_it_says_in_polish_which_it_tried_and_fails(self):
        # XDG_RUNTIME_DIR unset: libwayland would complain of it, which means nothing to a
        # person who asked for a window.
        cases = [
            ({}, "(zmienna DISPLAY nie jest ustawiona)"),
            ({"DISPLAY": ":4711"}, "(DISPLAY=:4711 nie odpowiada)"),
            ({"WAYLAND_DISPLAY": "lumora-nobody"},
             "(zmienna DISPLAY nie jest ustawiona, WAYLAND_DISPLAY=lumora-nobody nie odpowiada)"),
        ]
        for name in PROGRAMS:
            for env, tried in cases:
                with self.subTest(program=name, env=env):
                    program = self.start(name, display=False,
                                         env=dict(env, XDG_RUNTIME_DIR=None))
                    rc = self.wait_exit(program, timeout=20)
                    self.assertEqual(rc, 1)  # a failed start, not a signal
                    self.assertEqual(program.stderr(), "Nie można otworzyć ekranu: brak serwera "
                                     "wyświetlania %s\n" % tried)


    def test_f12_saves_what_the_window_shows_in_the_current_folder(self):
        folder = Path(self.temp_dir())
        program = self.start("szablon", cwd=folder)
        window = program.main_window()
        window.key("n")  # the room, so the picture is not plain black
        shown = self.settle(window)
        window.key("F12")
        line = wait_until(lambda: re.search(r"^Zapisano zrzut ekranu (lumora-\d{8}-\d{6}"
                                            r"\.png)$", program.stdout(), re.M), 5)
        self.assertIsNotNone(line, "no file name on stdout: %r" % program.stdout())
        saved = Image.from_file(folder / line.group(1))
        self.assertLess(saved.difference(shown, tolerance=2), 0.001,
                        "the saved picture is not what the window shows")
        self.assertGreater(shown.blue_fraction(), 0.3)

        # Its folder gone, the program says so and goes on.
        for f in folder.iterdir():
            f.unlink()
        folder.rmdir()
        window.key("F12")
        failed = wait_until(lambda: "Nie udało się zapisać zrzutu ekranu" in program.stderr(), 5)
        self.assertTrue(failed, program.stderr())
        self.assertTrue(program.running(), program.stderr())
        window.key("Escape")
        self.assertEqual(self.wait_exit(program), 0, program.stderr())
