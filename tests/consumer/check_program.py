#!/usr/bin/env python3
"""Checks a program built outside Lumora's tree on the X display in $DISPLAY, as a person
trying it would: its window opens with a caption, draws a frame, answers the demo key N with
the stationary room, and Escape ends it with exit code 0.

    tests/consumer/check_program.py [--model] [--log DIR] [--wait SECONDS] COMMAND [ARG...]

--model: a frame must show a model, not only the background. --wait: how long the window may
take to show (20 s; more for a command that builds first). COMMAND runs in its own folder and
is the program or execs it (as scripts/run does); its output and a picture of a failure go to
DIR (COMMAND's folder by default).
"""

import argparse
import os
import re
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "e2e"))


def check(command, model, log_dir, wait):
    os.environ["LUMORA_E2E_LOG_DIR"] = str(log_dir)
    import harness  # reads the log folder when imported

    binary = command[0]
    program = harness.Program(binary.name, cwd=binary.parent, log_stem=binary.name,
                              binary=binary, args=command[1:],
                              caption=re.compile(r".*OpenGL \d"))
    program.start()
    try:
        window = program.main_window(timeout=wait)
        last = [window.shot()]

        def colours(picture):
            r, g, b = picture.channels()
            return len(set(zip(r[::7], g[::7], b[::7])))

        def model_shown():
            last[0] = window.shot()
            return colours(last[0]) >= 3
        # A model that turns may be seen edge on at first: a few frames are looked at.
        if model and not harness.wait_until(model_shown, 5, interval=0.1):
            return "no frame shows a model (%d colours)" % colours(last[0]), last[0]
        first = last[0]
        window.key("n")

        def room_shown():
            last[0] = window.shot()
            return last[0].difference(first, tolerance=8) > 0.4
        if not harness.wait_until(room_shown, 5, interval=0.1):
            return "N did not show the room in 5 s (%.0f %% of the picture changed)" % (
                100 * last[0].difference(first, tolerance=8)), last[0]
        window.key("Escape")
        rc = program.wait(10)
        if rc != 0:
            return "Escape did not end it with exit code 0 (%s); stderr:\n%s" % (
                rc, program.stderr()), None
        return None, None
    except AssertionError as e:
        return str(e), None
    finally:
        program.stop()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--model", action="store_true")
    parser.add_argument("--log")
    parser.add_argument("--wait", type=float, default=20)
    parser.add_argument("command", nargs="+")
    args = parser.parse_args()
    if not os.environ.get("DISPLAY"):
        print("check_program.py: no DISPLAY", file=sys.stderr)
        return 2
    command = [Path(args.command[0]).resolve()] + args.command[1:]
    binary = command[0]
    log_dir = Path(args.log).resolve() if args.log else binary.parent
    failure, picture = check(command, args.model, log_dir, args.wait)
    if failure:
        if picture:
            picture.save_png(log_dir / (binary.name + ".failure.png"))
            failure += " (picture: %s)" % (log_dir / (binary.name + ".failure.png"))
        print("%s: %s" % (binary.name, failure), file=sys.stderr)
        return 1
    print("%s: window, frame, demo key N and Escape all right" % binary.name)
    return 0


if __name__ == "__main__":
    sys.exit(main())
