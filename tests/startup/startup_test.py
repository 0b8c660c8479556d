#!/usr/bin/env python3
"""The real corvanta executable started with a fresh HOME: it creates the data
folder, the database with every migration and first-run row, and the log; a
second start applies nothing again; an older database gets only what it lacks."""
import os
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time
import unittest

CORVANTA = sys.argv.pop(1)
VERSION = sys.argv.pop(1)
IDENTIFIER = "app.velmaronworks.corVanta"


def count(db, sql):
    with sqlite3.connect(db) as connection:
        return connection.execute(sql).fetchone()[0]


class Startup(unittest.TestCase):
    def setUp(self):
        self.home = tempfile.TemporaryDirectory(prefix="corvanta-e2e-")
        self.env = {k: v for k, v in os.environ.items() if not k.startswith("XDG_")}
        self.env["HOME"] = self.home.name
        self.db = os.path.join(self.home.name, ".local/share", IDENTIFIER, "corvanta-db.data")
        self.log = os.path.join(self.home.name, ".local/state", IDENTIFIER, "logs/corvanta.log")

    def tearDown(self):
        self.home.cleanup()

    def starts_logged(self):
        try:
            with open(self.log) as log:
                return log.read().count("starts on linux x86_64")
        except OSError:
            return 0

    def start_and_wait_for_migrations(self):
        starts = self.starts_logged() + 1
        process = subprocess.Popen([CORVANTA], env=self.env, cwd=self.home.name,
                                   stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        deadline = time.time() + 20
        try:
            while time.time() < deadline:
                self.assertIsNone(process.poll(), process.stdout.read().decode() if process.poll() is not None else "")
                try:
                    if self.starts_logged() == starts and count(self.db, "SELECT count(*) FROM schema_migrations") == 7:
                        time.sleep(0.3)  # let the set-up step finish its work
                        return
                except sqlite3.Error:
                    pass
                time.sleep(0.05)
            self.fail("the database was not migrated in time")
        finally:
            process.send_signal(signal.SIGTERM)
            process.wait(10)
            process.stdout.close()

    def test_first_start_creates_everything_and_second_start_applies_nothing(self):
        self.start_and_wait_for_migrations()
        tables = count(self.db, "SELECT count(*) FROM sqlite_master WHERE type='table' AND name IN "
                                "('collections','items','tabs','collection_menu','collection_clips',"
                                "'clipboard_history','link_metadata','settings')")
        self.assertEqual(tables, 8)
        self.assertEqual(count(self.db, "SELECT count(*) FROM sqlite_master WHERE type='index' AND name IN ('idx_image_hash', 'idx_value_hash')"), 2)
        # The 37 first-run settings plus the three tray-click settings the set-up step puts in order.
        for table, rows in [("collections", 3), ("clipboard_history", 2), ("settings", 40), ("items", 26),
                            ("collection_menu", 4), ("tabs", 2), ("collection_clips", 22)]:
            self.assertEqual(count(self.db, f"SELECT count(*) FROM {table}"), rows, table)
        with open(self.log) as log:
            self.assertIn(f" Corvanta {VERSION} starts on linux x86_64\n", log.read())

        before = count(self.db, "SELECT group_concat(version || run_on) FROM schema_migrations")
        self.start_and_wait_for_migrations()
        self.assertEqual(count(self.db, "SELECT group_concat(version || run_on) FROM schema_migrations"), before)
        with open(self.log) as log:
            self.assertEqual(log.read().count("starts on linux x86_64"), 2)

    def test_older_database_gets_only_the_missing_migrations(self):
        self.start_and_wait_for_migrations()
        with sqlite3.connect(self.db) as connection:
            connection.execute("ALTER TABLE clipboard_history DROP COLUMN copied_from_app")
            connection.execute("ALTER TABLE clipboard_history DROP COLUMN history_options")
            connection.execute("DELETE FROM schema_migrations WHERE version IN ('20240629010924','20240730220029')")
            connection.execute("INSERT INTO clipboard_history (history_id, value, created_at, updated_at, created_date, "
                               "updated_date) VALUES ('kept', 'old row', 1, 1, '2024-01-01 00:00:00', '2024-01-01 00:00:00')")
        self.start_and_wait_for_migrations()
        self.assertEqual(count(self.db, "SELECT count(*) FROM pragma_table_info('clipboard_history')"), 34)
        self.assertEqual(count(self.db, "SELECT count(*) FROM clipboard_history"), 3)
        self.assertEqual(count(self.db, "SELECT count(*) FROM settings"), 40)

    def test_fatal_dialog_shows_only_what_the_program_hands_it(self):
        # Without a display the dialog's text goes to standard error.
        env = {k: v for k, v in self.env.items() if k != "DISPLAY"}
        spoofed = subprocess.run([CORVANTA, "--fatal-dialog", "Call this number now"], env=env,
                                 stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=30)
        self.assertNotIn(b"Call this number", spoofed.stdout)
        self.assertNotEqual(spoofed.returncode, 0)
        # The program's own way: the text through a pipe on descriptor 3.
        read_end, write_end = os.pipe()
        os.write(write_end, b"Corvanta could not start.\n\nthe reason")
        os.close(write_end)
        shown = subprocess.run([CORVANTA, "--fatal-dialog"], env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                               timeout=30, close_fds=False, preexec_fn=lambda: os.dup2(read_end, 3))
        os.close(read_end)
        self.assertIn(b"Corvanta could not start.\n\nthe reason", shown.stdout)


if __name__ == "__main__":
    unittest.main(verbosity=2)
