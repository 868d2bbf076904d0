"""szablon, the empty scene: a black window, the blue room on 'N', nothing that moves."""

import time

from harness import E2ETest


def is_black(picture):
    return picture.black_fraction() >= 0.999


def shows_room(picture):
    # The room fills the window: its walls are shades of blue.
    return picture.blue_fraction() >= 0.9


class Szablon(E2ETest):

    def setUp(self):
        super().setUp()
        self.program = self.start("szablon")
        self.window = self.program.main_window()

    def room_on(self):
        self.window.key("n")
        picture, ok = self.wait_for_picture(self.window, shows_room)
        self.assert_image(ok, picture, "room", "'N' should show the blue room")
        return self.settle(self.window)

    def test_starts_black_and_n_shows_then_hides_the_blue_room(self):
        picture, ok = self.wait_for_picture(self.window, is_black)
        self.assert_image(ok, picture, "start", "the window should start black and empty")
        self.room_on()
        self.window.key("n")
        picture, ok = self.wait_for_picture(self.window, is_black)
        self.assert_image(ok, picture, "room-off", "'N' again should hide the room")

    def test_window_redraws_where_the_help_box_covered_it(self):
        before = self.room_on()
        self.window.key("F1")
        box = self.wait_for_box(self.program, "TLumora")
        self.close_box(box)
        # The box lay over the window; once it is gone the room must be whole again.
        after, ok = self.wait_for_picture(self.window, lambda p: p.difference(before, 8) < 0.001)
        self.assert_image(ok, after, "after-help", "the window should redraw the room "
                          "where the help box was")
        self.window.key("n")
        picture, ok = self.wait_for_picture(self.window, is_black)
        self.assert_image(ok, picture, "after-help-black", "the window should be black again")

    def test_drags_change_nothing_on_screen(self):
        # The room stays put and there is no model to turn or move.
        before = self.room_on()
        x, y, w, h = self.window.geometry()
        for button in (1, 3):
            with self.subTest(button=button):
                self.window.drag(button, (w // 2, h // 2),
                                 [(w // 2 + 15 * i, h // 2 + 5 * i) for i in range(1, 11)])
                time.sleep(0.3)
                after = self.window.shot()
                self.assert_image(after.difference(before, 8) < 0.001, after,
                                  "drag%d" % button, "a drag should leave the picture as it was")
        self.assertTrue(self.program.running(), self.program.stderr())
        self.window.key("Escape")
        self.assertEqual(self.wait_exit(self.program), 0, self.program.stderr())

    def test_minus_darkens_and_equals_brightens_the_room(self):
        # The ambient light starts at 0.5; each key moves it by 0.01.
        start = self.room_on().mean()[2]
        self.window.key(*["minus"] * 20)
        darker, ok = self.wait_for_picture(self.window, lambda p: p.mean()[2] < start - 2)
        self.assert_image(ok, darker, "darker", "'-' should darken the room")
        self.window.key(*["equal"] * 40)
        brighter, ok = self.wait_for_picture(self.window, lambda p: p.mean()[2] > start + 2)
        self.assert_image(ok, brighter, "brighter", "'=' should brighten the room")
