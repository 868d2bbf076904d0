#!/usr/bin/env python3
"""Turns the raw results of scripts/bench into one line a figure: the figure, its floor, their
ratio, the target and whether it is met. Every ratio is taken between numbers measured in the
same run; each number is a median over repetitions.

Usage: report.py [--strict] RESULTS_DIR

Each missed target is followed by why it is missed, where the results tell. The exit code is
1 when a figure could not be measured, and with --strict also when a target is missed.
"""
import json
import statistics
import sys
from pathlib import Path

args = sys.argv[1:]
STRICT = "--strict" in args
RESULTS = Path([a for a in args if a != "--strict"][0])
rows = []
missing = []
reasons = {}  # figure -> why its target is missed, where the results tell


def because(figure, reason):
    reasons[figure] = reason


def row(figure, value, floor, ratio, target, met):
    rows.append((figure, value, floor, ratio, target, met))


def verdict(ok):
    return "yes" if ok else "NO"


def keyvalues(path, kind):
    """The key=value lines of one kind ('spin', 'floor', ...) in a result file."""
    out = []
    if not path.exists():
        return out
    for line in path.read_text().splitlines():
        parts = line.split()
        if not parts or parts[0] != kind:
            continue
        entry = {}
        for p in parts[1:]:
            k, _, v = p.partition("=")
            try:
                entry[k] = float(v)
            except ValueError:
                entry[k] = v
        out.append(entry)
    return out


def gbench(path):
    """Median real and CPU time, in microseconds, of each benchmark in a Google Benchmark JSON."""
    if not path.exists():
        return {}
    scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}
    per_run = {}
    for b in json.loads(path.read_text())["benchmarks"]:
        if b.get("run_type") != "iteration" or b.get("error_occurred"):
            continue
        name = b["run_name"].split("/")
        name = "/".join(name[:2])
        f = scale[b["time_unit"]]
        per_run.setdefault(name, []).append((b["real_time"] * f, b["cpu_time"] * f))
    return {
        n: (statistics.median(r for r, _ in v), statistics.median(c for _, c in v), len(v))
        for n, v in per_run.items()
    }


def us(v):
    return f"{v / 1000:.2f} ms" if v >= 10000 else f"{v:.0f} us"


def ratio_row(figure, results, name, floor_name, target, floor_label=None):
    if name not in results or floor_name not in results:
        missing.append(figure)
        return None
    v, f = results[name][0], results[floor_name][0]
    r = v / f
    label = floor_label or floor_name.split("/")[-1]
    if target is None:
        row(figure, us(v), f"{us(f)} {label}", f"{r:.3f}x", "-", "info")
    else:
        row(figure, us(v), f"{us(f)} {label}", f"{r:.3f}x", f"<= {target:.2f}x",
            verdict(r <= target))
    return r


# ---- 1. Frame cost ---------------------------------------------------------------------------
kostka = gbench(RESULTS / "frame_kostka.json")
szablon = gbench(RESULTS / "frame_szablon.json")
ratio_row("1 kostka frame: Rysuj() vs the reference", kostka, "kostka/Rysuj", "kostka/reference",
          1.05)
ratio_row("1   kostka Rysuj() vs an empty frame", kostka, "kostka/Rysuj", "kostka/empty", None)
ratio_row("1   kostka reference vs an empty frame", kostka, "kostka/reference", "kostka/empty",
          None)
ratio_row("1 szablon frame: Rysuj() vs an empty frame", szablon, "szablon/Rysuj", "szablon/empty",
          1.05)

