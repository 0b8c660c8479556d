"""Start-up timing of the main page under Xvfb: from the window's page load
(its navigation start, right after the window is created) to the first
rendered frame of the page's frame, over several runs, each with a fresh HOME.

    frontend_first_frame.py --exe PROGRAM [--runs 7]"""

import argparse
import statistics
import sys
import time

import webdriver

READ = """
const mark = performance.getEntriesByName('corvanta:first-frame')[0];
const paint = performance.getEntriesByName('first-contentful-paint')[0];
const navigation = performance.getEntriesByType('navigation')[0];
return mark ? { frame: mark.startTime, paint: paint ? paint.startTime : null,
  loaded: navigation ? navigation.domContentLoadedEventEnd : null, origin: performance.timeOrigin } : null;
"""


def one_run(executable):
    desktop = webdriver.Desktop()
    session = None
    try:
        requested = time.time() * 1000
        session = webdriver.Session(desktop, executable)
        facts = session.wait_for(READ, timeout=30)
        facts["launch"] = facts["origin"] - requested
        return facts
    finally:
        if session:
            session.close()
        desktop.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", required=True)
    parser.add_argument("--runs", type=int, default=7)
    options = parser.parse_args()
    if webdriver.missing_tools():
        print("skipped: missing " + ", ".join(webdriver.missing_tools()))
        return webdriver.SKIP
    runs = [one_run(options.exe) for _ in range(options.runs)]
    for name, label in (("loaded", "page scripts loaded"), ("frame", "first rendered frame"),
                        ("launch", "driver's launch request to page load start")):
        values = [run[name] for run in runs if run[name] is not None]
        print("%s, ms: %s; median %.0f" % (label, ", ".join("%.0f" % v for v in values), statistics.median(values)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
