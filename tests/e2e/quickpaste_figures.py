"""Figures of the quick-paste window in the real program (not a test), under
openbox, on a generated history of N text entries:

- the quick-paste hotkey pressed through XTest to the window mapped (X), to
  the first frame with its first rows (read in the page), and to the later of
  the two, with the window prepared ahead of time as the program prepares it,
  and the steps on the way (read in the page); the hotkey is pressed, as a
  user does, while another program's window has the focus (the main window
  stays shown behind it);
- a keystroke in the search field to the frame with the filtered list, for a
  narrow term (about ten matches) and a broad one (the search's cap);
- the quick-paste page's initial JavaScript, gzip-compressed.

    quickpaste_figures.py --exe [LABEL=]PROGRAM [--exe [LABEL=]OTHER ...]
                          [--invoke CORVANTA_INVOKE] [--entries 100000] [--runs 10]

Each program runs on a desktop of its own, all at once; every run measures
each of them in turn (the order turns from run to run), so that programs
compared met the same load. Prints median and p90 of each figure and the load
average; exits 77 when a tool is missing."""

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
from figures import percentile
from hotkey_benchmark import MapWatcher, set_hotkey
from xtest_keys import Keyboard

# The other program's window, and the pause after it took the focus.
PEER_TITLE = "Event Tester"
PEER_SETTLE_S = 0.5
# A closed quick-paste window is built again ahead of time a second later;
# this leaves the new one time to load its page.
PREPARED_AFTER_S = 4
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
HOTKEY = "ctrl+alt+u"

# Installed in the hidden prepared page: the wall-clock time of the first
# frame that shows history rows, and of the steps on the way there (the
# opening event arrives, the page mounts, the first history page is asked
# and answered, the rows are in the document).
WATCH_ROWS = """
const now = () => performance.timeOrigin + performance.now();
window.__rowsPainted = null;
const steps = window.__openingSteps = {};
window.addEventListener('corvanta:event', (event) => {
  if (event.detail && event.detail.event === 'quickpaste-opened') steps.opened ??= now();
}, true);
try {
  const channel = window.webkit.messageHandlers.corvanta;
  const post = channel.postMessage.bind(channel);
  channel.postMessage = (text) => {
    const answer = post(text);
    if (steps.asked === undefined && text.includes('"cmd":"get_clipboard_history"')) {
      steps.asked = now();
      answer.then(() => { steps.answered = now(); }, () => {});
    }
    return answer;
  };
} catch (error) {
  // Without the wrapper only the other steps are told.
}
const observer = new MutationObserver(() => {
  if (document.querySelector('[data-testid=quickpaste]')) steps.mounted ??= now();
  if (!document.querySelector('[data-testid=quickpaste-list] [data-index]')) return;
  steps.rows = now();
  observer.disconnect();
  requestAnimationFrame(() => { window.__rowsPainted = now(); });
});
observer.observe(document, { childList: true, subtree: true });
"""
STEPS = (("opened", "opening event in the page"), ("mounted", "page mounted"), ("asked", "first history page asked"),
         ("answered", "first history page answered"), ("rows", "rows in the document"))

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


class Program:
    """One program on its own desktop under openbox, its quick-paste hotkey set."""

    def __init__(self, label, exe, invoke, entries, scratch):
        self.label, self.opened, self.steps, self.typed = label, [], [], {"narrow": [], "broad": []}
        self.desktop = webdriver.Desktop(window_manager=True)
        self.session = self.watcher = self.keyboard = self.peer = None
        made = os.path.join(scratch, "history")
        if not os.path.isdir(made):
            history_scale.generate(invoke, made, entries)
        history_scale.copy_database(made, os.path.join(self.desktop.env["XDG_DATA_HOME"], history_scale.APP_FOLDER))
        self.session = webdriver.Session(self.desktop, exe)
        run_case.wait_for_start(self.session)
        self.main = self.session.window_handle()
        set_hotkey(self.session, "quickPaste", "KeyU", 85)
        self.watcher = MapWatcher(self.desktop.env)
        self.keyboard = Keyboard(self.desktop.display)
        # Another program to work in: the modifier keys of the hotkey reach
        # the window with the focus, and that is not ours.
        self.peer = subprocess.Popen(["xev", "-geometry", "300x200+900+500"], env=self.desktop.env,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.peer_window = self.xdotool("search", "--sync", "--name", "^%s$" % PEER_TITLE).split()[0]

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *args], env=self.desktop.env, capture_output=True, text=True, check=True).stdout

    def focus_peer(self):
        self.xdotool("windowactivate", "--sync", self.peer_window)
        time.sleep(PEER_SETTLE_S)

    def quick_handle(self, timeout=30):
        deadline = time.time() + timeout
        while time.time() < deadline:
            others = [handle for handle in self.session.window_handles() if handle != self.main]
            if others:
                return others[0]
            time.sleep(0.05)
        raise AssertionError("no quick-paste window handle")

    def open_by_hotkey(self):
        """(ms to the window mapped, ms to its first rows painted) from the press."""
        self.watcher.drain()
        wall_offset = time.time() - time.monotonic()
        began = self.keyboard.press(HOTKEY)
        mapped = self.watcher.wait("MapNotify", 30)
        assert mapped is not None, "the quick-paste window was not mapped"
        self.session.switch_to_window(self.quick_handle())
        painted = self.session.wait_for("return window.__rowsPainted", 30)
        pressed = (began + wall_offset) * 1000
        self.steps.append({name: at - pressed for name, at in self.session.script("return window.__openingSteps").items()})
        self.session.switch_to_window(self.main)
        return (mapped - began) * 1000, painted - pressed

    def close_by_hotkey(self):
        # Pressed again while the window is open, the hotkey closes it.
        self.watcher.drain()
        self.keyboard.press(HOTKEY)
        assert self.watcher.wait("UnmapNotify", 30) is not None, "the quick-paste window did not close"

    def measure_open(self):
        self.session.switch_to_window(self.quick_handle())
        assert self.session.script("return document.querySelector('[data-testid=quickpaste]') === null"), \
            "the prepared page already started"
        self.session.script(WATCH_ROWS)
        self.session.switch_to_window(self.main)
        self.focus_peer()
        self.opened.append(self.open_by_hotkey())
        self.close_by_hotkey()

    def open_for_search(self):
        self.keyboard.press(HOTKEY)
        self.session.switch_to_window(self.quick_handle())
        self.session.wait_for("return document.querySelector('[data-testid=quickpaste-list] [data-index]') !== null", 30)
        self.session.script("window.dispatchEvent(new KeyboardEvent('keydown', { key: 'n', bubbles: true, cancelable: true }))")
        self.session.wait_for("return document.querySelector('[data-testid=quickpaste-search]') !== null")

    def close(self):
        if self.peer:
            self.peer.terminate()
            self.peer.wait(timeout=10)
        if self.keyboard:
            self.keyboard.close()
        if self.watcher:
            self.watcher.close()
        if self.session:
            self.session.close()
        self.desktop.close()