# ---- 2. Tick rate ----------------------------------------------------------------------------
spin = keyvalues(RESULTS / "spin.txt", "spin")
tick_floor = keyvalues(RESULTS / "tick_floor.txt", "floor")
if spin and tick_floor:
    seconds = round(statistics.median(s["ticks"] for s in spin) / 100)
    others = statistics.median(s["others_busy"] for s in spin)
    busy = others > 0.5
    busy_note = f"NO (machine busy: {others:.1f} other cores)"
    rate = statistics.median(s["rate"] for s in spin)
    floor_rate = statistics.median(s["rate"] for s in tick_floor)
    ok = abs(rate - 100.0) <= 0.5
    row(f"2 tick rate, kostka spinning (Xvfb, {len(spin)} x {seconds} s)", f"{rate:.3f}/s",
        f"{floor_rate:.3f}/s sleeper", f"{rate / floor_rate:.4f}x", "100.0 +- 0.5/s",
        verdict(ok) if ok or not busy else busy_note)
    longest = max(s["max_ms"] for s in spin)
    floor_longest = max(s["max_ms"] for s in tick_floor)
    met = verdict(longest <= 15.0)
    if longest > 15.0 and busy:
        met = busy_note
    row("2 longest tick interval", f"{longest:.2f} ms", f"{floor_longest:.2f} ms sleeper",
        f"{longest / floor_longest:.2f}x", "<= 15 ms", met)
    p99 = statistics.median(s["p99_ms"] for s in spin)
    sd = statistics.median(s["sd_ms"] for s in spin)
    row("2   interval p99 / std. deviation", f"{p99:.2f} / {sd:.2f} ms",
        f"{statistics.median(s['p99_ms'] for s in tick_floor):.2f} / "
        f"{statistics.median(s['sd_ms'] for s in tick_floor):.2f} ms", "-", "-", "info")
    row("2   processors kept busy by other programs", f"{others:.2f}",
        f"of {int(spin[0]['processors'])}", "-", "-", "info")
else:
    missing.append("2 tick rate")
spin_box = keyvalues(RESULTS / "spin_box.txt", "spin_box")
if spin_box and tick_floor:
    rate = statistics.median(s["rate"] for s in spin_box)
    floor_rate = statistics.median(s["rate"] for s in tick_floor)
    row("2 ticks per second while the help box is open", f"{rate:.3f}/s",
        f"{floor_rate:.3f}/s sleeper", f"{rate / floor_rate:.4f}x", "100.0 +- 0.5/s",
        verdict(abs(rate - 100.0) <= 0.5))
else:
    missing.append("2 ticks with the help box open")

# ---- 2. The Windows build's tick rates under Wine ---------------------------------------------
# Present only where scripts/bench could run them (MinGW-w64 and Wine installed).
if (RESULTS / "windows.txt").exists():
    wspin = keyvalues(RESULTS / "windows.txt", "windows_spin")
    wfloor = keyvalues(RESULTS / "windows_floor.txt", "windows_floor")
    wbox = keyvalues(RESULTS / "windows.txt", "windows_box")
    wframe = keyvalues(RESULTS / "windows.txt", "windows_frame")

    def spread(runs):
        rates = [s["rate"] for s in runs]
        return f"{statistics.median(rates):.3f}/s ({min(rates):.2f} .. {max(rates):.2f})"

    if wspin and wfloor:
        rate = statistics.median(s["rate"] for s in wspin)
        floor_rate = statistics.median(s["rate"] for s in wfloor)
        seconds = round(statistics.median(s["ticks"] for s in wspin) / 100)
        row(f"2 Wine: tick rate, kostka spinning ({len(wspin)} x {seconds} s)", spread(wspin),
            f"{spread(wfloor)} sleeper", f"{rate / floor_rate:.4f}x", "100.0 +- 0.5/s",
            verdict(abs(rate - 100.0) <= 0.5))
        row("2 Wine:   longest tick interval",
            f"{max(s['max_ms'] for s in wspin):.2f} ms",
            f"{max(s['max_ms'] for s in wfloor):.2f} ms sleeper", "-", "-", "info")
    else:
        missing.append("2 Wine: tick rate")
    if wbox and wfloor:
        rate = statistics.median(s["rate"] for s in wbox)
        floor_rate = statistics.median(s["rate"] for s in wfloor)
        row("2 Wine: ticks per second while the help box is open", spread(wbox),
            f"{spread(wfloor)} sleeper", f"{rate / floor_rate:.4f}x", "100.0 +- 0.5/s",
            verdict(abs(rate - 100.0) <= 0.5))
    else:
        missing.append("2 Wine: ticks with the help box open")
    if wframe:
        f = wframe[0]
        row(f"1 Wine: kostka's Rysuj(), swap included ({int(f['width'])} x {int(f['height'])})",
            f"{f['frame_ms']:.3f} ms", "-", "-", "-", "info")

# ---- 3. Idle and CPU per tick ----------------------------------------------------------------
idle = {e["label"]: e for e in keyvalues(RESULTS / "idle.txt", "idle")}
if "szablon" in idle and "floor" in idle:
    s, f = idle["szablon"], idle["floor"]
    secs = int(s["seconds"])
    row(f"3 szablon idle on Xvfb: CPU in {secs} s", f"{int(s['ticks'])} ticks",
        f"{int(f['ticks'])} ticks floor program", "-", "0 ticks", verdict(s["ticks"] == 0))
    row("3   wake-ups (context switches, all threads)", f"{int(s['switches'])}",
        f"{int(f['switches'])} floor program", "-", "-", "info")
