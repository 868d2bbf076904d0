#!/usr/bin/env python3
"""A program of one's own on every platform, as a student makes it: in a copy of the tree,
scripts/new makes plansza, its form (tests/consumer/plansza/) draws a square textured with
moja.bmp of its folder, and its own key K draws the square yellow; a note with spaces, an @
and a Polish letter in its name lies beside them. The same program then runs
    natively   scripts/run plansza, on the X display
    web        from the web download (scripts/package web), unpacked in a fresh folder and
               served, in headless Chromium
    windows    from the Windows download (scripts/package zip), unpacked in a fresh folder,
               under Wine in a fresh prefix
and on each the square's centre shows the file's colour, K turns it yellow, and Escape ends
the program with exit code 0; the web download's index and the Windows download's README
list it. A second program, tablica, of the same sources, has a moja.bmp of another colour and
a tekstura1.bmp of its own, the names of plansza's and kostka's files: from both downloads
each program shows its own colour, and in the Windows download kostka keeps its texture.

    tests/consumer/check_own_program.py COPY WORK

COPY: a copy of the tree in which to make the program; WORK: a folder for the downloads, the
logs and a picture of each window (native.png, web-NAME.png, wine-NAME.png). Needs DISPLAY,
and NODE_PATH with puppeteer-core (scripts/lib/web.sh).
"""

import json
import os
import re
import struct
import subprocess
import sys
import zipfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "e2e"))

NAME = "plansza"
# Each program's moja.bmp's one colour, and the colour K draws instead; each channel within
# TOLERANCE. The second program runs from the downloads only, where the programs' files meet.
TEXTURES = {NAME: (40, 200, 220), "tablica": (220, 90, 30)}
SECOND = "tablica"
YELLOW = (255, 255, 0)
TOLERANCE = 8
# A file of the folder whose name a student could give it, which must travel as it is.
NOTES = "notatki ż@1.txt"
CAPTION = re.compile(r".*OpenGL \d")
# The first build in the copy takes minutes; a packaged program starts in seconds (Wine's
# first start in a fresh prefix in tens of them).
BUILD_WAIT_S = 900
START_WAIT_S = 90


def write_bmp(path, colour, size=16):
    """A 24-bit BMP of one colour, rows bottom first, as any paint program writes it."""
    row = bytes(colour[::-1]) * size  # blue, green, red; 16 x 3 bytes need no padding
    pixels = row * size
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, size, size, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    path.write_bytes(header + info + pixels)


def close(seen, wanted):
    return seen is not None and all(abs(a - b) <= TOLERANCE for a, b in zip(seen, wanted))


def make_programs(copy):
    for name, colour in TEXTURES.items():
        subprocess.run([str(copy / "scripts" / "new"), name], check=True,
                       stdout=subprocess.DEVNULL)
        for source in ("Unit1.h", "Unit1.cpp"):
            (copy / name / source).write_bytes((HERE / NAME / source).read_bytes())
        write_bmp(copy / name / "moja.bmp", colour)
    (copy / NAME / NOTES).write_text("moje notatki\n", encoding="utf-8")
    write_bmp(copy / SECOND / "tekstura1.bmp", TEXTURES[SECOND])


def package(copy, work, kind):
    """The download of this kind, made in the copy and unpacked into a fresh folder."""
    dist = work / ("dist-" + kind)
    log = work / ("package-" + kind + ".log")
    with open(log, "wb") as out:
        done = subprocess.run([str(copy / "scripts" / "package"), kind], stdout=out,
                              stderr=subprocess.STDOUT,
                              env=dict(os.environ, LUMORA_DIST_DIR=str(dist)))
    if done.returncode != 0:
        raise AssertionError("scripts/package %s failed; the end of %s:\n%s" % (
            kind, log, log.read_text(errors="replace")[-3000:]))
    (archive,) = dist.glob("*.zip")
    unpacked = work / ("unpacked-" + kind)
    with zipfile.ZipFile(archive) as z:
        z.extractall(unpacked)
    return unpacked / archive.stem


def awaited(centre, wanted):
    """The colour centre() gives once it is the one wanted, or the last one seen in 10 s."""
    import harness
    last = [None]

    def matches():
        last[0] = centre()
        return close(last[0], wanted)
    harness.wait_until(matches, 10, interval=0.1)
    return last[0]


