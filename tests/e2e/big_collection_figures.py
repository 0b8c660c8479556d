"""Figures of the clips dashboard on a large collection in the real main
window (not a test): a tab of 20 boards holding 10,000 clips (made through
corvanta-invoke). For each program given it measures, in turns, against a
start on a fresh data folder (the empty dashboard):

- DOM elements on the page once the cards show;
- the web process's memory (USS and PSS) above the empty dashboard's, after
  the first start and after reloads;
- page start to the first painted card (the page's own clock, which starts
  at its navigation), at the first start and after reloads;
- the clips listing through the bridge, in both its forms (the records of
  `get_active_collection_with_clips`; the compact rows of
  `get_active_collection_clip_rows`, which the pages ask for where the program
  has it): the answer's size, its time to arrive and to be read into records;
- frame times while clips are dragged down a board in organize mode (several
  drags pooled).

    python3 tests/e2e/big_collection_figures.py --exe build/<name>/src/main/corvanta \\
        --base /tmp/corvanta-before --invoke build/<name>/tests/invoke/corvanta-invoke

Programs are run base, new, base, new ... so that both see the same load;
the load average is printed beside every run."""

import argparse
import os
import shutil
import statistics
import sys
import tempfile
import time

import clips_cases
import clips_figures
import history_scale
import resource_benchmark
import run_case
import webdriver
from figures import percentile

# Waits for the first card; answers the page's time (ms since its start) at
# the first frame that shows it.
FIRST_CARD = """
const done = arguments[0];
const poll = () => document.querySelector('[data-testid=clip-name]') ? requestAnimationFrame(() => done(performance.now())) : setTimeout(poll, 2);
poll();
"""
# Steps of 12 px down from a card near the top of the window: past the
# board's visible part (its body scrolls within 400 px), inside the window.
DRAG_STEPS = 30
LONG_S = 300
TO_TOP = "document.querySelectorAll('[data-testid=clips-dashboard] *').forEach((e) => { if (e.scrollTop > 0) e.scrollTop = 0; })"
# Asks for one form of the clips listing: answers [ms to the answer, ms to
# the records read from it, characters], or null where the program lacks it.
LISTING = """
const [name, done] = arguments;
const begin = performance.now();
window.__corvantaBridge.post(name, {}).then((text) => {
  const arrived = performance.now();
  const answer = JSON.parse(text);
  if (!answer.ok) return done(null);
  const { clipKeys, clipRows } = answer.value;
  if (clipRows) clipRows.map((row) => { const clip = {}; clipKeys.forEach((key, at) => { clip[key] = row[at]; }); return clip; });
  done([arrived - begin, performance.now() - begin, text.length]);
}, () => done(null));
"""
LISTINGS = ("get_active_collection_with_clips", "get_active_collection_clip_rows")
DOM_ELEMENTS = "return document.getElementsByTagName('*').length"
CARDS = "return document.querySelectorAll('[data-testid=clip-name]').length"