else:
    missing.append("3 idle")
if spin:
    direct = statistics.median(s["cpu_us_per_tick"] / s["direct_cpu_us"] for s in spin)
    paced = statistics.median(s["cpu_us_per_tick"] / s["paced_cpu_us"] for s in spin)
    cpu = statistics.median(s["cpu_us_per_tick"] for s in spin)
    row("3 kostka spinning: CPU per tick vs its frame", us(cpu),
        f"{us(statistics.median(s['direct_cpu_us'] for s in spin))} back-to-back",
        f"{direct:.3f}x", "<= 1.20x",
        verdict(direct <= 1.2) if direct <= 1.2 or paced > 1.2
        else "NO (llvmpipe: paced frames cost as much)")
    row("3   vs the same frames paced by a bare sleeper", us(cpu),
        f"{us(statistics.median(s['paced_cpu_us'] for s in spin))} paced", f"{paced:.3f}x", "-",
        "info")
    if "kostka/Rysuj" in kostka:
        fig1 = kostka["kostka/Rysuj"][1]
        row("3   vs figure 1's CPU per Rysuj() (offscreen)", us(cpu), f"{us(fig1)} figure 1",
            f"{cpu / fig1:.3f}x", "-", "info")

# ---- 4. Start-up and 6. memory ---------------------------------------------------------------
start = {e["label"]: e for e in keyvalues(RESULTS / "startup.txt", "startup")}
if {"floor", "szablon", "kostka"} <= start.keys():
    fl, sz, ko = start["floor"], start["szablon"], start["kostka"]
    runs = int(sz["runs"])
    r = sz["first_frame_ms"] / fl["first_frame_ms"]
    row(f"4 szablon start-up to first frame ({runs} runs)", f"{sz['first_frame_ms']:.1f} ms",
        f"{fl['first_frame_ms']:.1f} ms floor program", f"{r:.3f}x", "<= 1.20x",
        verdict(r <= 1.2))
    row("4   kostka start-up to first frame", f"{ko['first_frame_ms']:.1f} ms",
        f"{fl['first_frame_ms']:.1f} ms floor program",
        f"{ko['first_frame_ms'] / fl['first_frame_ms']:.3f}x", "-", "info")
    if "cube" in start:
        cu = start["cube"]
        r = ko["first_frame_ms"] / cu["first_frame_ms"]
        row("4   kostka vs plain SDL drawing its scene", f"{ko['first_frame_ms']:.1f} ms",
            f"{cu['first_frame_ms']:.1f} ms plain cube", f"{r:.3f}x", "<= 0.95x",
            verdict(r <= 0.95))
        because("4   kostka vs plain SDL drawing its scene",
                f"the empty viewer (szablon) starts at "
                f"{sz['first_frame_ms'] / fl['first_frame_ms']:.2f}x the floor program, and "
                f"kostka's scene adds {ko['first_frame_ms'] - sz['first_frame_ms']:.1f} ms to it "
                f"where the plain program's adds {cu['first_frame_ms'] - fl['first_frame_ms']:.1f}"
                " ms to the floor's")
    row(f"4   kostka: loading {int(ko['textures'])} textures", f"{ko['load_ms']:.1f} ms",
        f"{ko['first_frame_ms']:.1f} ms start-up",
        f"{100 * ko['load_ms'] / ko['first_frame_ms']:.1f}%", "-", "info")
    row("4   kostka: building their mipmaps", f"{ko['mipmap_ms']:.1f} ms",
        f"{ko['first_frame_ms']:.1f} ms start-up",
        f"{100 * ko['mipmap_ms'] / ko['first_frame_ms']:.1f}%", "-", "info")

    mb = 1024.0
    over = (ko["vmhwm_kb"] - fl["vmhwm_kb"]) / mb
    row("6 kostka peak memory (VmHWM) at first frame", f"{ko['vmhwm_kb'] / mb:.1f} MB",
        f"{fl['vmhwm_kb'] / mb:.1f} MB floor program", f"+{over:.1f} MB", "<= +10 MB",
        verdict(over <= 10))
    if "cube" in start and ko["vmhwm_kb"] - start["cube"]["vmhwm_kb"] <= 10 * mb:
        scene = (start["cube"]["vmhwm_kb"] - fl["vmhwm_kb"]) / mb
        because("6 kostka peak memory (VmHWM) at first frame",
                f"a plain SDL program drawing the same scene takes +{scene:.1f} MB too: the "
                "memory is the OpenGL driver's for the scene and its textures, not Lumora's")
    elif "kostka_notex" in start:
        nt = start["kostka_notex"]
        parts = {"the three textures and their mipmaps": ko["vmhwm_kb"] - nt["vmhwm_kb"],
                 "the cube's first frames": nt["vmhwm_kb"] - sz["vmhwm_kb"],
                 "the empty viewer (szablon)": sz["vmhwm_kb"] - fl["vmhwm_kb"]}
        part = max(parts, key=parts.get)
        because("6 kostka peak memory (VmHWM) at first frame",
                f"most of the +{over:.1f} MB is {part} (+{parts[part] / mb:.1f} MB)")
    if "cube" in start:
        cu = start["cube"]
        row("6   kostka vs plain SDL drawing its scene", f"{ko['vmhwm_kb'] / mb:.1f} MB",
            f"{cu['vmhwm_kb'] / mb:.1f} MB plain cube",
            f"+{(ko['vmhwm_kb'] - cu['vmhwm_kb']) / mb:.1f} MB", "-", "info")
        row("6   the scene itself (plain cube vs floor)", f"{cu['vmhwm_kb'] / mb:.1f} MB",
            f"{fl['vmhwm_kb'] / mb:.1f} MB floor program",
            f"+{(cu['vmhwm_kb'] - fl['vmhwm_kb']) / mb:.1f} MB", "-", "info")
    if "kostka_notex" in start:
        nt = start["kostka_notex"]
        row("6   of it: the cube's first frames, no textures", f"{nt['vmhwm_kb'] / mb:.1f} MB",
            f"{sz['vmhwm_kb'] / mb:.1f} MB szablon",
            f"+{(nt['vmhwm_kb'] - sz['vmhwm_kb']) / mb:.1f} MB", "-", "info")
        row("6   of it: the three textures", f"{ko['vmhwm_kb'] / mb:.1f} MB",
            f"{nt['vmhwm_kb'] / mb:.1f} MB no textures",
            f"+{(ko['vmhwm_kb'] - nt['vmhwm_kb']) / mb:.1f} MB", "-", "info")
    row("6   szablon peak memory", f"{sz['vmhwm_kb'] / mb:.1f} MB",
        f"{fl['vmhwm_kb'] / mb:.1f} MB floor program",
        f"+{(sz['vmhwm_kb'] - fl['vmhwm_kb']) / mb:.1f} MB", "-", "info")