def turned(items, run):
    turn = run % len(items)
    return items[turn:] + items[:turn]


def measure(programs, runs):
    # The first window may be built on demand; the next ones are prepared.
    for program in programs:
        program.keyboard.press(HOTKEY)
        program.quick_handle()
        time.sleep(1)
        program.close_by_hotkey()
    for run in range(runs):
        for program in turned(programs, run):
            time.sleep(PREPARED_AFTER_S)
            program.measure_open()
    time.sleep(PREPARED_AFTER_S)
    for program in programs:
        program.open_for_search()
    for run in range(runs):
        for name, terms in (("narrow", NARROW), ("broad", BROAD)):
            for program in turned(programs, run):
                program.typed[name].append(program.session.async_script(TYPE_TERM, terms[run], 300))


def line(name, values):
    return "%-46s median %7.1f ms  p90 %7.1f  min %7.1f  max %7.1f  (%d runs)" % (
        name, statistics.median(values), percentile(values, 0.9), min(values), max(values), len(values))


def page_gzip():
    dist = os.path.join(ROOT, "packages/corvanta-app-ui/dist-ui")
    if not shutil.which("node") or not os.path.isdir(dist):
        return "quick-paste page JS: no built pages in " + dist
    found = subprocess.run(["node", os.path.join(ROOT, "packages/corvanta-app-ui/scripts/check_bundle_size.mjs"), dist],
                           stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True).stdout
    return "".join(text for text in found.splitlines(True) if text.startswith("quickpaste"))


def report(program):
    print("%s:" % program.label)
    print(line("  hotkey -> window mapped", [mapped for mapped, _ in program.opened]))
    print(line("  hotkey -> first rows painted", [painted for _, painted in program.opened]))
    print(line("  hotkey -> mapped and rows painted", [max(times) for times in program.opened]))
    for name, told in STEPS:
        found = [steps[name] for steps in program.steps if name in steps]
        if found:
            print(line("    hotkey -> " + told, found))
    for name, found in program.typed.items():
        print(line("  keystroke -> %s list painted" % name, [took for took, _, _ in found]))
        print(line("    of it after the 300 ms search pause", [after for _, after, _ in found]))
        print("    rows shown: %s" % sorted({count for _, _, count in found}))


def labelled(given):
    label, _, path = given.rpartition("=")
    return label or os.path.basename(os.path.dirname(os.path.abspath(path))) or path, path


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", required=True, action="append", help="[LABEL=]PROGRAM, may be repeated")
    parser.add_argument("--invoke", help="corvanta-invoke (default: beside the first program's build)")
    parser.add_argument("--entries", type=int, default=100000)
    parser.add_argument("--runs", type=int, default=10)
    options = parser.parse_args()
    given = [labelled(exe) for exe in options.exe]
    invoke = options.invoke or os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(given[0][1])))),
                                            "tests/invoke/corvanta-invoke")
    missing = webdriver.missing_tools("xdotool", "xwininfo", "xprop", "openbox", "xev", "stdbuf")
    if missing or not os.access(invoke, os.X_OK):
        print("skipped: missing " + ", ".join(missing or [invoke]))
        return webdriver.SKIP
    scratch = tempfile.mkdtemp(prefix="corvanta-qp-figures-")
    programs = []
    try:
        for label, exe in given:
            programs.append(Program(label, exe, invoke, options.entries, scratch))
        load_before = os.getloadavg()
        measure(programs, options.runs)
        print("history: %d entries; load average before %s, after %s" % (
            options.entries, " ".join("%.1f" % load for load in load_before),
            " ".join("%.1f" % load for load in os.getloadavg())))
        for program in programs:
            report(program)
        print(page_gzip().strip())
        return 0
    finally:
        for program in programs:
            program.close()
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
