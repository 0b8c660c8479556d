#!/usr/bin/env python3
"""Kills corvanta-invoke at every rename of a restore and starts it again:
the data folder must then be wholly the old data or wholly the restored data,
never without a database, and hold no scratch folders.

usage: restore_kill_test.py CORVANTA_INVOKE
Exits 77 (skipped) when strace is missing or cannot trace."""
import json
import pathlib
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import zipfile

RENAMES = "rename,renameat,renameat2"
IMAGES = ["clip-images/abc/one.png", "clipboard-images/xyz/two.png", "clipboard-images/top.png"]


def invoke(tool, data, requests, prefix=()):
    lines = "".join(json.dumps(r) + "\n" for r in requests)
    env = {"HOME": str(data.parent), "XDG_DATA_HOME": str(data.parent / "xdg"), "PATH": "/usr/bin:/bin"}
    return subprocess.run([*prefix, tool, "--data-dir", str(data)], input=lines, capture_output=True, text=True, timeout=60, env=env)


def set_marker(database, value):
    with sqlite3.connect(database) as db:
        db.execute("CREATE TABLE IF NOT EXISTS marker(value TEXT)")
        db.execute("DELETE FROM marker")
        db.execute("INSERT INTO marker VALUES (?)", (value,))
    db.close()


def state_of(data):
    """The marker row and image bytes, or a text naming what is wrong."""
    database = data / "corvanta-db.data"
    if not database.is_file() or database.stat().st_size == 0:
        return "no database"
    try:
        with sqlite3.connect(f"file:{database}?mode=ro", uri=True) as db:
            marker = db.execute("SELECT value FROM marker").fetchone()[0]
        db.close()
    except sqlite3.Error as error:
        return f"database unreadable: {error}"
    images = tuple((data / name).read_bytes() if (data / name).exists() else None for name in IMAGES)
    return (marker, images)


def make_folders(root, tool):
    """An old data folder (marker 'old') and an archive of the new data."""
    old = root / "old"
    old.mkdir()
    invoke(tool, old, [])  # start-up makes the database with its tables
    set_marker(old / "corvanta-db.data", "old")
    for name in IMAGES:
        (old / name).parent.mkdir(parents=True, exist_ok=True)
        (old / name).write_bytes(b"old " + name.encode())
    new_database = root / "new.data"
    shutil.copy(old / "corvanta-db.data", new_database)
    set_marker(new_database, "new")
    archive = root / "backup.zip"
    with zipfile.ZipFile(archive, "w", zipfile.ZIP_DEFLATED) as zip_file:
        zip_file.write(new_database, "corvanta-db.data")
        for name in IMAGES:
            zip_file.writestr(name, b"new " + name.encode())
    return old, archive


def main(tool):
    if shutil.which("strace") is None:
        return 77
    with tempfile.TemporaryDirectory(prefix="corvanta-restore-kill-") as temp:
        root = pathlib.Path(temp)
        old, archive = make_folders(root, tool)
        expected_old = state_of(old)
        restore = {"cmd": "restore_backup", "args": {"backupPath": str(archive), "createPreRestoreBackup": False}}
        failures, outcomes = [], {}
        for kill_at in range(1, 40):
            run_root = root / f"run{kill_at}"
            data = run_root / "data"
            shutil.copytree(old, data)
            strace = ["strace", "-f", "-qq", "-o", "/dev/null", "-e", f"trace={RENAMES}", "-e", f"inject={RENAMES}:signal=KILL:when={kill_at}"]
            run = invoke(tool, data, [restore], strace)
            if kill_at == 1 and run.returncode not in (-9, 137) and "strace" in run.stderr:
                return 77
            killed = run.returncode in (-9, 137) or "killed" in run.stderr.lower()
            again = invoke(tool, data, [{"cmd": "list_backups", "args": {}}])
            state = state_of(data)
            left = sorted(p.name for p in data.iterdir() if p.name.startswith(".corvanta"))
            outcome = "old" if state == expected_old else "new" if state != expected_old and state[0] == "new" and all(
                img is not None and img.startswith(b"new ") for img in state[1]) else None
            outcomes[kill_at] = outcome
            if outcome is None or left or again.returncode != 0:
                failures.append(f"kill at rename {kill_at}: state {state!r}, left {left}, restart {again.returncode} {again.stderr[-300:]}")
            shutil.rmtree(run_root)
            if not killed:
                if outcome != "new":
                    failures.append(f"the restore that ran through gave {outcome}")
                break
        else:
            failures.append("the restore was still being killed after 39 renames")
        print("outcome by kill point:", outcomes)
        for failure in failures:
            print(failure)
        return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