def on_x(program, wait, texture):
    """Drives a program whose window is on the X display: its centre, K, Escape."""
    import harness
    program.start()
    try:
        window = program.main_window(timeout=wait)

        def centre():
            shot = window.shot()
            i = 3 * (shot.height // 2 * shot.width + shot.width // 2)
            return tuple(shot.rgb[i:i + 3])

        seen = {"texture": awaited(centre, texture), "wanted": texture}
        window.shot().save_png(harness.LOG_DIR / (program.log_stem + ".png"))
        window.key("k")
        seen["key"] = awaited(centre, YELLOW)
        window.key("Escape")
        seen["exit"] = program.wait(20)
        seen["stderr"] = program.stderr()
        return seen
    finally:
        program.stop()


def native(copy, work):
    import harness
    return {NAME: on_x(harness.Program(NAME, binary=copy / "scripts" / "run", args=[NAME],
                                       cwd=copy, log_stem="native", caption=CAPTION,
                                       env={"LUMORA_BUILD_DIR": str(copy / "build")}),
                       BUILD_WAIT_S, TEXTURES[NAME])}


def listed(folder, readme, names):
    """A failure unless the download's readme or index names each of the program's files."""
    text = (folder / readme).read_text(encoding="utf-8")
    missing = [n for n in names if n not in text]
    if missing:
        raise AssertionError("%s does not name %s" % (readme, ", ".join(missing)))


def web(copy, work):
    folder = package(copy, work, "web")
    listed(folder, "index.html", [n + s for n in TEXTURES for s in (".html", "-bez-serwera.html")])
    return {name: on_page(folder, work, name) for name in TEXTURES}


def on_page(folder, work, name):
    done = subprocess.run(["node", str(HERE / "own_program_web.js"), str(folder), name, "k",
                           str(work / ("web-%s.png" % name))],
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=300)
    if done.returncode != 0:
        raise AssertionError("the page could not be driven: %s" % done.stderr.decode(
            errors="replace")[-2000:])
    seen = json.loads(done.stdout.decode().strip().splitlines()[-1])
    seen["wanted"] = TEXTURES[name]
    if name == NAME and NOTES not in seen.get("files", []):
        raise AssertionError("the page's /data holds %s, not %r" % (seen.get("files"), NOTES))
    end = seen.get("end") or ""
    # The page's note for exit code 0 names no code; any other names it.
    seen["exit"] = 0 if "Program zakończył działanie." in end else end or None
    if seen.get("box"):
        seen["stderr"] = "a box was open: " + seen["box"]
    return seen


def windows(copy, work):
    import harness
    folder = package(copy, work, "zip")
    listed(folder, "README-Windows.txt", ["%s\\%s.exe" % (n, n) for n in TEXTURES])
    for name, files in ((NAME, ("moja.bmp", NOTES)), (SECOND, ("moja.bmp", "tekstura1.bmp"))):
        for file in files:
            if not (folder / name / file).exists():
                raise AssertionError("%s is not beside %s\\%s.exe in the Windows download: %s"
                                     % (file, name, name, sorted(
                                         str(p.relative_to(folder)) for p in folder.rglob("*"))))
    if (folder / "tekstura1.bmp").read_bytes() == (folder / SECOND / "tekstura1.bmp").read_bytes():
        raise AssertionError("%s's tekstura1.bmp replaced kostka's in the Windows download"
                             % SECOND)
    wine_sh = copy / "scripts" / "lib" / "wine.sh"
    prefix_file = work / "wine-prefix"
    # What the script says goes to a file: the wineserver it leaves would hold a pipe open.
    with open(work / "wine-prefix.log", "wb") as out:
        subprocess.run(["bash", "-c", 'source "$1" && lumora_start_wine && '
                        'printf %s "$WINEPREFIX" >"$2"', "-", str(wine_sh), str(prefix_file)],
                       stdin=subprocess.DEVNULL, stdout=out, stderr=subprocess.STDOUT,
                       timeout=300)
    if not prefix_file.exists():
        raise AssertionError("no fresh Wine prefix: %s" % (work / "wine-prefix.log").read_text(
            errors="replace"))
    prefix = prefix_file.read_text()

    class WineProgram(harness.Program):
        # Wine's process owns the window: it is found by caption alone.
        def windows(self):
            out = harness.tool("xdotool", "search", "--all", "--onlyvisible", "--name",
                               "^Lumora", check=False).decode()
            found = [harness.Window(int(w)) for w in out.split()]
            return [w for w in found if w.name and self.caption.match(w.name)]

    try:
        # Each started in its own folder, as a double-click starts it.
        return {name: on_x(WineProgram(name, binary="wine", args=[folder / name / (name + ".exe")],
                                       cwd=folder / name, log_stem="wine-" + name,
                                       caption=CAPTION, env={"WINEPREFIX": prefix}),
                           START_WAIT_S, TEXTURES[name]) for name in TEXTURES}
    finally:
        subprocess.run(["bash", "-c", 'WINEPREFIX=$1 wineserver -k; WINEPREFIX=$1 wineserver -w;'
                        ' rm -rf "$1"', "-", prefix], stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)


PLATFORMS = (("native", native), ("web", web), ("windows", windows))


def failures(seen):
    found = []
    if not close(seen.get("texture"), seen["wanted"]):
        found.append("the square's centre is %s, not moja.bmp's %s" % (seen.get("texture"),
                                                                       seen["wanted"]))
    if not close(seen.get("key"), YELLOW):
        found.append("after K the centre is %s, not yellow %s" % (seen.get("key"), YELLOW))
    if seen.get("exit") != 0:
        found.append("Escape did not end it with 0 (%s)%s" % (
            seen.get("exit"), "; stderr:\n" + seen["stderr"] if seen.get("stderr") else ""))
    return found


def main():
    if len(sys.argv) != 3 or not os.environ.get("DISPLAY"):
        print(__doc__, file=sys.stderr)
        return 2
    copy, work = Path(sys.argv[1]).resolve(), Path(sys.argv[2]).resolve()
    os.environ["LUMORA_E2E_LOG_DIR"] = str(work)
    make_programs(copy)
    failed = 0
    for platform, run in PLATFORMS:
        try:
            found = {name: failures(seen) for name, seen in run(copy, work).items()}
        except (AssertionError, subprocess.SubprocessError) as e:
            found = {"the programs": [str(e)]}
        for name, faults in found.items():
            if faults:
                failed = 1
                print("FAIL %s %s: %s" % (name, platform, "; ".join(faults)))
            else:
                print("ok   %s %s: its moja.bmp's colour at the centre, K, Escape with 0"
                      % (name, platform))
    return failed


if __name__ == "__main__":
    sys.exit(main())
