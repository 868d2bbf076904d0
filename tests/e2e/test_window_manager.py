"""Under a real window manager (openbox, on an X server of its own): Enter pressed over and
over, as a held key repeats it, alternates between maximised and restored, each press acting
even when the window manager has not yet answered the one before."""

import contextlib
import os
import re
import shutil
import subprocess
import tempfile

from harness import E2ETest, tool, wait_until

ANSWER_TIMEOUT = 30  # seconds the slowed window manager may take to reach a state


def start_xvfb():
    """A private Xvfb; returns (process, display name)."""
    read, write = os.pipe()
    proc = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24",
                             "-nolisten", "tcp"], pass_fds=(write,), stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as f:
        number = f.readline().strip()
    return proc, ":" + number


class OpenboxTest(E2ETest):
    """Runs its tests with DISPLAY at a private X server managed by openbox, one for the class."""

    @classmethod
    def setUpClass(cls):
        if not shutil.which("openbox"):
            raise AssertionError("openbox is not installed (scripts/test installs it)")
        cls.saved_display = os.environ.get("DISPLAY")
        cls.xvfb, display = start_xvfb()
        os.environ["DISPLAY"] = display
        cls.config = tempfile.mkdtemp(prefix="lumora-openbox-")
        cls.wm = subprocess.Popen(["openbox", "--sm-disable"], env=dict(os.environ,
                                  XDG_CONFIG_HOME=cls.config), stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL)
        # openbox is running once it has claimed the screen: the root window names it.
        if not wait_until(cls.wm_running, ANSWER_TIMEOUT):
            cls.tearDownClass()
            raise AssertionError("openbox did not take the screen in %ss" % ANSWER_TIMEOUT)

    @classmethod
    def wm_running(cls):
        out = tool("xprop", "-root", "_NET_SUPPORTING_WM_CHECK", check=False).decode()
        return "window id" in out

    @classmethod
    def tearDownClass(cls):
        for proc in (cls.wm, cls.xvfb):
            proc.terminate()
            proc.wait(timeout=10)
        shutil.rmtree(cls.config, ignore_errors=True)
        if cls.saved_display is None:
            os.environ.pop("DISPLAY", None)
        else:
            os.environ["DISPLAY"] = cls.saved_display


class UnderOpenbox(OpenboxTest):

    def maximized(self, window):
        """What the window manager says of the window: True maximised, False not."""
        out = tool("xprop", "-id", str(window.id), "_NET_WM_STATE", check=False).decode()
        states = set(re.findall(r"_NET_WM_STATE_MAXIMIZED_(VERT|HORZ)", out))
        return len(states) == 2

    def wait_for_state(self, window, maximized, after):
        """Waits until the window manager shows the window maximised (or not): it answers each
        request by setting the window's _NET_WM_STATE, which is polled until it holds the
        expected state. Fails with the states it saw on the way."""
        seen = []

        def reached():
            state = self.maximized(window)
            if not seen or seen[-1] != state:
                seen.append(state)
            return state == maximized
        if not wait_until(reached, ANSWER_TIMEOUT):
            names = ["maximised" if s else "restored" for s in seen]
            self.fail("after %s the window should be %s; the window manager showed: %s"
                      % (after, "maximised" if maximized else "restored", " -> ".join(names)))

    @contextlib.contextmanager
    def answering_late(self):
        """openbox as a busy desktop's window manager: while inside, every read of openbox's
        from the X server is held 50 ms (strace attached to it injects the delay). A press
        then reaches the program before the answer to the press before it, and that answer
        reaches the program before openbox has read the next request."""
        slow = subprocess.Popen(["strace", "-p", str(self.wm.pid), "-o", "/dev/null",
                                 "-e", "trace=recvmsg", "-e", "inject=recvmsg:delay_exit=50000"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            if not wait_until(self.traced, ANSWER_TIMEOUT):
                self.fail("strace did not attach to openbox")
            yield
        finally:
            slow.terminate()
            slow.wait(timeout=10)

    def traced(self):
        with open("/proc/%d/status" % self.wm.pid) as f:
            return any(line.startswith("TracerPid:") and line.split()[1] != "0" for line in f)

    def enter(self, window, times, then_maximized):
        """Presses Enter `times` times, 20 ms apart, quicker than a held key repeats, and
        waits for the window manager to show the state the last press asked for."""
        tool("xdotool", "windowfocus", "--sync", str(window.id))
        with self.answering_late():
            tool("xdotool", "key", "--delay", "20", *["Return"] * times)
            self.wait_for_state(window, then_maximized, "%d quick presses" % times)

    def test_each_repeated_enter_toggles_even_before_the_window_manager_answered(self):
        program = self.start("kostka")
        window = program.main_window()
        self.wait_for_state(window, False, "start-up")
        self.enter(window, 5, True)
        # The form's own record agrees with the window: the next press restores it.
        self.enter(window, 1, False)
        self.enter(window, 3, True)
        self.enter(window, 1, False)
        self.assertTrue(program.running())
