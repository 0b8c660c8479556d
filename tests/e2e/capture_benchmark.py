"""Capture cost of the real program under Xvfb: clipdrive changes the
clipboard N times, a poller watches the database for each new row.

    capture_benchmark.py --exe PROGRAM --clipdrive CLIPDRIVE [--rounds 300] [--gap 100]

Reports, per round, end of settling (the program's content request) to the
committed row and clipboard change to the committed row (median, p99), and
the program's CPU time per captured item."""

import argparse
import csv
import glob
import os
import sqlite3
import statistics
import subprocess
import sys
import threading
import time

import webdriver
from figures import cpu_seconds, percentile


def find_database(home, timeout=30):
    deadline = time.time() + timeout
    while time.time() < deadline:
        found = glob.glob(os.path.join(home, ".local/share/*/corvanta-db.data"))
        if found:
            return found[0]
        time.sleep(0.1)
    raise RuntimeError("no database appeared")


class RowWatcher(threading.Thread):
    """Notes the wall-clock time each marker first shows as the newest row."""

    def __init__(self, database, tag):
        super().__init__(daemon=True)
        self.database, self.tag, self.seen, self.stop = database, tag, {}, False

    def run(self):
        connection = sqlite3.connect("file:%s?mode=ro" % self.database, uri=True, timeout=0.05)
        query = "SELECT substr(value, 1, %d) FROM clipboard_history ORDER BY rowid DESC LIMIT 1" % (len(self.tag) + 7)
        while not self.stop:
            try:
                row = connection.execute(query).fetchone()
            except sqlite3.OperationalError:
                row = None
            if row and row[0].startswith(self.tag + "#") and row[0] not in self.seen:
                self.seen[row[0]] = time.time() * 1000
            time.sleep(0.0005)



def measure(desktop, options):
    home = desktop.env["HOME"]
    program = subprocess.Popen([options.exe], env=desktop.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        database = find_database(home)
        time.sleep(options.warmup)
        tag = "bench%d" % os.getpid()
        watcher = RowWatcher(database, tag)
        watcher.start()
        rounds_csv = os.path.join(desktop.root, "rounds.csv")
        cpu_before = cpu_seconds(program.pid)
        subprocess.run([options.clipdrive, "-d", desktop.display, "-n", str(options.rounds), "-g", str(options.gap),
                        "-p", tag, "-q", "--csv", rounds_csv, "--linger", "1500"], check=True, env=desktop.env,
                       stdout=subprocess.DEVNULL)
        cpu_after = cpu_seconds(program.pid)
        watcher.stop = True
        watcher.join()
        return report(rounds_csv, watcher.seen, cpu_after - cpu_before, options.rounds)
    finally:
        program.terminate()
        program.wait(timeout=10)


def report(rounds_csv, seen, cpu, rounds):
    settled, changed = [], []
    with open(rounds_csv) as rows:
        for row in csv.reader(rows):
            if len(row) < 7 or not row[0].isdigit() or row[1] not in seen or row[5] == "-":
                continue
            owned = float(row[2])
            changed.append(seen[row[1]] - owned)
            settled.append(seen[row[1]] - (owned + float(row[5])))
    if not settled:
        print("no rounds were stored")
        return 1
    print("rounds %d, rows seen %d" % (rounds, len(settled)))
    print("end of settling -> row: median %.1f ms, p99 %.1f ms" % (statistics.median(settled), percentile(settled, 0.99)))
    print("change -> row: median %.1f ms, p99 %.1f ms" % (statistics.median(changed), percentile(changed, 0.99)))
    print("CPU per item: %.2f ms" % (cpu * 1000 / rounds))
    return 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", required=True)
    parser.add_argument("--clipdrive", required=True)
    parser.add_argument("--rounds", type=int, default=300)
    parser.add_argument("--gap", type=int, default=100)
    parser.add_argument("--warmup", type=float, default=3.0)
    options = parser.parse_args()
    return webdriver.on_desktop(lambda desktop: measure(desktop, options))


if __name__ == "__main__":
    sys.exit(main())
