"""kostka and szablon in a hostile environment: the X server killed under them, signals from
outside, a standard output that cannot be written, a video driver that makes no windows, the
mouse let go while a box is open, and a window manager's frame.

The deaths and signals are one table of states and events: each case starts kostka on an X
server of its own, brings it into the state, provokes the event and measures how the program
ends, how fast, what it said and what it left running (the box's process included)."""

import errno
import os
import re
import signal
import subprocess
import time
from collections import namedtuple

from harness import (BUILD_DIR, E2ETest, ScreenWatch, XServer, drag_across_a_box,
                     is_message_box, tool, wait_until)
from test_window_manager import OpenboxTest

# The states kostka is caught in: its window up (the cube spinning), the help box open, the
# first of the boxes of a start in a folder without textures, and Escape pressed a moment
# before.
SPINNING, HELP_BOX, START_UP_BOXES, ESCAPE = ("spinning", "help box", "start-up boxes",
                                              "Escape just pressed")
X_KILLED = "X server killed"
DEADLINE = 2.0  # seconds within which every case ends
X_RUNS = 5      # runs of each state with the X server killed: its death races the program
LOST = "Utracono połączenie z ekranem (DISPLAY=%s)"
LAYOUT = (870, 500)  # both programs' outer size

Outcome = namedtuple("Outcome", "code seconds stderr left display")


def alive(pid):
    """Whether the process runs (a zombie waiting for its parent to reap it has ended)."""
    try:
        with open("/proc/%d/stat" % pid, "rb") as f:
            stat = f.read()
    except OSError:
        return False
    return stat[stat.rindex(b")") + 2:].split()[0] != b"Z"


def descendants(pid):
    """The processes below pid: the box's process and what it runs."""
    children = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open("/proc/%s/stat" % entry, "rb") as f:
                    stat = f.read()
                children.setdefault(int(stat[stat.rindex(b")") + 2:].split()[1]), []).append(
                    int(entry))
            except (OSError, ValueError):
                continue
    found, todo = [], [pid]
    while todo:
        for child in children.get(todo.pop(), []):
            found.append(child)
            todo.append(child)
    return found


