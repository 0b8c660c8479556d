"""Figures of the history at 1,000,000 entries (not a test): clearing all of
it, clearing by date most of it and half of it, counting the entries over a
limit, and value searches (short ones, a rare one, one at the length limit,
one far over it), each through corvanta-invoke (the real dispatcher) of two
builds in turns, on a fresh copy of one generated database, with the load
average at each figure and, for the clears, the CPU time the program spent
on it (which a busy machine does not inflate). A query's figure is the median
of its repeats, beside its first answer in the process. For a new build it
also gives how long the work a large clear leaves for afterwards takes.

    python3 tests/e2e/clear_figures.py --invoke NEW_INVOKE --base BASE_INVOKE [--entries 1000000] [--runs 2]"""

import argparse
import os
import shutil
import sqlite3
import statistics
import sys
import tempfile
import time

import history_scale

DAY_MS = 86_400_000


def load():
    return os.getloadavg()[0]


def upkeep_left(data_dir):
    """True while the search index is incomplete or freed pages wait to be overwritten."""
    with sqlite3.connect(history_scale.database_in(data_dir), timeout=30) as connection:
        complete = connection.execute("SELECT count(*) FROM clipboard_history_text_state WHERE complete = 1").fetchone()[0]
        wipe = connection.execute("SELECT count(*) FROM sqlite_schema WHERE name = 'history_free_page_wipe'").fetchone()[0]
        if wipe:
            wipe = connection.execute("SELECT count(*) FROM history_free_page_wipe").fetchone()[0]
    return not complete or wipe


def one_clear(invoke, source_dir, scratch, command, args, rows_before, wait_for_upkeep):
    data_dir = os.path.join(scratch, "clear")
    shutil.rmtree(data_dir, ignore_errors=True)
    history_scale.copy_database(source_dir, data_dir)
    invoker = history_scale.Invoker(invoke, data_dir)
    try:
        invoker.ask("count_clipboard_histories", {})
        before = load()
        cpu_before = invoker.cpu_seconds()
        spent, reply = invoker.ask(command, args)
        cpu = invoker.cpu_seconds() - cpu_before
        left = invoker.ask("count_clipboard_histories", {})[1]["ok"]
        upkeep = None
        if wait_for_upkeep:
            started = time.perf_counter()
            while upkeep_left(data_dir) and time.perf_counter() - started < 1800:
                time.sleep(0.5)
            upkeep = time.perf_counter() - started
    finally:
        invoker.close()
    return spent / 1000, cpu, (before + load()) / 2, rows_before - left, reply, upkeep


def queries(invoke, data_dir, rounds):
    found = {}
    invoker = history_scale.Invoker(invoke, data_dir)
    try:
        search = lambda query: ("find_clipboard_histories_by_value_or_filters",
                                {"query": query, "filters": [], "codeFilters": [], "appFilters": []})
        cases = [
            ("count over the limit 1000", ("count_history_items_over_limit", {"limit": 1000})),
            ("short query matching the row limit ('ab')", search("ab")),
            ("short query matching the row limit ('7')", search("7")),
            ("rare short query ('zq')", search("zq")),
            ("rare query ('quokka')", search(history_scale.RARE)),
            ("query of 2,000 characters", search(("quokka " * 300)[:2000])),
            ("query of 1 MB", search("q" * 1_000_000)),
        ]
        for name, (command, args) in cases:
            first = invoker.ask(command, args)[0]
            before = load()
            times = [invoker.ask(command, args)[0] for _ in range(rounds)]
            found[name] = (statistics.median(times), first, (before + load()) / 2, invoker.ask(command, args)[1])
    finally:
        invoker.close()
    return found


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--invoke", required=True)
    parser.add_argument("--base", required=True, help="corvanta-invoke of the build to compare with")
    parser.add_argument("--entries", type=int, default=1_000_000)
    parser.add_argument("--runs", type=int, default=2)
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--keep", help="folder of an already generated history to use (made there when missing)")
    options = parser.parse_args()
    scratch = tempfile.mkdtemp(prefix="corvanta-clear-")
    try:
        source = options.keep or os.path.join(scratch, "source")
        if not os.path.exists(history_scale.database_in(source)):
            started = time.perf_counter()
            # The newest entry a minute ago, one a second before it back to ~11.6 days.
            first_ms = int(time.time() * 1000) - 60_000 - options.entries * 1000
            history_scale.generate(options.invoke, source, options.entries, first_ms)
            print("generated %d entries in %.0f s" % (options.entries, time.perf_counter() - started))
        with sqlite3.connect(history_scale.database_in(source)) as connection:
            newest = connection.execute("SELECT max(updated_at) FROM clipboard_history").fetchone()[0]
        age_days = (time.time() * 1000 - newest) / DAY_MS
        half_days = int(age_days + options.entries * 1000 / DAY_MS / 2)
        clears = [
            ("clear everything", "clear_clipboard_history_older_than", {"durationType": "days", "olderThen": "0"}),
            ("clear older than 1 day", "clear_clipboard_history_older_than", {"durationType": "days", "olderThen": "1"}),
            ("clear older than %d days" % half_days, "clear_clipboard_history_older_than",
             {"durationType": "days", "olderThen": str(half_days)}),
        ]
        builds = [("base", options.base), ("new", options.invoke)]
        for run in range(options.runs):
            for name, command, args in clears:
                for label, invoke in builds:
                    spent, cpu, average, removed, reply, upkeep = one_clear(invoke, source, scratch, command, args, options.entries,
                                                                       label == "new")
                    extra = "" if upkeep is None else ", upkeep after it %.1f s" % upkeep
                    print("run %d, %s, %s: %.2f s, CPU %.2f s (%d entries removed, reply %s), load %.1f%s"
                          % (run + 1, name, label, spent, cpu, removed, reply, average, extra))
                    sys.stdout.flush()
            for label, invoke in builds:
                for name, (ms, first, average, reply) in queries(invoke, source, options.rounds).items():
                    answer = "rejected" if "err" in reply else "%s rows" % (
                        len(reply["ok"]) if isinstance(reply["ok"], list) else reply["ok"])
                    print("run %d, %s, %s: %.1f ms, first %.1f ms (%s), load %.1f" % (run + 1, name, label, ms, first, answer, average))
                    sys.stdout.flush()
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
