#!/usr/bin/env python3
"""Runs the end-to-end tests of kostka and szablon on the X display in $DISPLAY.

    tests/e2e/run.py [--build DIR] [--suite windows] [-k PATTERN]

The programs come from DIR/kostka/kostka and DIR/szablon/szablon (DIR is build/ by default);
with --suite windows the tests of tests/e2e/windows/ run the Windows build's .exe files under
Wine instead (scripts/test's windows layer prepares the Wine prefix);
program logs and the screenshots of failed tests go to DIR/e2e/. scripts/test starts a
private Xvfb and calls this. The tests run one after another: they share the screen, the
pointer and the keyboard focus.
"""

import argparse
import os
import sys
import time
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent


class Result(unittest.TextTestResult):
    """Keeps a screenshot of every failure while the program is still on screen."""

    def _evidence(self, test):
        save = getattr(test, "save_evidence", None)
        if save:
            save()

    def addFailure(self, test, err):
        self._evidence(test)
        super().addFailure(test, err)

    def addError(self, test, err):
        self._evidence(test)
        super().addError(test, err)

    def addSubTest(self, test, subtest, err):
        if err is not None:
            self._evidence(test)
        super().addSubTest(test, subtest, err)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default=str(HERE.parents[1] / "build"),
                        help="the build folder with the programs (default: build/)")
    parser.add_argument("--suite", default="",
                        help="the tests of this subfolder instead (windows: under Wine)")
    parser.add_argument("-k", dest="patterns", action="append", default=[],
                        help="only tests whose name contains PATTERN (repeatable)")
    args = parser.parse_args()

    if not os.environ.get("DISPLAY"):
        print("tests/e2e/run.py: no DISPLAY; scripts/test starts Xvfb for these tests",
              file=sys.stderr)
        return 2
    # The harness reads these when it is imported.
    os.environ["LUMORA_BUILD_DIR"] = str(Path(args.build).resolve())
    os.environ.setdefault("LUMORA_E2E_LOG_DIR", str(Path(args.build).resolve() / "e2e"))
    sys.path.insert(0, str(HERE))

    loader = unittest.TestLoader()
    if args.patterns:
        loader.testNamePatterns = ["*%s*" % p for p in args.patterns]
    # A subfolder is a suite of its own: it has no __init__.py, so the plain run leaves it out.
    folder = HERE / args.suite
    suite = loader.discover(str(folder), pattern="test_*.py", top_level_dir=str(folder))

    started = time.monotonic()
    runner = unittest.TextTestRunner(verbosity=2, resultclass=Result, stream=sys.stdout)
    result = runner.run(suite)
    # A failed case of a table counts once, for its test.
    failed = {getattr(t, "test_case", t).id() for t, _ in result.failures + result.errors}
    skipped = len(result.skipped)
    passed = result.testsRun - len(failed) - skipped
    print("e2e logs and failure screenshots: %s" % os.environ["LUMORA_E2E_LOG_DIR"])
    print("e2e took %.0f s" % (time.monotonic() - started))
    print("e2e: %d passed, %d failed, %d skipped" % (passed, len(failed), skipped))
    if result.testsRun == 0:
        print("e2e: no test ran", file=sys.stderr)
        return 1
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
