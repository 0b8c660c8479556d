"""Kill -9 during a capture storm: the real program under Xvfb captures texts
copied with xclip every few milliseconds and is killed at a random moment,
again and again. Every row seen committed before a kill must be there after
the next start, the database must pass `PRAGMA integrity_check`, and its
search index FTS5's 'integrity-check' and a comparison with the history.

    capture_kill_test.py --exe PROGRAM [--kills 20] [--budget 240]

Exits 77 (skipped) when Xvfb or xclip is missing."""

import argparse
import glob
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import threading
import time

import webdriver

TAG = "killstorm"


def find_database(home, timeout=30):
    deadline = time.time() + timeout
    while time.time() < deadline:
        found = glob.glob(os.path.join(home, ".local/share/*/corvanta-db.data"))
        if found:
            return found[0]
        time.sleep(0.05)
    raise RuntimeError("no database appeared")


def stored_markers(database):
    connection = sqlite3.connect(database, timeout=5)
    try:
        return {row[0] for row in connection.execute(
            "SELECT value FROM clipboard_history WHERE substr(value, 1, ?) = ?", (len(TAG), TAG))}
    finally:
        connection.close()


class Storm(threading.Thread):
    """Copies a new marker text every few milliseconds until stopped."""

    def __init__(self, env, kill_number):
        super().__init__(daemon=True)
        self.env, self.kill_number, self.stop, self.sent = env, kill_number, False, 0

    def run(self):
        while not self.stop:
            self.sent += 1
            text = "%s#%03d#%05d" % (TAG, self.kill_number, self.sent)
            subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=text.encode(), env=self.env,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(random.uniform(0.01, 0.1))


class Watcher(threading.Thread):
    """Collects the markers a separate reader sees committed."""

    def __init__(self, database):
        super().__init__(daemon=True)
        self.database, self.seen, self.stop = database, set(), False

    def run(self):
        while not self.stop:
            try:
                self.seen |= stored_markers(self.database)
            except sqlite3.Error:
                pass
            time.sleep(0.01)


def one_kill(desktop, executable, number):
    program = subprocess.Popen([executable], env=desktop.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    database = find_database(desktop.env["HOME"])
    watcher, storm = Watcher(database), Storm(desktop.env, number)
    watcher.start()
    storm.start()
    # The kill falls at a random moment after this start's first capture.
    prefix = "%s#%03d#" % (TAG, number)
    deadline = time.time() + 20
    while time.time() < deadline and not any(marker.startswith(prefix) for marker in watcher.seen):
        time.sleep(0.02)
    time.sleep(random.uniform(0.2, 1.5))
    program.send_signal(signal.SIGKILL)
    program.wait()
    storm.stop = watcher.stop = True
    storm.join()
    watcher.join()
    return database, watcher.seen, storm.sent


# Entries whose text the search index lacks or holds wrongly, and index
# entries of no history row; either would change what a search answers.
INDEX_DISAGREES = """
SELECT (SELECT count(*) FROM clipboard_history h LEFT JOIN clipboard_history_text t ON t.rowid = h.rowid
        WHERE t.value IS NOT h.value)
     + (SELECT count(*) FROM clipboard_history_text WHERE rowid NOT IN (SELECT rowid FROM clipboard_history))
"""


def check_search_index(connection):
    """None when the search index is sound and agrees with the history."""
    try:
        connection.execute("INSERT INTO clipboard_history_text (clipboard_history_text) VALUES ('integrity-check')")
    except sqlite3.Error as error:
        return "search index: %s" % error
    # Until its first fill is complete the index may lack older rows.
    if connection.execute("SELECT count(*) FROM clipboard_history_text_state WHERE complete = 1").fetchone()[0]:
        disagreeing = connection.execute(INDEX_DISAGREES).fetchone()[0]
        if disagreeing:
            return "search index: %d entries disagree with the history" % disagreeing
    return None


def check_page_log(connection):
    """None when the history's page stamp is the one its last logged change
    left, so pages remembered before a kill are carried or dropped soundly."""
    stamp = connection.execute("SELECT stamp FROM clipboard_history_page_stamp").fetchall()
    last = connection.execute(
        "SELECT stamp_after FROM clipboard_history_page_changes ORDER BY change_id DESC LIMIT 1").fetchone()
    if len(stamp) != 1 or (last and last[0] != stamp[0][0]):
        return "page log: the stamp %s is not the last change's %s" % (stamp, last)
    return None


def check(database, committed):
    connection = sqlite3.connect(database, timeout=5)
    try:
        integrity = connection.execute("PRAGMA integrity_check").fetchone()[0]
        # The program makes the index before its first capture.
        integrity = check_search_index(connection) or check_page_log(connection) or integrity
    finally:
        connection.close()
    lost = committed - stored_markers(database)
    return integrity, lost


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", required=True)
    parser.add_argument("--kills", type=int, default=20)
    parser.add_argument("--budget", type=float, default=240, help="seconds; stops starting new rounds after it")
    options = parser.parse_args()
    if shutil.which("Xvfb") is None or shutil.which("xclip") is None:
        print("skipped: Xvfb or xclip is missing")
        return webdriver.SKIP
    desktop = webdriver.Desktop()
    started, committed, sent, kills, failures, stored = time.time(), set(), 0, 0, [], 0
    try:
        while kills < options.kills and time.time() - started < options.budget:
            database, seen, copies = one_kill(desktop, options.exe, kills + 1)
            kills, sent = kills + 1, sent + copies
            committed |= seen
            integrity, lost = check(database, committed)
            stored = len(stored_markers(database))
            if integrity != "ok" or lost:
                failures.append("kill %d: integrity %s, lost %d rows" % (kills, integrity, len(lost)))
    finally:
        desktop.close()
    lost = sum(int(failure.split("lost ")[1].split()[0]) for failure in failures)
    print("kills %d, copies %d, rows seen committed before a kill %d, rows stored %d, lost %d"
          % (kills, sent, len(committed), stored, lost))
    for failure in failures:
        print(failure)
    if kills < options.kills:
        print("only %d kills within the budget" % kills)
        return 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
