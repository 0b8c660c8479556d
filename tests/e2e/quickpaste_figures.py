"""Figures of the quick-paste window in the real program (not a test), under
openbox, on a generated history of N text entries:

- `open_quickpaste_window` on a prepared window to the window mapped (X) and
  to the first frame with its first rows, both read in the page;
- a keystroke in the search field to the frame with the filtered list, for a
  narrow term (about ten matches) and a broad one (the search's cap);
- the quick-paste page's initial JavaScript, gzip-compressed.

    quickpaste_figures.py --exe PROGRAM [--invoke CORVANTA_INVOKE] [--entries 100000] [--runs 10]

Prints median and p90 of each and the load average; exits 77 when a tool is missing."""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

import history_scale
import run_case
import webdriver
import window_cases
from figures import percentile

# A closed quick-paste window is built again ahead of time a second later;
# this leaves the new one time to load its page.
PREPARED_AFTER_S = 4
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# Installed in the hidden prepared page: the wall-clock time of the first
# frame that shows history rows.
WATCH_ROWS = """
window.__rowsPainted = null;
const observer = new MutationObserver(() => {
  if (!document.querySelector('[data-testid=quickpaste-list] [data-index]')) return;
  observer.disconnect();
  requestAnimationFrame(() => { window.__rowsPainted = performance.timeOrigin + performance.now(); });
});
observer.observe(document, { childList: true, subtree: true });
"""

# Sets the search field's text as one keystroke would; answers the ms from
# the keystroke to the frame that shows only rows holding the term, and the
# part of it after the search pause. The field's text is cleared first.
TYPE_TERM = """
const [term, pauseMs, done] = arguments;
const field = document.querySelector('[data-testid=quickpaste-search]');
const setText = (text) => {
  Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(field, text);
  field.dispatchEvent(new Event('input', { bubbles: true }));
};
const rows = () => [...document.querySelectorAll('[data-testid=quickpaste-list] [data-index]')].map((n) => n.innerText.toLowerCase());
const filtered = () => { const shown = rows(); return shown.length > 0 && shown.every((text) => text.includes(term.toLowerCase())); };
setText('');
const start = () => {
  if (filtered()) return setTimeout(start, 20);
  const begin = performance.now();
  let finished = false;
  const check = () => {
    if (finished || !filtered()) return;
    finished = true;
    observer.disconnect();
    requestAnimationFrame(() => { const took = performance.now() - begin; done([took, took - pauseMs, rows().length]); });
  };
  const observer = new MutationObserver(check);
  observer.observe(document.querySelector('[data-testid=quickpaste-screen]'), { childList: true, subtree: true, characterData: true });
  setText(term);
};
setTimeout(start, 400);
"""

NARROW = ["number %d" % (4711 + run * 13) for run in range(100)]
BROAD = ["number %d" % (run % 9 + 1) for run in range(100)]



def quick_handle(session, main, timeout=30):
    deadline = time.time() + timeout
    while time.time() < deadline:
        others = [handle for handle in session.window_handles() if handle != main]
        if others:
            return others[0]
        time.sleep(0.05)
    raise AssertionError("no quick-paste window handle")


def open_times(session, main, runs):
    """[ms to the window mapped, ms to its first rows painted] per run."""
    shown = lambda: window_cases.shown_window(session, window_cases.QUICK_PASTE_TITLE)
    times = []
    # The first window is built on demand; the next ones are prepared.
    window_cases.open_quick_paste(session)
    window_cases.close_quick_paste(session)
    for _ in range(runs):
        time.sleep(PREPARED_AFTER_S)
        session.switch_to_window(quick_handle(session, main))
        assert session.script("return document.querySelector('[data-testid=quickpaste]') === null"), "the prepared page already started"
        session.script(WATCH_ROWS)
        session.switch_to_window(main)
        began = time.time()
        assert run_case.post(session, "open_quickpaste_window", {"title": window_cases.QUICK_PASTE_TITLE})["ok"]
        while not shown():
            assert time.time() - began < 30, "the quick-paste window was not shown"
        mapped = time.time()
        session.switch_to_window(quick_handle(session, main))
        painted = session.wait_for("return window.__rowsPainted", 30)
        times.append(((mapped - began) * 1000, painted - began * 1000))
        session.switch_to_window(main)
        window_cases.close_quick_paste(session)
    return times



