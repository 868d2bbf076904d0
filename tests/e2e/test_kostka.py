"""kostka, the textured cube: it spins by itself, the mouse grabs, turns, moves and zooms it,
'T' switches the textures, and missing texture files are reported one box each."""

import shutil
import time
from pathlib import Path

from harness import BUILD_DIR, E2ETest, is_message_box, message_boxes

TEXTURES = ("tekstura1.bmp", "tekstura2.bmp", "tekstura3.bmp")
GAP = 0.3  # seconds between two pictures that should show motion (30 ticks of the spin)


def is_grey(picture):
    """The plain lit cube: whatever is drawn is a shade of grey (no texture colours)."""
    lit = grey = 0
    for r, g, b in zip(*picture.channels()):
        if max(r, g, b) > 24:
            lit += 1
            if max(r, g, b) - min(r, g, b) <= 12:
                grey += 1
    return lit > 0 and grey >= 0.99 * lit


class KostkaTest(E2ETest):

    def start_kostka(self, cwd=None):
        self.program = self.start("kostka", cwd=cwd)
        self.window = self.program.main_window()
        return self.window

    def centre(self):
        _, _, w, h = self.window.geometry()
        return w // 2, h // 2

    def assert_moving(self, label, message):
        first = self.window.shot()
        time.sleep(GAP)
        second = self.window.shot()
        self.assert_image(second.difference(first, 8) > 0.005, second, label, message)
        return second

    def assert_still(self, label, message):
        first = self.window.shot()
        time.sleep(GAP)
        second = self.window.shot()
        self.assert_image(second.rgb == first.rgb, second, label, message)
        return second

    def stop_spin(self):
        """Stops the spin with a click and returns the still picture, which shows the cube."""
        # A click without movement stops the spin; let the last tick's frame land first.
        self.window.click(1, *self.centre())
        time.sleep(0.1)
        still = self.assert_still("stopped", "a click without movement should stop the cube")
        count, _, _ = still.lit()
        self.assert_image(count > 0.03 * still.width * still.height, still, "no-cube",
                          "the cube should be in the window")
        return still


class Kostka(KostkaTest):
    """kostka in its build folder, with the three textures the build makes there."""

    def setUp(self):
        super().setUp()
        folder = BUILD_DIR / "kostka"
        missing = [t for t in TEXTURES if not (folder / t).exists()]
        if missing:
            self.fail("the build made no %s in %s" % (", ".join(missing), folder))
        self.start_kostka()

    def test_spins_by_itself_until_clicked_and_a_moving_release_spins_it_again(self):
        picture = self.assert_moving("spin", "the cube should spin by itself from the start")
        count, _, _ = picture.lit()
        self.assertGreater(count, 0.03 * picture.width * picture.height, "no cube to be seen")
        self.stop_spin()
        x, y = self.centre()
        # A left drag released while the pointer is still moving hands its speed on.
        self.window.drag(1, (x, y), [(x + 8 * i, y) for i in range(1, 8)])
        self.assert_moving("respin", "a drag released while moving should start a new spin")
        # With no damping the new spin does not die out.
        time.sleep(1.5)
        self.assert_moving("respin-later", "the new spin should keep going")

    def test_right_drag_moves_the_cube_and_it_stays_put(self):
        _, bx, by = self.stop_spin().lit()
        x, y = self.centre()
        # 75 pixels right and 45 up: 1 unit right and 0.6 up in the plane of the cube.
        self.window.drag(3, (x, y), [(x + 15 * i, y - 9 * i) for i in range(1, 6)])
        after = self.assert_still("moved", "releasing the right button should not start a spin")
        count, ax, ay = after.lit()
        where = "%.0f,%.0f" % (ax, ay) if count else "nowhere"
        self.assert_image(count > 0 and ax - bx > 40 and by - ay > 20, after, "moved",
                          "a right drag to the upper right should move the cube there "
                          "(centre from %.0f,%.0f to %s)" % (bx, by, where))

    def test_wheel_zooms_in_toward_the_user_and_out_away(self):
        start, _, _ = self.stop_spin().lit()
        self.window.wheel(-3)  # toward the user: the camera comes closer
        closer, ok = self.wait_for_picture(self.window, lambda p: p.lit()[0] > 1.3 * start)
        self.assert_image(ok, closer, "closer", "turning the wheel toward you should enlarge "
                          "the cube")
        self.window.wheel(6)  # away from the user: the camera backs off
        farther, ok = self.wait_for_picture(self.window, lambda p: p.lit()[0] < 0.8 * start)
        self.assert_image(ok, farther, "farther", "turning the wheel away should shrink the cube")

    def test_t_switches_the_textures_off_and_on(self):
        textured = self.stop_spin()
        self.assert_image(not is_grey(textured), textured, "textured",
                          "the cube should show its textures, not a plain grey")
        self.window.key("t")
        plain, ok = self.wait_for_picture(self.window, is_grey)
        self.assert_image(ok, plain, "plain", "'T' should switch the textures off")
        self.window.key("t")
        again, ok = self.wait_for_picture(self.window, lambda p: p.rgb == textured.rgb)
        self.assert_image(ok, again, "textured-again", "'T' again should bring back the "
                          "same textured picture")

    def test_help_box_lists_the_keys(self):
        self.window.key("F1")
        box = self.wait_for_box(self.program, "TLumora")
        # The box is the base help (five lines) plus the list of twelve keys below it.
        _, _, _, height = box.geometry()
        self.assert_image(height >= 250, box.shot(), "help", "the help box should be tall "
                          "enough for the key list (%d px)" % height)
        self.close_box(box)
        self.assert_moving("after-help", "the cube should spin on after the help box")

    def test_the_cube_spins_behind_the_help_box_and_a_held_f1_opens_one_box(self):
        # Twenty presses of F1, as a held key repeats: the first opens the box, the others
        # reach the window while the box holds its input back.
        self.window.key(*["F1"] * 20)
        box = self.wait_for_box(self.program, "TLumora")
        previous = self.window.shot()
        for i in range(4):
            time.sleep(0.5)
            self.assertTrue(box.exists(), "the box closed by itself")
            picture = self.window.shot()
            self.assert_image(picture.difference(previous, 8) > 0.005, picture,
                              "behind-box-%d" % i,
                              "the cube should spin on behind the box (%.1f s)" % (0.5 * i + 0.5))
            previous = picture
        self.assertEqual([w.id for w in message_boxes()], [box.id], "a held F1 should open one box")
        self.close_box(box)
        self.assert_moving("after-held-f1", "the cube should spin on after the help box")
        self.assertIsNone(self.screen.next_map(is_message_box, 0.5),
                          "the presses held back while the box was open came back later")