class HostileEnvironment(E2ETest):

    def provoke(self, state, event):
        """Starts kostka on an X server of its own, brings it into `state`, provokes `event`
        (X_KILLED or a signal) and measures the end."""
        server = XServer(1280, 1024).start()
        try:
            with server.current():
                return self._provoke(server, state, event)
        finally:
            server.stop()

    def _provoke(self, server, state, event):
        watch = ScreenWatch()
        try:
            # The start-up boxes: an empty folder as kostka's texture folder.
            empty = self.temp_dir() if state == START_UP_BOXES else None
            program = self.start("kostka", cwd=empty, args=[empty] if empty else [])
            if state == START_UP_BOXES:
                box = watch.next_map(lambda w: is_message_box(w, "kostka"), 20)
                self.assertIsNotNone(box, "no box of a missing texture appeared")
            else:
                window = program.main_window()
                if state == HELP_BOX:
                    window.key("F1")
                    box = watch.next_map(lambda w: is_message_box(w, "TLumora"), 10)
                    self.assertIsNotNone(box, "F1 showed no help box")
                elif state == ESCAPE:
                    window.key("Escape")
        finally:
            # Not a call on the connection once its server is gone: Xlib would end the test.
            watch.close()
        processes = [program.pid] + descendants(program.pid)
        started = time.monotonic()
        if event == X_KILLED:
            server.proc.kill()
        else:
            os.kill(program.pid, event)
        code = program.wait(DEADLINE + 3)
        seconds = time.monotonic() - started
        # What is still running a moment after the program ended.
        wait_until(lambda: not any(alive(p) for p in processes), 1)
        left = [p for p in processes if alive(p)]
        stderr = program.stderr()
        program.stop()  # a program that hangs would slow every later case
        return Outcome(code, seconds, stderr, left, server.display)

    def check(self, outcome, code, lines=None):
        """The program ended within the deadline with `code`, leaving nothing running, and its
        standard error ended with `lines`."""
        self.assertLess(outcome.seconds, DEADLINE, "it took %.1f s to end; %s" % (
            outcome.seconds, outcome))
        self.assertEqual(outcome.code, code, outcome)
        self.assertEqual(outcome.left, [], "still running: %s" % outcome.left)
        if lines is not None:
            tail = outcome.stderr.splitlines()[-len(lines):] if lines else []
            self.assertEqual(tail, lines, outcome.stderr)

    def test_the_x_server_killed_in_each_state_ends_it_with_1_and_one_line(self):
        for state in (SPINNING, HELP_BOX, START_UP_BOXES, ESCAPE):
            for run in range(1, X_RUNS + 1):
                with self.subTest(state=state, run=run):
                    outcome = self.provoke(state, X_KILLED)
                    if state == ESCAPE and outcome.code == 0 and LOST[:10] not in outcome.stderr:
                        continue  # it had ended by itself before the server went
                    self.check(outcome, 1, [LOST % outcome.display])
                    self.assertEqual(outcome.stderr.count(LOST[:10]), 1, outcome.stderr)

    def test_signals_end_it_in_each_state_and_its_box_with_it(self):
        for state in (SPINNING, HELP_BOX, START_UP_BOXES):
            for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP, signal.SIGKILL):
                with self.subTest(state=state, signal=sig.name):
                    outcome = self.provoke(state, sig)
                    # As the desktop asking it to quit; SIGKILL leaves it no say.
                    self.check(outcome, -signal.SIGKILL if sig == signal.SIGKILL else 0)

    def test_f12_into_a_closed_pipe_saves_the_picture_and_goes_on(self):
        folder = self.temp_dir()
        read, write = os.pipe()
        os.close(read)
        program = self.start("szablon", cwd=folder, stdout=write)
        os.close(write)
        window = program.main_window()
        window.key("F12")
        saved = wait_until(lambda: [f for f in os.listdir(folder) if f.endswith(".png")], 5)
        self.assertTrue(saved, "F12 saved no picture; stderr:\n%s" % program.stderr())
        time.sleep(0.3)
        self.assertTrue(program.running(), "F12 ended it (exit code %s)" % program.proc.returncode)
        window.key("Escape")
        self.assertEqual(self.wait_exit(program), 0, program.stderr())

    def test_help_and_version_into_a_full_device_end_with_1_and_say_why(self):
        for name in ("kostka", "szablon"):
            for option in ("--help", "--version"):
                with self.subTest(program=name, option=option):
                    with open("/dev/full", "w") as full:
                        done = subprocess.run([str(BUILD_DIR / name / name), option],
                                              stdout=full, stderr=subprocess.PIPE, timeout=10,
                                              env=dict(os.environ, LC_ALL="C.UTF-8"))
                    self.assertEqual(done.returncode, 1)
                    self.assertEqual(done.stderr.decode(),
                                     "%s: błąd zapisu na standardowe wyjście: %s\n"
                                     % (name, os.strerror(errno.ENOSPC)))

    def test_a_driver_that_makes_no_windows_ends_it_with_1_after_its_message(self):
        for name in ("kostka", "szablon"):
            with self.subTest(program=name):
                program = self.start(name, env={"SDL_VIDEODRIVER": "dummy"})
                self.assertEqual(self.wait_exit(program, timeout=10), 1, program.stderr())
                self.assertEqual(program.stderr(), "Nie można utworzyć okna programu\n")

    def test_a_button_let_go_while_the_help_box_is_open_leaves_no_drag_held(self):
        for button in (1, 3):
            with self.subTest(button="left" if button == 1 else "right"):
                program = self.start("kostka")
                window = program.main_window()

                def open_box():
                    window.key("F1")
                    return self.wait_for_box(program, "TLumora")
                drag_across_a_box(self, window, button, open_box, self.close_box)
                window.key("Escape")
                self.assertEqual(self.wait_exit(program), 0, program.stderr())


class FrameUnderOpenbox(OpenboxTest):

    def test_the_outer_size_is_the_layouts_on_every_start(self):
        for run in range(1, 6):
            with self.subTest(run=run):
                program = self.start("kostka")
                window = program.main_window()
                out = tool("xprop", "-id", str(window.id), "_NET_FRAME_EXTENTS").decode()
                m = re.search(r"= (\d+), (\d+), (\d+), (\d+)", out)
                self.assertIsNotNone(m, "openbox told no frame: %s" % out)
                left, right, top, bottom = map(int, m.groups())
                # The window manager answers the resize a moment after the window shows.
                client = wait_until(lambda: window.geometry()[2:] == (
                    LAYOUT[0] - left - right, LAYOUT[1] - top - bottom), 5)
                _, _, width, height = window.geometry()
                self.assertTrue(client, "outer size %dx%d (client %dx%d, frame %s), not %dx%d"
                                % ((width + left + right, height + top + bottom, width, height,
                                    m.groups()) + LAYOUT))
                window.key("Escape")
                self.assertEqual(self.wait_exit(program), 0, program.stderr())
