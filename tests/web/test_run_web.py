#!/usr/bin/env python3
"""`scripts/run --web NAME` as a user runs it: it prints the page's address on 127.0.0.1 and
serves the page there, with the script, the WebAssembly and the data the page loads.

    python3 tests/web/test_run_web.py

The build folders come from LUMORA_BUILD_DIR and LUMORA_WEB_BUILD_DIR, as scripts/run reads
them; a web build made there already (the web layer's) is only brought up to date.
"""

import os
import pathlib
import re
import select
import signal
import socket
import subprocess
import sys
import time
import urllib.error
import urllib.request

REPO = pathlib.Path(__file__).resolve().parents[2]
# Bringing an existing web build up to date, or serving, takes seconds; a first build minutes.
ADDRESS_WAIT_S = 600
SERVER_WAIT_S = 30
# What each program's page loads besides itself.
PAGE_FILES = {"kostka": ["kostka.js", "kostka.wasm", "kostka.data"],
              "szablon": ["szablon.js", "szablon.wasm"]}


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def fetch(url):
    with urllib.request.urlopen(url, timeout=10) as answer:
        return answer.status, answer.read()


def address_of(process, program):
    """The address the script prints, or a failure with everything it printed."""
    seen = []
    deadline = time.monotonic() + ADDRESS_WAIT_S
    while time.monotonic() < deadline:
        ready, _, _ = select.select([process.stdout], [], [], deadline - time.monotonic())
        if not ready:
            break
        line = process.stdout.readline()
        if not line:
            break
        seen.append(line.rstrip())
        match = re.search(r"http://127\.0\.0\.1:\d+/\S+\.html", line)
        if match:
            return match.group(0)
    raise AssertionError(f"waited {ADDRESS_WAIT_S} s for scripts/run --web {program} to print "
                         f"its page's address; it printed:\n  " +
                         "\n  ".join(seen[-20:] or ["nothing"]))


def page_served(url):
    """The page's bytes once the server answers, or a failure with its last answer."""
    last = None
    deadline = time.monotonic() + SERVER_WAIT_S
    while time.monotonic() < deadline:
        try:
            status, body = fetch(url)
            if status == 200:
                return body
            last = f"status {status}"
        except (urllib.error.URLError, ConnectionError) as e:
            last = str(e)
        time.sleep(0.2)
    raise AssertionError(f"waited for {url} to be served; the last answer: {last}")


def check(program):
    port = free_port()
    env = dict(os.environ, LUMORA_WEB_PORT=str(port))
    process = subprocess.Popen([str(REPO / "scripts" / "run"), "--web", program], env=env,
                               stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                               start_new_session=True)
    try:
        url = address_of(process, program)
        if f":{port}/" not in url:
            raise AssertionError(f"the address {url} is not on the port asked for, {port}")
        page = page_served(url).decode("utf-8", "replace")
        base = url.rsplit("/", 1)[0]
        for name in PAGE_FILES[program]:
            if name.endswith(".js") and name not in page:
                raise AssertionError(f"{url} does not load {name}")
            status, body = fetch(f"{base}/{name}")
            if status != 200 or not body:
                raise AssertionError(f"{base}/{name}: status {status}, {len(body)} bytes")
        print(f"scripts/run --web {program}: {url} serves the page and its files")
    finally:
        os.killpg(process.pid, signal.SIGTERM)
        process.wait(timeout=10)


def main():
    failed = 0
    for program in PAGE_FILES:
        try:
            check(program)
        except AssertionError as e:
            print(f"FAIL {program}: {e}")
            failed = 1
    return failed


if __name__ == "__main__":
    sys.exit(main())
