#!/usr/bin/env python3
"""The include graph of Lumora's sources, held against the layers of the house.

    python3 tests/layering/check_includes.py           prints the platform layer's graph
    python3 tests/layering/check_includes.py --check   only says what breaks a rule (exit 1)

The rules, each an include a layer must not make:
  - programs (kostka/, szablon/, examples/) include the demo code, the framework and the
    platform's public headers; the demo code the framework and the public headers; the
    framework only the public headers: never the platform's internals or a backend;
  - the platform's portable files include only each other, never a backend folder;
  - a backend folder includes the portable headers and its own files, and a folder it is
    built on (the parts below); never another backend, never the framework;
  - the OpenGL 1.1 layer (gl11/) is a library of its own: it includes nothing of Lumora;
  - a window system's, a browser's or a GL binding's headers (SDL, windows.h, Xlib,
    Wayland, emscripten) appear only in a backend folder (and GLES / EGL in gl11/);
  - no circle: no two files reach each other (an internal header and its source count as one;
    a backend's header also leads to every file of the backend that defines what it declares;
    a public header, and the contract Backend.h, stand alone, below the code that implements
    them).
The public headers are the ones framework/platform/CMakeLists.txt installs.
"""

import argparse
import pathlib
import re
import sys

REPO = pathlib.Path(__file__).resolve().parents[2]
PLATFORM = REPO / "framework" / "platform"
# Folders whose files are not part of the shipped house: they may reach any layer they test.
NOT_CHECKED = ("tests", "fuzz", "bench", "tools", "build", "dist", "fixtures", "packaging")
# A backend part built on another: the folder may include that folder's headers (a system's
# part of a backend includes the backend's headers, never the other way round).
BUILT_ON = {"sdl/linux": {"sdl"}, "web": {"gl11"}}
SYSTEM_OF_BACKENDS = re.compile(
    r"^(SDL2?/|SDL[_.]|windows\.h|wincodec|wingdi|winuser|objbase|X11/|wayland-|emscripten|"
    r"html5\.h|GL/glx|GL/wgl)",
    re.IGNORECASE,
)
GLES = re.compile(r"^(GLES\d?/|EGL/|KHR/)")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.MULTILINE)
SOURCES = (".h", ".hpp", ".cpp", ".c", ".in")


def public_headers():
    text = (PLATFORM / "CMakeLists.txt").read_text(encoding="utf-8")
    names = set()
    for block in re.findall(r"install\(FILES(.*?)DESTINATION", text, re.DOTALL):
        names.update(re.findall(r"\b([A-Za-z0-9_]+\.h)\b", block))
    return {PLATFORM / name for name in names}


def layer_of(path):
    """(layer, folder) of a repository file: the folder names the backend or program."""
    rel = path.relative_to(REPO).parts
    if rel[0] in ("kostka", "szablon"):
        return "program", rel[0]
    if rel[0] == "examples":
        return "program", "/".join(rel[:2])
    if rel[0] == "demo":
        return "demo", "demo"
    if rel[0] != "framework":
        return None, None
    if len(rel) == 2:
        return "framework", "framework"
    if len(rel) == 3:
        return "portable", "platform"
    if rel[2] == "gl11":
        return "gl11", "gl11"
    return "backend", "/".join(rel[2:-1])


def sources():
    for path in sorted(REPO.rglob("*")):
        rel = path.relative_to(REPO).parts
        if path.suffix not in SOURCES or not path.is_file() or rel[0] in NOT_CHECKED:
            continue
        if rel[0].startswith(".") or layer_of(path)[0] is None:
            continue
        yield path


def include_roots(path):
    roots = [path.parent, REPO / "framework", REPO / "demo"]
    roots += [p for p in PLATFORM.glob("*/include") if p.is_dir()]
    roots += [p for p in PLATFORM.glob("gl11/*") if p.is_dir()]
    return roots


def resolve(path, name):
    for root in include_roots(path):
        candidate = (root / name).resolve()
        if candidate.is_file() and REPO in candidate.parents:
            return candidate
    return None


def module(path, public):
    """An internal header and its source are one module: a circle between modules is a circle.
    A public header stands alone: it is the vocabulary below the code that implements it."""
    return path if path in public else path.with_suffix("")


DECLARED = re.compile(r"^(?:[\w:<>*&]+\s+)+[*&]?(\w+)\s*\([^;{}]*\)\s*(?:const\s*)?;", re.MULTILINE)


def defined_names(text):
    """The functions a source defines outside any class: at the start of a line, a body after."""
    found = set()
    for match in re.finditer(r"^[A-Za-z][^;{}()#/]*?\b(\w+)\s*\([^;{}]*\)\s*(?:const\s*)?\{",
                             text, re.MULTILINE):
        found.add(match.group(1))
    return found