class KostkaWithoutTextures(KostkaTest):
    """kostka with a folder that lacks some of its texture files: the current folder, or the
    folder given as the argument (a current folder without tekstura1.bmp is not where kostka
    looks: the textures beside the program are)."""

    def run_with(self, present):
        folder = Path(self.temp_dir())
        for name in present:
            shutil.copy(BUILD_DIR / "kostka" / name, folder / name)
        args = [] if "tekstura1.bmp" in present else [folder]
        program = self.start("kostka", cwd=folder, args=args)
        program.folder = folder
        self.program = program
        return program

    def test_each_missing_file_gets_its_own_box_then_the_cube_shows(self):
        cases = (
            ("no files", (), 3),
            ("tekstura2.bmp missing", ("tekstura1.bmp", "tekstura3.bmp"), 1),
        )
        for label, present, boxes in cases:
            with self.subTest(case=label):
                if any(not (BUILD_DIR / "kostka" / n).exists() for n in present):
                    self.fail("the build made no textures in %s" % (BUILD_DIR / "kostka"))
                program = self.run_with(present)
                pictures = []
                for _ in range(boxes):
                    box = self.wait_for_box(program, "kostka")
                    pictures.append(self.settle(box))
                    self.close_box(box)
                # Each box names its own file: same size, different text.
                for i in range(len(pictures)):
                    for j in range(i):
                        self.assertNotEqual(pictures[i].rgb, pictures[j].rgb,
                                            "boxes %d and %d show the same text" % (j + 1, i + 1))
                self.window = program.main_window(timeout=10)
                self.assertIsNone(self.screen.next_map(is_message_box, 0.5),
                                  "one box for each missing file, and no more")
                # And a line in the terminal for each, with the full path tried.
                for n in ("tekstura1.bmp", "tekstura2.bmp", "tekstura3.bmp"):
                    line = "Nie wczytano tekstury %s: nie ma takiego pliku" % (program.folder / n)
                    self.assertEqual(program.stderr().count(line), 0 if n in present else 1,
                                     program.stderr())
                self.assertEqual(message_boxes(), [])
                # The spin shows every face within a few pictures.
                pictures = []
                for _ in range(6):
                    pictures.append(self.window.shot())
                    time.sleep(0.25)
                self.assertNotEqual(pictures[0].rgb, pictures[-1].rgb, "the cube should spin")
                grey = [is_grey(p) for p in pictures]
                if not present:
                    self.assert_image(all(grey), pictures[grey.index(False)] if not all(grey)
                                      else pictures[0], "untextured",
                                      "with no texture files the cube should be plain grey")
                else:
                    self.assert_image(not all(grey), pictures[0], "partly-textured",
                                      "the textures that are there should show")
                self.window.key("Escape")
                self.assertEqual(self.wait_exit(program), 0, program.stderr())

    def test_textures_come_from_the_argument_or_from_beside_the_program(self):
        # Started in an empty folder, kostka KATALOG reads the textures of KATALOG, and kostka
        # alone the ones beside the program: no box, and the cube shows them.
        for args in ([BUILD_DIR / "kostka"], []):
            with self.subTest(args=args):
                program = self.start("kostka", cwd=self.temp_dir(), args=args)
                self.program = program
                self.window = program.main_window(timeout=10)
                self.assertIsNone(self.screen.next_map(is_message_box, 0.5), program.stderr())
                pictures = []
                for _ in range(4):
                    pictures.append(self.window.shot())
                    time.sleep(0.25)
                self.assert_image(not all(is_grey(p) for p in pictures), pictures[0], "katalog",
                                  "the textures should show")
                self.window.key("Escape")
                self.assertEqual(self.wait_exit(program), 0, program.stderr())