def keystroke_times(session, main, runs):
    time.sleep(PREPARED_AFTER_S)
    window_cases.open_quick_paste(session)
    session.switch_to_window(quick_handle(session, main))
    session.wait_for("return document.querySelector('[data-testid=quickpaste-list] [data-index]') !== null", 30)
    session.script("window.dispatchEvent(new KeyboardEvent('keydown', { key: 'n', bubbles: true, cancelable: true }))")
    session.wait_for("return document.querySelector('[data-testid=quickpaste-search]') !== null")
    figures = {}
    for name, terms in (("narrow", NARROW), ("broad", BROAD)):
        found = [session.async_script(TYPE_TERM, term, 300) for term in terms[:runs]]
        figures[name] = found
    session.switch_to_window(main)
    return figures



def line(name, values):
    return "%-44s median %7.1f ms  p90 %7.1f  min %7.1f  max %7.1f  (%d runs)" % (
        name, statistics.median(values), percentile(values, 0.9), min(values), max(values), len(values))


def page_gzip():
    dist = os.path.join(ROOT, "packages/corvanta-app-ui/dist-ui")
    if not shutil.which("node") or not os.path.isdir(dist):
        return "quick-paste page JS: no built pages in " + dist
    found = subprocess.run(["node", os.path.join(ROOT, "packages/corvanta-app-ui/scripts/check_bundle_size.mjs"), dist],
                           stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True).stdout
    return "".join(text for text in found.splitlines(True) if text.startswith("quickpaste"))


def with_history(desktop, invoke, entries, scratch):
    made = os.path.join(scratch, "history")
    history_scale.generate(invoke, made, entries)
    history_scale.copy_database(made, os.path.join(desktop.env["XDG_DATA_HOME"], history_scale.APP_FOLDER))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", required=True)
    parser.add_argument("--invoke", help="corvanta-invoke (default: beside the program's build)")
    parser.add_argument("--entries", type=int, default=100000)
    parser.add_argument("--runs", type=int, default=10)
    options = parser.parse_args()
    invoke = options.invoke or os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(options.exe)))),
                                            "tests/invoke/corvanta-invoke")
    missing = webdriver.missing_tools("xdotool", "xwininfo", "xprop", "openbox")
    if missing or not os.access(invoke, os.X_OK):
        print("skipped: missing " + ", ".join(missing or [invoke]))
        return webdriver.SKIP
    desktop = webdriver.Desktop(window_manager=True)
    scratch = tempfile.mkdtemp(prefix="corvanta-qp-figures-")
    session = None
    try:
        with_history(desktop, invoke, options.entries, scratch)
        session = webdriver.Session(desktop, options.exe)
        run_case.wait_for_start(session)
        main_handle = session.window_handle()
        opened = open_times(session, main_handle, options.runs)
        typed = keystroke_times(session, main_handle, options.runs)
        print("history: %d entries; load average %s" % (options.entries, " ".join("%.1f" % load for load in os.getloadavg())))
        print(line("open -> window mapped (prepared)", [mapped for mapped, _ in opened]))
        print(line("open -> first rows painted (prepared)", [painted for _, painted in opened]))
        for name, found in typed.items():
            print(line("keystroke -> %s list painted" % name, [took for took, _, _ in found]))
            print(line("  of it after the 300 ms search pause", [after for _, after, _ in found]))
            print("  rows shown: %s" % sorted({count for _, _, count in found}))
        print(page_gzip().strip())
        return 0
    finally:
        if session:
            session.close()
        desktop.close()
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
