"""How fast a global hotkey brings a window up: the time from `xdotool key`
to the X server mapping the window, watched with `xev` on the root window.
Measures the toggle-windows hotkey (the hidden main window shown again) and
the quick-paste hotkey (its window opened, then closed by a second press),
and prints the median, the fastest and the slowest of each.

    python3 tests/e2e/hotkey_benchmark.py --exe build/test/src/main/corvanta [--runs 20]

The time includes starting xdotool (a few milliseconds)."""

import argparse
import queue
import shutil
import statistics
import subprocess
import sys
import threading
import time

import run_case
import titlebar_cases
import webdriver


class MapWatcher:
    """Map and unmap notices of the root window's children, with their arrival time."""

    def __init__(self, env):
        self.events = queue.Queue()
        self.process = subprocess.Popen(["stdbuf", "-oL", "xev", "-root", "-event", "substructure"], env=env,
                                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        kind = None
        for line in self.process.stdout:
            if line and not line[0].isspace():
                kind = line.split(" ", 1)[0]
            elif kind == "UnmapNotify" or (kind == "MapNotify" and "override NO" in line):
                self.events.put((time.monotonic(), kind))
                kind = None

    def wait(self, kind, timeout=10):
        deadline = time.monotonic() + timeout
        while True:
            left = deadline - time.monotonic()
            if left <= 0:
                return None
            try:
                at, seen = self.events.get(timeout=left)
            except queue.Empty:
                return None
            if seen == kind:
                return at

    def drain(self):
        while not self.events.empty():
            self.events.get_nowait()

    def close(self):
        self.process.terminate()
        self.process.wait(timeout=10)


def press(session, keys):
    started = time.monotonic()
    subprocess.run(["xdotool", "key", keys], env=session.desktop.env, check=True)
    return started


def set_hotkey(session, action, code, key_code):
    keys = {"ctrl": True, "alt": True, "shift": False, "meta": False, "code": code, "keyCode": key_code}
    answer = run_case.post(session, "set_hotkey", {"action": action, "keys": keys})
    assert answer == {"ok": True, "value": None}, answer


def measure(session, watcher, keys, runs, close_first):
    """Milliseconds from the press to the map, `runs` times; None when nothing maps."""
    times = []
    for _ in range(runs):
        if close_first:
            press(session, keys)
            if watcher.wait("UnmapNotify") is None:
                return None
        time.sleep(0.3)
        watcher.drain()
        started = press(session, keys)
        mapped = watcher.wait("MapNotify")
        if mapped is None:
            return None
        times.append((mapped - started) * 1000)
        if not close_first:
            press(session, keys)
            watcher.wait("UnmapNotify")
    return times


def report(name, times):
    if not times:
        print("%s: no window was mapped" % name)
        return
    print("%s: median %.1f ms, fastest %.1f ms, slowest %.1f ms over %d runs"
          % (name, statistics.median(times), min(times), max(times), len(times)))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", required=True)
    parser.add_argument("--runs", type=int, default=20)
    options = parser.parse_args()
    missing = webdriver.missing_tools() + [t for t in ("xdotool", "xev", "stdbuf") if shutil.which(t) is None]
    if missing:
        print("skipped: missing " + ", ".join(missing))
        return webdriver.SKIP
    desktop = webdriver.Desktop()
    session = watcher = None
    try:
        session = webdriver.Session(desktop, options.exe)
        titlebar_cases.start(session)
        watcher = MapWatcher(desktop.env)
        time.sleep(0.5)
        set_hotkey(session, "toggleWindows", "KeyY", 89)
        set_hotkey(session, "quickPaste", "KeyU", 85)
        report("toggle windows hotkey to main window mapped", measure(session, watcher, "ctrl+alt+y", options.runs, True))
        report("quick-paste hotkey to its window mapped", measure(session, watcher, "ctrl+alt+u", options.runs, False))
        return 0
    finally:
        if watcher:
            watcher.close()
        if session:
            session.close()
        desktop.close()


if __name__ == "__main__":
    sys.exit(main())
