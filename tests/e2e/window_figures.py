"""Times of the window commands in the real program, under openbox by default:
`open_quickpaste_window` to the quick-paste window mapped, with a window built
ahead of time (prepared) and without (built on demand), and `split_windows` /
`join_windows` to the history window mapped / gone.

    window_figures.py --exe PROGRAM [--runs 20] [--no-window-manager]

Prints the median and the spread of each; exits 77 when a tool is missing."""

import argparse
import statistics
import sys
import time

import run_case
import webdriver
import window_cases

HISTORY_TITLE = "Corvanta History"
# A shown quick-paste window, once destroyed, is built again ahead of time a
# second later; this leaves that window time to load its page.
PREPARED_AFTER_S = 4


def seconds_until(check, timeout=30):
    start = time.perf_counter()
    while not check():
        assert time.perf_counter() - start < timeout, "timed out"
        time.sleep(0.005)
    return time.perf_counter() - start


def timed_post(session, command, check, args=None):
    start = time.perf_counter()
    answer = run_case.post(session, command, args or {})
    assert answer.get("ok"), answer
    return time.perf_counter() - start + seconds_until(check)


def quick_paste_times(session, runs):
    shown = lambda: window_cases.shown_window(session, window_cases.QUICK_PASTE_TITLE)
    args = {"title": window_cases.QUICK_PASTE_TITLE}
    times = {"unprepared": [], "prepared": []}
    for _ in range(runs):
        for kind in ("unprepared", "prepared"):
            # Opened at once after a close, nothing is prepared yet.
            if kind == "prepared":
                time.sleep(PREPARED_AFTER_S)
            times[kind].append(timed_post(session, "open_quickpaste_window", shown, args))
            window_cases.close_quick_paste(session)
    return times


def split_join_times(session, runs):
    history = lambda: window_cases.shown_window(session, HISTORY_TITLE)
    times = {"split": [], "join": []}
    for _ in range(runs):
        times["split"].append(timed_post(session, "split_windows", history))
        time.sleep(1)
        times["join"].append(timed_post(session, "join_windows", lambda: history() is None))
        time.sleep(1)
    return times


def report(times):
    for name, values in times.items():
        values = sorted(value * 1000 for value in values)
        print("%-11s median %7.1f ms  min %7.1f  max %7.1f  (%d runs)" % (
            name, statistics.median(values), values[0], values[-1], len(values)))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", required=True)
    parser.add_argument("--runs", type=int, default=20)
    parser.add_argument("--no-window-manager", action="store_true")
    options = parser.parse_args()
    managed = not options.no_window_manager
    missing = webdriver.missing_tools("xdotool", "xwininfo", "xprop", *(["openbox"] if managed else []))
    if missing:
        print("skipped: missing " + ", ".join(missing))
        return webdriver.SKIP
    desktop = webdriver.Desktop(window_manager=managed)
    session = None
    try:
        session = webdriver.Session(desktop, options.exe)
        run_case.wait_for_start(session)
        times = quick_paste_times(session, options.runs)
        times.update(split_join_times(session, options.runs))
        report(times)
        return 0
    finally:
        if session:
            session.close()
        desktop.close()


if __name__ == "__main__":
    sys.exit(main())
