#!/usr/bin/env python3
"""The installed kostka of the Debian package, unpacked under another root
($LUMORA_PACKAGE_ROOT): started on the X display from a folder without textures, it reads the
textures it ships and shows them, and Escape ends it with exit code 0."""

import os
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "e2e"))
from harness import E2ETest, Program  # noqa: E402
from test_kostka import is_grey  # noqa: E402

ROOT = Path(os.environ.get("LUMORA_PACKAGE_ROOT", "/"))


class InstalledKostka(E2ETest):

    def test_started_elsewhere_it_shows_the_shipped_textures(self):
        program = Program("kostka", cwd=self.temp_dir(), log_stem="installed-kostka")
        program.binary = ROOT / "usr/bin/kostka"
        self.programs.append(program)
        window = program.start().main_window()

        def textured(picture):
            count, _, _ = picture.lit()
            return count > 0.03 * picture.width * picture.height and not is_grey(picture)
        picture, held = self.wait_for_picture(window, textured)
        self.assertNotIn("Brak pliku tekstury", program.stderr())
        self.assert_image(held, picture, "untextured",
                          "the installed kostka should show the cube with its textures")
        window.key("Escape")
        self.assertEqual(self.wait_exit(program), 0)


if __name__ == "__main__":
    unittest.main(verbosity=2)
