"""Start-up time under Xvfb: from process start to the main page's first
command, over several runs, each with a fresh HOME.

    startup_benchmark.py --exe PROGRAM [--runs 7]"""

import argparse
import os
import selectors
import statistics
import subprocess
import sys
import time

import webdriver

MARKER = b"corvanta: first command"


def one_run(desktop, executable, run):
    env = dict(webdriver.home_environment(desktop, os.path.join(desktop.root, "run-%d" % run)), CORVANTA_TRACE_STARTUP="1")
    started = time.monotonic()
    program = subprocess.Popen([executable], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    selector = selectors.DefaultSelector()
    selector.register(program.stderr, selectors.EVENT_READ)
    seen = b""
    try:
        while time.monotonic() - started < 30:
            if selector.select(timeout=1):
                chunk = os.read(program.stderr.fileno(), 4096)
                if not chunk:
                    break
                seen += chunk
                if MARKER in seen:
                    return (time.monotonic() - started) * 1000
        raise RuntimeError("no first command: " + seen.decode(errors="replace"))
    finally:
        program.terminate()
        program.wait(timeout=10)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", required=True)
    parser.add_argument("--runs", type=int, default=7)
    options = parser.parse_args()
    times = webdriver.on_desktop(lambda desktop: [one_run(desktop, options.exe, run) for run in range(options.runs)])
    if times == webdriver.SKIP:
        return times
    print("start-up to first command, ms: " + ", ".join("%.0f" % t for t in times))
    print("median: %.0f ms" % statistics.median(times))
    return 0


if __name__ == "__main__":
    sys.exit(main())
