#!/usr/bin/env python3
"""A long run of the real kostka under random real input, watching that it stays alive, goes
on answering, and keeps its memory.

    tests/e2e/soak.py [--build DIR] [--minutes M] [--mix MIX] [--seed N] [--free-toggles]
                      [--floor] [--sample SECONDS]

Runs DIR/kostka/kostka from its texture folder on the X display in $DISPLAY (scripts/soak
starts a private Xvfb) and, for M minutes (5 by default; a fraction is fine), sends it what a
restless person would through xdotool. The mix chooses what: "full" (the default) is left and
right drags, clicks, wheel notches, the demo keys 0-7 A B M N T Q + - and the arrows, F1 and
the help box closed with Return, Enter, and window resizes; "keys", "drags" (drags, clicks and
the wheel) and "resizes" send one kind alone. A warm-up first meets once what Mesa and SDL
keep for good (see TOGGLES). Every few seconds the window gets its starting size back and the
process's resident memory (VmRSS) is read; every half minute a progress line is printed and
the window must show it answers: the caption is still there, a click stops the cube, 'N'
shows the room and hides it again, and 'Q' spins it again. At the end Escape must end it with
exit code 0.

It prints the resident memory at 10 s, at 200 s (at two thirds of a run shorter than 250 s)
and at the end, and passes when all the above held and the memory grew by less than 3 MB
from the second of those to the end. The input comes from a random generator seeded with N,
or with a fresh seed that is printed: the same seed sends the same input, so --seed replays
a failure. --free-toggles lets the toggle keys reach every combination (see TOGGLES) and only
reports the growth. --floor drives DIR/bench/bench_floor_soak instead, the same scene and
input with plain SDL and OpenGL, whose growth is the driver's and SDL's. The samples go to
DIR/e2e/soak.rss.csv and the program's output to DIR/e2e/soak.stdout and .stderr (soak-floor.*
for the floor).
"""

import argparse
import collections
import os
import random
import sys
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
FLOOR, FLOOR_TITLE = "bench_floor_soak", "floor_soak"  # the floor's binary, its window's title
GROWTH_LIMIT_KB = 3072
HEALTH_EVERY = 30.0  # seconds, also the progress line's period
FIRST_MARK, LATER_MARK = 10.0, 200.0  # seconds since the window showed

# Keys sent as xdotool names. "equal" is the '=' / '+' key (a plain "plus" would need Shift,
# which the demo keys ignore); the keypad ones reach the program but no demo key uses them.
DEMO_KEYS = [str(d) for d in range(8)] + ["a", "b", "m", "n", "t", "q", "equal", "minus",
                                          "KP_Add", "KP_Subtract", "Left", "Right", "Up", "Down"]


# The keys that switch a GL state: the eight lights, antialiasing, blending, fog, texturing.
# llvmpipe compiles shader code for every combination of such states it meets and keeps it, up
# to its cache limits (some 450 kB a combination here): random toggles would find new
# combinations for hours and the memory would grow with Mesa's caches, not with anything of
# ours. So at most one of them is away from the starting state at any time: the driver undoes
# it before it presses another, and before whatever sets the lights up again (a resize, Enter,
# + and -, which switch lights 1 and 4 and blending back on). The warm-up meets all thirteen
# combinations before the first sample. With --free-toggles the keys go where chance takes
# them, and the resident memory grows by some hundreds of MB in five minutes, in kostka and in
# the plain SDL and GL floor alike.
TOGGLES = set("01234567") | {"a", "b", "m", "t"}


class SoakFailure(Exception):
    pass


def malloc_environment():
    """glibc raises its mmap threshold each time a large block is freed, up to 32 MB, so that
    after a few resizes the frame buffers of the next sizes come from the heap, which then
    keeps megabytes it has no use for: the resident memory of a program resized at random
    wanders by several MB with nothing leaking. A fixed threshold (glibc's own starting value)
    keeps large blocks mapped on their own, so they go back to the system when freed and the
    resident memory follows what is live. The caller's own malloc settings win."""
    if "MALLOC_MMAP_THRESHOLD_" in os.environ or "GLIBC_TUNABLES" in os.environ:
        return {}
    return {"MALLOC_MMAP_THRESHOLD_": "131072"}