else:
    missing.append("4 start-up, 6 memory")

# ---- 5. Texture loading ----------------------------------------------------------------------
def counters(path):
    """The counters of each benchmark's repetitions in a Google Benchmark JSON."""
    if not path.exists():
        return {}
    out = {}
    for b in json.loads(path.read_text())["benchmarks"]:
        if b.get("run_type") == "iteration" and not b.get("error_occurred"):
            out.setdefault(b["run_name"].split("/")[0], []).append(b)
    return out


textures = counters(RESULTS / "textures.json")
for name, label, target in (("jpeg_baseline", "baseline JPEG", 1.10),
                            ("jpeg_progressive", "progressive JPEG", 1.10),
                            ("bmp", "24-bit BMP", 2.00)):
    reps = textures.get(name)
    figure = f"5 WczytajTeksture, 4096^2 {label}"
    if not reps:
        missing.append(figure)
        continue
    med = lambda key: statistics.median(r[key] for r in reps)
    floor = "libjpeg" if name.startswith("jpeg") else "read+pass"
    row(figure, f"{med('loader_ms'):.1f} ms", f"{med('floor_ms'):.1f} ms {floor}",
        f"{med('ratio'):.3f}x", f"<= {target:.2f}x", verdict(med("ratio") <= target))
    if "rgba_ms" in reps[0]:
        row("5   vs libjpeg decoding into RGBA", f"{med('loader_ms'):.1f} ms",
            f"{med('rgba_ms'):.1f} ms libjpeg RGBA", f"{med('ratio_rgba'):.3f}x", "-", "info")

# ---- 7. The software rasterizer's threads ----------------------------------------------------
runs = keyvalues(RESULTS / "threads.txt", "threads")
framework = keyvalues(RESULTS / "threads.txt", "framework")
peer = keyvalues(RESULTS / "peer.txt", "peer")


def thread_median(size, count, key):
    values = [r[key] for r in runs if r["size"] == size and str(r["count"]) == str(count)]
    return statistics.median(values) if values else None


