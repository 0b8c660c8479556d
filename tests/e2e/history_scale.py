"""Generated histories for the resource benchmark: a database of N text
entries made through the program's own start-up path, then the value search
for a rare value, for one in every entry and for one spread thinly, a page in
the middle of the history, the search index's size on disk and what the
index adds to one capture, each through corvanta-invoke (the real
dispatcher) or the database file itself."""

import glob
import json
import os
import shutil
import sqlite3
import statistics
import subprocess
import tempfile
import time

from figures import cpu_seconds

APP_FOLDER = "app.velmaronworks.corVanta"
DATABASE = "corvanta-db.data"
RARE = "quokka"
# Every entry holds it: the search finds a page among the newest rows at once.
BROAD = "text"
# Three hex digits: about one entry in 190, spread over the whole history.
SPREAD = "abc"
PAGE = 50

# One entry per number, newest first by number; the middle one holds the rare word.
FILL = """
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?1)
INSERT INTO clipboard_history (history_id, value, value_preview, value_hash, is_text, links,
  created_at, updated_at, created_date, updated_date)
SELECT printf('gen-%09d', i), v, substr(v, 1, 150), hex(randomblob(16)), 1, '[]', t, t, d, d FROM (
  SELECT i, CASE WHEN i = ?1 / 2 THEN 'a note about a ' || ?2 || ' seen once' ELSE
    'Copied text number ' || i || ' ' || lower(hex(randomblob(12))) END AS v,
    ?3 + i * 1000 AS t,
    strftime('%Y-%m-%d %H:%M:%f', (?3 + i * 1000) / 1000.0, 'unixepoch') AS d FROM n)
"""
FIRST_MS = 1700000000000


def database_in(data_dir):
    return os.path.join(data_dir, DATABASE)


