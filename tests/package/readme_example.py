#!/usr/bin/env python3
"""Writes the README's own-form example into a folder, as a reader would copy it:

    tests/package/readme_example.py OUTDIR

Unit1.h and Unit1.cpp are the C++ blocks that begin with their name in a comment
("// Unit1.h"), CMakeLists.txt the CMake block that finds the installed Lumora. Exits 1 and
says which is missing when the README no longer has one of them."""

import re
import sys
from pathlib import Path

README = Path(__file__).resolve().parents[2] / "README.md"
BLOCK = re.compile(r"^```(\w*)\n(.*?)^```", re.M | re.S)


def main():
    if len(sys.argv) != 2:
        print(__doc__.split("\n\n")[1].strip(), file=sys.stderr)
        return 2
    out = Path(sys.argv[1])
    files = {}
    for lang, body in BLOCK.findall(README.read_text(encoding="utf-8")):
        first = body.split("\n", 1)[0].strip()
        if lang == "cpp" and first in ("// Unit1.h", "// Unit1.cpp"):
            files.setdefault(first[3:], body)
        elif lang == "cmake" and "find_package(Lumora" in body:
            files.setdefault("CMakeLists.txt", body)
    missing = {"Unit1.h", "Unit1.cpp", "CMakeLists.txt"} - files.keys()
    if missing:
        print("readme_example: README.md has no block for %s" % ", ".join(sorted(missing)),
              file=sys.stderr)
        return 1
    out.mkdir(parents=True, exist_ok=True)
    for name, body in files.items():
        (out / name).write_text(body, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