def make_collection(invoke, data_dir, boards, clips):
    """A fresh data folder whose first tab ("Big", two boards a row) holds
    `boards` boards sharing `clips` clips."""
    os.makedirs(data_dir, exist_ok=True)
    invoker = history_scale.Invoker(invoke, data_dir)
    try:
        ask = lambda command, args: invoker.ask(command, args)[1]["ok"]
        collection = ask("get_active_collection_with_clips", {})["collection"]["collectionId"]
        tab = ask("create_tab", {"tab": {"tabName": "Big", "tabColor": None, "collectionId": collection, "tabOrderNumber": -1}})
        ask("update_tab", {"updatedTab": {"tabId": tab, "tabLayoutSplit": 2}})
        board_ids = [ask("create_item", {"item": {"collectionId": collection, "name": "Board %d" % b, "isBoard": True, "tabId": tab,
                                                  "parentId": None, "orderNumber": b, "showDescription": True, "borderWidth": 0}})
                     for b in range(boards)]
        per_board = clips // boards
        for at in range(clips):
            ask("create_item", {"item": {"collectionId": collection, "name": "Clip %d" % at, "isClip": True,
                                         "value": "value of clip %d\nsecond line" % at, "tabId": tab,
                                         "parentId": board_ids[min(at // per_board, boards - 1)], "orderNumber": at % per_board,
                                         "borderWidth": 2}})
    finally:
        invoker.close()


def run_env(desktop, root, data_dir):
    """A HOME of its own for one start, holding a copy of `data_dir` (none: a fresh one)."""
    env = webdriver.home_environment(desktop, tempfile.mkdtemp(prefix="run-", dir=root))
    if data_dir:
        history_scale.copy_database(data_dir, os.path.join(env["XDG_DATA_HOME"], history_scale.APP_FOLDER))
    return env


def program_pids(home):
    # The program before the change may carry another name (corvanta-before).
    return run_case.programs_in(home, lambda name: name.startswith("corvanta"))


def web_process_mib(home):
    """USS and PSS of the program's web processes, in MiB."""
    pids = [pid for program in program_pids(home) for pid in resource_benchmark.tree(program)
            if resource_benchmark.process_name(pid).startswith("WebKitWebProces")]
    return (sum(resource_benchmark.uss_mib(pid) for pid in pids), sum(resource_benchmark.pss_mib(pid) for pid in pids))


def end_programs(home):
    for pid in program_pids(home):
        try:
            os.kill(pid, 15)
        except OSError:
            pass
    deadline = time.time() + 30
    while program_pids(home) and time.time() < deadline:
        time.sleep(0.2)


def first_card(session):
    """Page time of the first painted card; the program before the change
    takes minutes on a busy machine."""
    return session._request("POST", "/session/%s/execute/async" % session.id, {"script": FIRST_CARD, "args": []}, timeout=LONG_S)


def started(desktop, exe, env):
    session = webdriver.Session(desktop, exe, extra_env=env)
    session._request("POST", "/session/%s/timeouts" % session.id, {"script": LONG_S * 1000})
    session.wait_for("return window.__corvantaBridge !== undefined", 60)
    first = first_card(session)
    if session.script("return document.querySelector('[data-testid=start-using]') !== null"):
        session.script("document.querySelector('[data-testid=start-using]').click()")
    return session, first


def settled_memory(env, settle):
    time.sleep(settle)
    return web_process_mib(env["HOME"])


def empty_run(desktop, exe, options):
    env = run_env(desktop, desktop.root, None)
    session, _ = started(desktop, exe, env)
    try:
        figures = {"memory": settled_memory(env, options.settle), "elements": session.script(DOM_ELEMENTS)}
        reloads = []
        for _ in range(options.reloads):
            clips_figures.reload(session)
            reloads.append(first_card(session))
        figures["first card after reload, ms"] = reloads
        return figures
    finally:
        session.close()
        end_programs(env["HOME"])


def drag_frames(session, drags):
    session.script("document.querySelector('[data-testid=tabs-menu]').click()")
    clips_cases.menu_item(session, "tabs-context-menu", "Organize Layout")
    time.sleep(0.5)
    gaps, per_drag = [], []
    for clip in range(1, drags + 1):
        # The last drag may have scrolled the board: back to its top.
        session.script(TO_TOP)
        time.sleep(0.3)
        session.script(clips_figures.RECORD)
        clips_figures.drag_across(session, clips_cases.mark_clip(session, "Clip %d" % clip), steps=DRAG_STEPS)
        drag = session.script(clips_figures.STOP)
        gaps += drag
        per_drag.append(percentile(drag, 0.95))
        time.sleep(0.5)
    return gaps, per_drag


def big_run(desktop, exe, options):
    env = run_env(desktop, desktop.root, options.data_dir)
    session, first = started(desktop, exe, env)
    figures = {"first card at start, ms": first}
    try:
        session.wait_for("return document.querySelectorAll('[data-testid=clip-name]').length > 0", 120)
        figures["memory"] = settled_memory(env, options.settle)
        figures["elements"] = session.script(DOM_ELEMENTS)
        figures["cards"] = session.script(CARDS)
        reloads = []
        for _ in range(options.reloads):
            clips_figures.reload(session)
            reloads.append(first_card(session))
        figures["first card after reload, ms"] = reloads
        figures["memory after reloads"] = settled_memory(env, options.settle)
        figures["listings"] = {name: [session.async_script(LISTING, name) for _ in range(5)] for name in LISTINGS}
        figures["drag"] = drag_frames(session, options.drags)
        return figures
    finally:
        session.close()
        end_programs(env["HOME"])


def one_round(desktop, label, exe, options):
    load = os.getloadavg()[0]
    empty = empty_run(desktop, exe, options)
    big = big_run(desktop, exe, options)
    uss, pss = big["memory"]
    uss_reload, pss_reload = big["memory after reloads"]
    gaps, per_drag = big["drag"]
    print("%s (load %.1f -> %.1f)" % (label, load, os.getloadavg()[0]))
    print("  empty dashboard: %d DOM elements, web process USS %.0f MiB, PSS %.0f MiB; page start to the first card after reloads %s ms"
          % (empty["elements"], *empty["memory"], ", ".join("%.0f" % t for t in empty["first card after reload, ms"])))
    print("  %d clips: %d DOM elements, %d cards drawn" % (options.clips, big["elements"], big["cards"]))
    print("  web process above the empty dashboard: USS %+.0f MiB, PSS %+.0f MiB; after %d reloads USS %+.0f MiB, PSS %+.0f MiB"
          % (uss - empty["memory"][0], pss - empty["memory"][1], options.reloads, uss_reload - empty["memory"][0], pss_reload - empty["memory"][1]))
    print("  page start to the first card: %.0f ms at start; after reloads %s ms"
          % (big["first card at start, ms"], ", ".join("%.0f" % t for t in big["first card after reload, ms"])))
    for name, runs in big["listings"].items():
        if None not in runs:
            print("  %s: %.1f MB; answered in median %.0f ms, read into records in %.0f ms"
                  % (name, runs[0][2] / 1e6, statistics.median(r[0] for r in runs), statistics.median(r[1] for r in runs)))
    print("  dragging, %d drags: %d frames, p95 %.1f ms (per drag %s), longest %.1f ms"
          % (len(per_drag), len(gaps), percentile(gaps, 0.95), ", ".join("%.0f" % p for p in per_drag), max(gaps)))
    sys.stdout.flush()
    return {"listings": big["listings"], "first": big["first card after reload, ms"], "empty first": empty["first card after reload, ms"], "gaps": gaps, "uss": uss - empty["memory"][0], "elements": big["elements"]}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", required=True, help="the program as changed")
    parser.add_argument("--base", help="the program before the change (run in turns with --exe)")
    parser.add_argument("--invoke", required=True)
    parser.add_argument("--clips", type=int, default=10000)
    parser.add_argument("--boards", type=int, default=20)
    parser.add_argument("--rounds", type=int, default=2)
    parser.add_argument("--reloads", type=int, default=3)
    parser.add_argument("--drags", type=int, default=3)
    parser.add_argument("--settle", type=float, default=5)
    options = parser.parse_args()
    missing = webdriver.missing_tools()
    if missing:
        print("skipped: missing " + ", ".join(missing))
        return webdriver.SKIP
    programs = ([("base", options.base)] if options.base else []) + [("new", options.exe)]
    options.data_dir = tempfile.mkdtemp(prefix="corvanta-big-collection-")
    try:
        began = time.time()
        make_collection(options.invoke, os.path.join(options.data_dir), options.boards, options.clips)
        print("made %d boards and %d clips in %.0f s" % (options.boards, options.clips, time.time() - began))
        pooled = {label: [] for label, _ in programs}

        def rounds(desktop):
            for at in range(options.rounds):
                for label, exe in programs:
                    pooled[label].append(one_round(desktop, "%s, round %d" % (label, at + 1), exe, options))

        if webdriver.on_desktop(rounds) == webdriver.SKIP:
            return webdriver.SKIP
    finally:
        shutil.rmtree(options.data_dir, ignore_errors=True)
    print("pooled (load average now %.2f %.2f %.2f):" % os.getloadavg())
    for label, runs in pooled.items():
        firsts = [t for run in runs for t in run["first"]]
        empty_firsts = [t for run in runs for t in run["empty first"]]
        gaps = [g for run in runs for g in run["gaps"]]
        print("  %s: first card after reload median %.0f ms (empty dashboard %.0f ms); drag frames p95 %.1f ms; web process USS above empty median %+.0f MiB; DOM elements %s"
              % (label, statistics.median(firsts), statistics.median(empty_firsts), percentile(gaps, 0.95), statistics.median(run["uss"] for run in runs),
                 ", ".join(str(run["elements"]) for run in runs)))
        for name in LISTINGS:
            answers = [answer for run in runs for answer in run["listings"][name] if answer]
            if answers:
                print("    %s: %.1f MB, answered in median %.0f ms, records in %.0f ms"
                      % (name, answers[0][2] / 1e6, statistics.median(a[0] for a in answers), statistics.median(a[1] for a in answers)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