def generate(invoke, data_dir, count, first_ms=FIRST_MS):
    """A migrated database (with its search index) holding `count` entries,
    one a second from `first_ms` (milliseconds since the epoch) on."""
    os.makedirs(data_dir, exist_ok=True)
    subprocess.run([invoke, "--data-dir", data_dir], input=b"", check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with sqlite3.connect(database_in(data_dir)) as connection:
        connection.execute(FILL, (count, RARE, first_ms))
        # The triggers indexed every row: the index is complete.
        connection.execute("DELETE FROM clipboard_history_text_state")
        connection.execute("INSERT INTO clipboard_history_text_state VALUES (1)")
    with sqlite3.connect(database_in(data_dir)) as connection:
        connection.execute("PRAGMA wal_checkpoint(TRUNCATE)")


def copy_database(source_dir, target_dir):
    os.makedirs(target_dir, exist_ok=True)
    for path in glob.glob(os.path.join(source_dir, DATABASE + "*")):
        shutil.copy(path, target_dir)


class Invoker:
    """One corvanta-invoke on a data folder; times requests to their replies."""

    def __init__(self, invoke, data_dir):
        self.process = subprocess.Popen([invoke, "--data-dir", data_dir], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)

    def ask(self, command, args):
        started = time.perf_counter()
        self.process.stdin.write(json.dumps({"cmd": command, "args": args}) + "\n")
        self.process.stdin.flush()
        while True:
            line = self.process.stdout.readline()
            if not line:
                raise RuntimeError("corvanta-invoke ended before answering " + command)
            if '"event"' not in line[:12]:
                return (time.perf_counter() - started) * 1000, json.loads(line)

    def cpu_seconds(self):
        return cpu_seconds(self.process.pid)

    def median_ms(self, command, args, rounds):
        self.ask(command, args)
        return statistics.median(self.ask(command, args)[0] for _ in range(rounds))

    def close(self):
        self.process.stdin.close()
        self.process.wait(timeout=60)


def index_size_mib(data_dir):
    with sqlite3.connect(database_in(data_dir)) as connection:
        size = connection.execute(
            "SELECT coalesce(sum(pgsize), 0) FROM dbstat WHERE name LIKE 'clipboard_history_text%'").fetchone()[0]
    return size / 1048576


INSERT_ONE = ("INSERT INTO clipboard_history (history_id, value, is_text, created_at, updated_at, created_date, updated_date) "
              "VALUES (?, ?, 1, 0, 0, '2030-01-01 00:00:00', '2030-01-01 00:00:00')")


def capture_cost_ms(data_dir, rounds=200):
    """One entry committed on its own into a copy with the index's triggers and
    into one without them, in turns; the difference per entry in elapsed and
    in CPU time (the thread's: SQLite works in it, and a busy machine inflates
    only the elapsed figure)."""
    scratch = tempfile.mkdtemp(prefix="corvanta-scale-")
    try:
        connections = []
        for name in ("with", "without"):
            copy_database(data_dir, os.path.join(scratch, name))
            connection = sqlite3.connect(database_in(os.path.join(scratch, name)), isolation_level=None)
            connection.execute("PRAGMA journal_mode=WAL")
            connection.execute("PRAGMA synchronous=NORMAL")
            connections.append(connection)
        connections[1].execute("DROP TRIGGER clipboard_history_text_insert")
        clocks = (time.perf_counter, time.thread_time)
        spent = [[0.0, 0.0], [0.0, 0.0]]
        for at in range(rounds):
            text = "capture %d %s" % (at, os.urandom(8).hex())
            for side, connection in enumerate(connections):
                started = [clock() for clock in clocks]
                connection.execute(INSERT_ONE, ("capture-%d" % at, text))
                for kind, clock in enumerate(clocks):
                    spent[side][kind] += clock() - started[kind]
        for connection in connections:
            connection.close()
        return tuple((spent[0][kind] - spent[1][kind]) * 1000 / rounds for kind in range(len(clocks)))
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


# Long enough for the walk the program makes of its history after it starts;
# a person reaches a deep page no sooner.
SETTLE_S = 2.0


def measure_pages(invoke, data_dir, count, rounds):
    """A page in the middle and one near the end: the first request to each in
    a program that has just started and in one that started a moment ago,
    then repeated requests and the pages after the middle one."""
    label = "%d entries" % count
    found = {}
    for settled in (False, True):
        invoker = Invoker(invoke, data_dir)
        try:
            invoker.ask("get_clipboard_history", {"limit": PAGE, "offset": 0})
            if settled:
                time.sleep(SETTLE_S)
            when = "first request %s" % ("after the start settled" if settled else "at once after the start")
            for offset in (count // 2, count - PAGE * 2):
                found["%s: page at offset %d, %s, ms" % (label, offset, when)] = invoker.ask(
                    "get_clipboard_history", {"limit": PAGE, "offset": offset})[0]
            if not settled:
                continue
            middle = count // 2
            for offset in (middle, count - PAGE * 2):
                found["%s: page at offset %d, ms" % (label, offset)] = invoker.median_ms(
                    "get_clipboard_history", {"limit": PAGE, "offset": offset}, rounds)
            found["%s: the pages after it, ms" % label] = statistics.median(
                invoker.ask("get_clipboard_history", {"limit": PAGE, "offset": middle + PAGE * step})[0]
                for step in range(1, rounds + 1))
        finally:
            invoker.close()
    return found


def measure(invoke, data_dir, count, rounds):
    label = "%d entries" % count
    found = {}
    invoker = Invoker(invoke, data_dir)
    try:
        for kind, query in (("rare", RARE), ("broad", BROAD), ("spread", SPREAD)):
            search = {"query": query, "filters": [], "codeFilters": [], "appFilters": []}
            found["%s: %s value search, ms" % (label, kind)] = invoker.median_ms(
                "find_clipboard_histories_by_value_or_filters", search, rounds)
    finally:
        invoker.close()
    found.update(measure_pages(invoke, data_dir, count, rounds))
    elapsed, cpu = capture_cost_ms(data_dir)
    found["%s: index cost per capture, ms" % label] = elapsed
    found["%s: index CPU per capture, ms" % label] = cpu
    found["%s: search index on disk, MiB" % label] = index_size_mib(data_dir)
    return found


def figures(invoke, sizes, runs, rounds=5):
    """Per run and size: search and paging in ms (median of `rounds`), the
    index's size in MiB and its added cost per capture; each size generated once."""
    found = [{} for _ in range(runs)]
    for count in sizes:
        root = tempfile.mkdtemp(prefix="corvanta-scale-")
        try:
            data_dir = os.path.join(root, APP_FOLDER)
            started = time.perf_counter()
            generate(invoke, data_dir, count)
            generated = time.perf_counter() - started
            for run in found:
                run["%d entries: generated in, s" % count] = generated
                run.update(measure(invoke, data_dir, count, rounds))
        finally:
            shutil.rmtree(root, ignore_errors=True)
    return found