class Soak:

    def __init__(self, harness, support, args):
        self.h = harness
        self.s = support
        self.duration = args.minutes * 60
        self.seed = args.seed
        self.sample_every = args.sample
        self.free_toggles = args.free_toggles
        self.floor = args.floor
        self.actions = self.MIXES[args.mix]
        self.random = random.Random(args.seed)
        self.sent = collections.Counter()
        self.samples = []  # (seconds since the window showed, VmRSS in kB)
        self.at = []  # (mark, the first sample at or after it), see marks()
        self.health_checks = 0
        # What the driver keeps track of so that the cube stays in view and lit whatever the
        # input did: the ambient light (kept at 0.3 or more), the camera distance and the
        # cube's offset, in tenths of a unit.
        self.ambient = 50
        self.away = None  # the one toggle key pressed an odd number of times, if any
        self.distance = 10.0  # the camera's, as the framework starts it
        self.offset = [0, 0]

    # --- the program ------------------------------------------------------------------------

    def start(self):
        if self.floor:
            program = self.h.Program("kostka", log_stem="soak-floor", env=malloc_environment())
            program.binary = self.h.BUILD_DIR / "bench" / FLOOR
        else:
            program = self.h.Program("kostka", log_stem="soak", env=malloc_environment())
        if not program.binary.exists():
            raise SoakFailure("%s is not built" % program.binary)
        self.program = program.start()
        self.window = self.floor_window() if self.floor else self.program.main_window(timeout=30)
        self.caption = self.window.name
        _, _, w, h = self.window.geometry()
        self.home_size = self.size = (w, h)
        self.screen = self.h.ScreenWatch()
        self.t0 = time.monotonic()

    def floor_window(self):
        def shown():
            self.alive()
            out = self.h.tool("xdotool", "search", "--onlyvisible", "--pid",
                              str(self.program.pid), "--name", "^%s$" % FLOOR_TITLE, check=False)
            return out.split()[:1]
        found = self.h.wait_until(shown, 30, interval=0.1)
        if not found:
            raise SoakFailure("the floor showed no window in 30 s")
        return self.h.Window(int(found[0]))

    def alive(self):
        if not self.program.running():
            raise SoakFailure("%s ended (exit code %s) after %.0f s; stderr:\n%s"
                              % (self.program_name(), self.program.proc.returncode, time.monotonic() - self.t0,
                                 self.program.stderr()[-4000:]))

    def program_name(self):
        return FLOOR if self.floor else "kostka"

    def rss_kb(self):
        with open("/proc/%d/status" % self.program.pid) as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
        raise SoakFailure("no VmRSS for the process")

    # --- input ------------------------------------------------------------------------------

    def point(self, margin=20):
        w, h = self.size
        return (self.random.randint(margin, max(margin, w - margin)),
                self.random.randint(margin, max(margin, h - margin)))

    def clamp(self, x, y):
        w, h = self.size
        return min(max(x, 0), w - 1), min(max(y, 0), h - 1)

    def press(self, *names):
        self.window.key(*names)
        self.sent["keys"] += len(names)

    def undo_toggle(self):
        if self.away:
            self.press(self.away)
            self.away = None

    def keys(self):
        for _ in range(self.random.randint(1, 4)):
            key = self.random.choice(DEMO_KEYS)
            if key in TOGGLES and not self.free_toggles:
                # One toggle away from the starting state at a time (see TOGGLES).
                if self.away == key:
                    self.away = None
                else:
                    self.undo_toggle()
                    self.away = key
            elif key in ("equal", "minus"):
                # A new ambient light sets the lights up again: undo the toggle first.
                self.undo_toggle()
                if key == "minus" and self.ambient <= 30:
                    key = "equal"
                self.ambient += 1 if key == "equal" else -1
                self.ambient = min(self.ambient, 100)
            for axis, less, more in ((0, "Left", "Right"), (1, "Down", "Up")):
                if key in (less, more):
                    if key == less and self.offset[axis] <= -15:
                        key = more
                    elif key == more and self.offset[axis] >= 15:
                        key = less
                    self.offset[axis] += 1 if key == more else -1
            self.press(key)

    def left_drag(self):
        x, y = self.point()
        dx, dy = self.random.randint(-20, 20), self.random.randint(-12, 12)
        steps = [self.clamp(x + dx * i, y + dy * i) for i in range(1, self.random.randint(3, 10))]
        self.window.drag(1, (x, y), steps, step_pause=0.02)
        self.sent["left drags"] += 1

    def right_drag(self):
        x, y = self.point()
        # The cube moves by the drag over 75 pixels a unit; keep it within 1.5 units.
        n = self.random.randint(2, 6)
        dx, dy = self.random.randint(-10, 10), self.random.randint(-10, 10)
        if abs(self.offset[0] + dx * n * 10 / 75) > 15:
            dx = -dx
        if abs(self.offset[1] - dy * n * 10 / 75) > 15:
            dy = -dy
        steps = [self.clamp(x + dx * i, y + dy * i) for i in range(1, n + 1)]
        self.window.drag(3, (x, y), steps, step_pause=0.02)
        ex, ey = steps[-1]
        self.offset[0] += (ex - x) * 10 / 75
        self.offset[1] -= (ey - y) * 10 / 75
        self.sent["right drags"] += 1

    def click(self):
        self.window.click(self.random.choice((1, 3)), *self.point())
        self.sent["clicks"] += 1

    def wheel(self):
        self.window.move_to(*self.point())
        for _ in range(self.random.randint(1, 3)):
            # A notch toward the user (button 5) brings the camera 10 % closer, one away takes
            # it 10 % farther: not the inverse of each other, so the distance is followed as a
            # product. Keep it from 7 (the cube never fills the window) to 25.
            toward = self.random.random() < 0.5
            if toward and self.distance * 0.9 < 7:
                toward = False
            elif not toward and self.distance * 1.1 > 25:
                toward = True
            self.distance *= 0.9 if toward else 1.1
            self.window.wheel(-1 if toward else 1)
            self.sent["wheel notches"] += 1

    def help_box(self):
        self.window.key("F1")
        title = FLOOR_TITLE if self.floor else "TLumora"
        box = self.screen.next_map(lambda w: self.h.is_message_box(w, title), 10)
        if box is None:
            self.alive()
            raise SoakFailure("F1 showed no help box in 10 s")
        box.key("Return")
        if not self.screen.gone(box, 5):
            raise SoakFailure("the help box did not close on Return")
        self.sent["help boxes"] += 1

    def enter(self):
        # Enter sets the projection and with it the lights up again, as a resize does.
        self.undo_toggle()
        self.window.key("Return")
        self.sent["Enter"] += 1

    def resize(self):
        self.undo_toggle()
        self.size = (self.random.randint(300, 1200), self.random.randint(200, 900))
        self.h.tool("xdotool", "windowsize", str(self.window.id), *map(str, self.size))
        self.sent["resizes"] += 1

    # Each mix: the actions it draws from, with their weights.
    MIXES = {
        "full": ((keys, 40), (left_drag, 10), (right_drag, 6), (click, 3), (wheel, 10),
                 (help_box, 2), (enter, 3), (resize, 5)),
        "keys": ((keys, 1),),
        "drags": ((left_drag, 10), (right_drag, 6), (click, 3), (wheel, 10)),
        "resizes": ((resize, 1),),
    }

    def restore_size(self):
        """Gives the window its starting size back (the frame buffers follow the size, and so
        does the memory) and waits until it has it."""
        self.undo_toggle()
        self.h.tool("xdotool", "windowsize", str(self.window.id), *map(str, self.home_size))
        self.size = self.home_size
        ok = self.h.wait_until(lambda: self.window.geometry()[2:] == self.home_size, 3)
        if not ok:
            raise SoakFailure("the window did not take its size %dx%d back" % self.home_size)

    def warm_up(self):
        """Everything once before the memory is measured, since what Mesa and SDL make for it
        stays: each toggle on and off again with the room off and on (the room is drawn with
        other states than the cube), the help box, the largest window and a few other sizes."""
        for _ in range(2):  # the room off, then on
            for key in sorted(TOGGLES):
                self.press(key)
                time.sleep(0.05)
                self.press(key)
                time.sleep(0.02)
            self.press("n")
        self.help_box()
        self.size = (1200, 900)
        self.h.tool("xdotool", "windowsize", str(self.window.id), *map(str, self.size))
        time.sleep(0.1)
        for _ in range(4):
            self.resize()
            time.sleep(0.1)

    # --- checks -----------------------------------------------------------------------------

    def sample(self):
        self.restore_size()
        time.sleep(0.3)
        self.alive()
        t, kb = time.monotonic() - self.t0, self.rss_kb()
        self.samples.append((t, kb))
        self.csv.write("%.1f,%d\n" % (t, kb))
        self.csv.flush()

    def wait_picture(self, condition, what, timeout=3):
        picture, held = None, False
        end = time.monotonic() + timeout
        while not held and time.monotonic() < end:
            picture = self.window.shot()
            held = condition(picture)
        if not held:
            path = self.h.LOG_DIR / ("soak.%s.png" % what.replace(" ", "-"))
            picture.save_png(path)
            raise SoakFailure("the window did not %s (picture: %s)" % (what, path))
        return picture

    def health(self):
        """The window still answers: its caption, a click that stops the cube, 'N' twice
        (the room on and off again), and 'Q', which spins the cube again."""
        self.alive()
        self.restore_size()
        name = self.window.name
        if name != self.caption:
            raise SoakFailure("the caption is %r, was %r" % (name, self.caption))
        self.window.click(1, *self.point())
        still = self.s.settled_shot(self.window)
        self.window.key("n")
        self.wait_picture(lambda p: p.difference(still, 8) > 0.01, "show or hide the room on N")
        self.window.key("n")
        self.wait_picture(lambda p: p.difference(still, 8) < 0.001,
                          "look as before after N twice")
        self.window.key("q")
        first = self.window.shot()
        time.sleep(0.3)
        self.wait_picture(lambda p: p.difference(first, 8) > 0.002, "spin again on Q")
        self.sent["clicks"] += 1
        self.sent["keys"] += 3
        self.health_checks += 1

    # --- the run ----------------------------------------------------------------------------

    def marks(self):
        """The times the resident memory is reported at besides the end: 10 s and 200 s, or
        two thirds of a run shorter than 250 s; only those before the end."""
        later = LATER_MARK if self.duration >= 250 else self.duration * 2 / 3
        return [m for m in (FIRST_MARK, later) if m < self.duration and m >= FIRST_MARK]

    def progress(self):
        t, kb = self.samples[-1]
        print("soak: %4.0f s  VmRSS %s  %d input events"
              % (time.monotonic() - self.t0, mb(kb), sum(self.sent.values())), flush=True)

    def run(self):
        self.h.LOG_DIR.mkdir(parents=True, exist_ok=True)
        stem = "soak-floor" if self.floor else "soak"
        self.csv = open(self.h.LOG_DIR / (stem + ".rss.csv"), "w")
        self.csv.write("seconds,vmrss_kb\n")
        self.program = self.screen = None
        try:
            self.start()
            self.warm_up()
            self.sample()
            self.health()
            marks = self.marks()
            next_sample = time.monotonic() + self.sample_every
            next_health = time.monotonic() + HEALTH_EVERY
            next_progress = self.t0 + HEALTH_EVERY
            end = self.t0 + self.duration
            actions = [a for a, _ in self.actions]
            weights = [w for _, w in self.actions]
            while time.monotonic() < end:
                self.alive()
                self.random.choices(actions, weights)[0](self)
                time.sleep(self.random.uniform(0.02, 0.15))
                now = time.monotonic()
                if now >= next_sample or (marks and now - self.t0 >= marks[0]):
                    self.sample()
                    next_sample = now + self.sample_every
                    while marks and self.samples[-1][0] >= marks[0]:
                        self.at.append((marks.pop(0), self.samples[-1]))
                if now >= next_health:
                    self.health()
                    next_health = now + HEALTH_EVERY
                if now >= next_progress:
                    self.progress()
                    next_progress += HEALTH_EVERY
            self.sample()
            self.health()
            self.window.key("Escape")
            rc = self.program.wait(15)
            if rc != 0:
                raise SoakFailure("Escape ended %s with exit code %s; stderr:\n%s"
                                  % (self.program_name(), rc, self.program.stderr()[-4000:]))
        finally:
            if self.program:
                self.program.stop()
            if self.screen:
                self.screen.close()
            self.h.release_stuck_input()
            self.csv.close()

    def growth(self):
        """(the sample the growth is measured from, the growth in kB to the last sample)."""
        base = self.at[-1][1] if self.at else self.samples[0]
        return base, self.samples[-1][1] - base[1]