def definers(sources):
    """For each backend header, which function it declares each of the backend's files defines."""
    by_folder = {}
    for path in sources:
        if layer_of(path)[0] == "backend" and path.suffix in (".cpp", ".c"):
            by_folder.setdefault(path.parent, []).append(path)
    defined = {}
    for files in by_folder.values():
        for path in files:
            defined[path] = defined_names(path.read_text(encoding="utf-8", errors="replace"))
    result = {}
    for path in sources:
        if layer_of(path)[0] != "backend" or path.suffix != ".h":
            continue
        names = set(DECLARED.findall(path.read_text(encoding="utf-8", errors="replace")))
        result[path] = {f: names & defined[f] for f in by_folder.get(path.parent, [])}
    return result


def callees(text, header, implemented_by):
    """The files that define what `text` calls of those `header` declares (a name it defines
    itself is its own)."""
    own = defined_names(text)
    return {f for f, names in implemented_by.get(header, {}).items()
            if any(re.search(r"\b" + n + r"\s*\(", text) for n in names - own)}


def find_circles(edges):
    """Strongly connected components of more than one module (Tarjan's algorithm)."""
    index, low, stack, on_stack, circles = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for nxt in edges.get(node, ()):
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on_stack:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            component = []
            while True:
                top = stack.pop()
                on_stack.discard(top)
                component.append(top)
                if top == node:
                    break
            if len(component) > 1:
                circles.append(sorted(component))

    sys.setrecursionlimit(10000)
    for node in sorted(edges):
        if node not in index:
            visit(node)
    return circles


def broken_rule(source, target, public):
    """Why the include of `target` by `source` breaks a layer rule, or None."""
    src_layer, src_folder = layer_of(source)
    dst_layer, dst_folder = layer_of(target)
    if dst_layer is None:
        return None
    if dst_layer == "program" and src_folder != dst_folder:
        return "nothing includes a program"
    allowed = {
        "program": {"demo", "framework", "public"},
        "demo": {"framework", "public"},
        "framework": {"public"},
        "portable": {"portable", "public"},
        "backend": {"portable", "public"},
        "gl11": set(),
    }[src_layer]
    kind = "public" if target in public else dst_layer
    if src_folder == dst_folder or kind in allowed:
        return None
    if src_layer == "backend" and dst_folder in BUILT_ON.get(src_folder, ()):
        return None
    names = {
        "portable": "the platform's internals",
        "backend": "another backend" if src_layer == "backend" else "a backend",
        "framework": "the framework",
        "demo": "the demo code",
        "gl11": "the OpenGL 1.1 layer",
    }
    return f"{src_layer} code includes {names.get(kind, kind)}"


def short(source, target):
    """The target as seen from the platform folder, or from the source's own folder."""
    base = pathlib.Path("framework/platform")
    if target.parent == source.parent and source.parent != base:
        return target.name
    return target.relative_to(base) if base in target.parents else target


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="print only what breaks a rule")
    args = parser.parse_args()

    public = public_headers()
    faults, edges, platform_lines = [], {}, []
    all_sources = list(sources())
    implemented_by = definers(all_sources)
    for path in all_sources:
        layer, folder = layer_of(path)
        rel = path.relative_to(REPO)
        text = path.read_text(encoding="utf-8", errors="replace")
        for kind, name in INCLUDE.findall(text):
            target = resolve(path, name) if kind == '"' else None
            if target is None:
                if SYSTEM_OF_BACKENDS.match(name) and layer != "backend":
                    faults.append(f"{rel}: <{name}> belongs in a backend folder")
                if GLES.match(name) and layer not in ("backend", "gl11"):
                    faults.append(f"{rel}: <{name}> belongs in a backend folder or gl11/")
                continue
            why = broken_rule(path, target, public)
            if why:
                faults.append(f"{rel}: includes {target.relative_to(REPO)}: {why}")
            reached = {module(t, public) for t in callees(text, target, implemented_by)}
            reached.add(module(target, public))
            reached.discard(module(path, public))
            edges.setdefault(module(path, public), set()).update(reached)
            if PLATFORM in path.parents and layer != "gl11":
                platform_lines.append((rel, target.relative_to(REPO)))
    for circle in find_circles(edges):
        faults.append("a circle: " + " <-> ".join(str(m.relative_to(REPO)) for m in circle))

    if not args.check:
        print("The include graph of framework/platform/ (file -> what it includes):")
        graph = {}
        for source, target in platform_lines:
            graph.setdefault(source, []).append(target)
        for source, targets in graph.items():
            names = ", ".join(str(short(source, t)) for t in targets)
            print(f"{source.relative_to('framework/platform')} -> {names}")
        print()
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) break the layers' rules")
        return 1
    print("no circle; no include runs back up; backend headers only in backend folders")
    return 0


if __name__ == "__main__":
    sys.exit(main())