def keeps_pace(rate):
    return rate is not None and abs(rate - 100.0) <= 0.5


counts = sorted({r["count"] for r in runs if r["count"] != "framework"})
if counts and framework:
    chosen = None
    for n in counts:
        cpu = thread_median("small", n, "cpu_us_per_tick")
        fill, maxed = thread_median("fill", n, "rate"), thread_median("maximised", n, "rate")
        size = (f"{thread_median('maximised', n, 'width'):.0f} x "
                f"{thread_median('maximised', n, 'height'):.0f}"
                if thread_median("maximised", n, "width") else "-")
        row(f"7   LP_NUM_THREADS={n:.0f}", f"{us(cpu)} a tick at 870 x 500" if cpu else "-",
            f"{fill or 0:.2f}/s filled, {maxed or 0:.2f}/s maximised ({size})", "-", "-", "info")
        if cpu is not None and keeps_pace(fill) and keeps_pace(maxed) and (
                chosen is None or cpu < thread_median("small", chosen, "cpu_us_per_tick")):
            chosen = n
    set_count = framework[0]["count"]
    figure = "7 thread count: least CPU a tick keeping 100/s at every size"
    if chosen is None:
        row(figure, "none", f"framework sets {set_count:.0f}", "-", "a count keeps 100/s", "NO")
        because(figure, "no count kept 100 ticks a second maximised and filling the screen")
    else:
        row(figure, f"{chosen:.0f}", f"framework sets {set_count:.0f}", "-", "the same",
            verdict(chosen == set_count))
else:
    missing.append("7 thread counts")
own = thread_median("small", "framework", "cpu_us_per_tick")
if own is not None and peer:
    peer_cpu = statistics.median(p["cpu_us_per_tick"] for p in peer)
    figure = "7 kostka's CPU a tick at 870 x 500 vs a plain SDL peer"
    row(figure, us(own), f"{us(peer_cpu)} peer, driver's default", f"{own / peer_cpu:.3f}x",
        "<= 0.60x", verdict(own / peer_cpu <= 0.60))
    one, one_fill = thread_median("small", 1.0, "cpu_us_per_tick"), thread_median("fill", 1.0, "rate")
    if one is not None and one_fill is not None:
        because(figure, f"the fewer threads that would cost less (1: {one / peer_cpu:.2f}x) do not "
                        f"keep 100 ticks a second at full screen (1: {one_fill:.1f}/s)")
    for size, label in (("small", "870 x 500"), ("maximised", "maximised"),
                        ("fill", "filling 1920 x 1080")):
        rate = thread_median(size, "framework", "rate")
        row(f"7   kostka's ticks, {label}, room and fog" if size != "small"
            else f"7   kostka's ticks, {label}", f"{rate or 0:.3f}/s", "-", "-",
            "100.0 +- 0.5/s", verdict(keeps_pace(rate)))
else:
    missing.append("7 kostka against the peer")

# ---- The table -------------------------------------------------------------------------------
order = {"1": 0, "2": 1, "3": 2, "4": 3, "5": 4, "6": 5, "7": 6}
rows.sort(key=lambda r: order.get(r[0][0], 9))
head = ("figure", "value", "floor", "ratio", "target", "met")
widths = [max(len(str(r[i])) for r in rows + [head]) for i in range(6)]
for r in [head] + rows:
    print("  ".join(str(c).ljust(w) for c, w in zip(r, widths)).rstrip())
targets = [r for r in rows if r[5] != "info"]
met = sum(1 for r in targets if r[5] == "yes")
print(f"targets met: {met} of {len(targets)}")
# Timing on a shared machine: other programs busy on its cores explain a missed time target.
busy_cores = statistics.median(s["others_busy"] for s in spin) if spin else 0.0
if busy_cores > 0.5:
    for r in targets:
        if r[5] == "NO" and not r[0].startswith("6"):
            reasons.setdefault(r[0], f"the machine was busy: {busy_cores:.1f} other cores in use "
                                     "during the spin; run again on a quiet machine")
for r in targets:
    if r[5] == "NO":
        print(f"missed: {r[0].strip()}: {reasons.get(r[0], 'not known from these results')}")
    elif r[5].startswith("NO ("):  # the reason given in the table itself
        print(f"missed: {r[0].strip()}: {r[5][len('NO ('):-1]}")
for m in missing:
    print(f"not measured: {m}", file=sys.stderr)
missed = met < len(targets)
sys.exit(1 if missing or (STRICT and missed) else 0)