def mb(kb):
    return "%.1f MB" % (kb / 1024)


def positive(text):
    value = float(text)
    if not value > 0:
        raise argparse.ArgumentTypeError("must be more than 0: %s" % text)
    return value


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--minutes", type=positive, default=5.0,
                        help="how long to run (default 5; fractions are fine)")
    parser.add_argument("--mix", choices=sorted(Soak.MIXES), default="full",
                        help="the input sent (default full)")
    parser.add_argument("--build", default=os.environ.get("LUMORA_BUILD_DIR",
                                                          str(HERE.parents[1] / "build")),
                        help="the build folder with kostka (default: build/)")
    parser.add_argument("--seed", type=int,
                        default=random.SystemRandom().randrange(1, 1 << 31),
                        help="the random input's seed, to replay a run (default: a new one)")
    parser.add_argument("--free-toggles", action="store_true",
                        help="the toggle keys reach every combination; the growth is reported, "
                        "not limited")
    parser.add_argument("--floor", action="store_true",
                        help="drive the plain SDL and GL floor instead of kostka")
    parser.add_argument("--sample", type=positive, default=5.0,
                        help="seconds between memory samples (default 5)")
    args = parser.parse_args()
    if not os.environ.get("DISPLAY"):
        print("soak: no DISPLAY; scripts/soak starts a private Xvfb", file=sys.stderr)
        return 2

    build = Path(args.build).resolve()
    os.environ["LUMORA_BUILD_DIR"] = str(build)
    os.environ.setdefault("LUMORA_E2E_LOG_DIR", str(build / "e2e"))
    sys.path.insert(0, str(HERE))
    import harness
    import reliability_support

    soak = Soak(harness, reliability_support, args)
    print("soak: %s from %s for %g min, input %s%s, memory every %g s"
          % (soak.program_name(), build, args.minutes, args.mix,
             " with free toggles" if args.free_toggles else "", args.sample))
    print("soak: seed %d (replay with --seed %d)" % (args.seed, args.seed))
    malloc = malloc_environment() or {"your malloc settings": ""}
    print("soak: malloc: %s" % " ".join("%s=%s" % kv for kv in malloc.items()).rstrip("="),
          flush=True)
    failure = None
    try:
        soak.run()
    except (SoakFailure, AssertionError, RuntimeError) as e:
        # AssertionError and RuntimeError come from the harness: a window that never showed,
        # a tool that failed.
        failure = str(e)

    samples = soak.samples
    elapsed = samples[-1][0] if samples else 0
    print("soak: ran %.1f min, %d memory samples, %d answer checks"
          % (elapsed / 60, len(samples), soak.health_checks))
    if samples:
        at = ["%s at %.0f s" % (mb(kb), t) for _, (t, kb) in soak.at]
        print("soak: VmRSS %s, at the end (%.0f s) %s"
              % (", ".join(at) if at else "first %s" % mb(samples[0][1]), samples[-1][0],
                 mb(samples[-1][1])))
        (t, _), grown = soak.growth()
        if args.free_toggles:
            limit = "not limited with --free-toggles"
        else:
            limit = "limit %s" % mb(GROWTH_LIMIT_KB)
            if failure is None and grown >= GROWTH_LIMIT_KB:
                failure = "the resident memory grew by %.2f MB after %.0f s" % (grown / 1024, t)
        print("soak: growth from %.0f s to the end: %+.2f MB (%s)" % (t, grown / 1024, limit))
    print("soak: input sent: %d (%s)" % (sum(soak.sent.values()),
                                         ", ".join("%d %s" % (n, k)
                                                   for k, n in sorted(soak.sent.items()))))
    print("soak: samples in %s" % soak.csv.name)
    if failure:
        print("soak: FAILED (seed %d): %s" % (args.seed, failure))
        return 1
    print("soak: passed (seed %d)" % args.seed)
    return 0


if __name__ == "__main__":
    sys.exit(main())
