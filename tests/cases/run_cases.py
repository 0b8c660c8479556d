#!/usr/bin/env python3
"""Runs one command case file through corvanta-invoke on a fresh data folder.

Case file lines:
  # ...                 a comment
  @file NAME TEXT       writes TEXT (one line) to {WORK}/NAME before the run
  @hex NAME HEX         writes the bytes spelled in hexadecimal to {WORK}/NAME
  > REQUEST             one request, {"cmd": NAME, "args": {...}}
  < REPLY               the reply line expected for the request before it:
                        {"ok": VALUE} or {"err": TEXT}
{DATA} stands for the data folder and {WORK} for a scratch folder, both fresh.
In a reply, the string "{ANY}" matches any value (a fresh random id, say).
Event lines that commands print are skipped.
"""
import json
import pathlib
import subprocess
import sys
import tempfile


def matches(want, got):
    if want == "{ANY}":
        return True
    if isinstance(want, dict) and isinstance(got, dict):
        return want.keys() == got.keys() and all(matches(want[k], got[k]) for k in want)
    if isinstance(want, list) and isinstance(got, list):
        return len(want) == len(got) and all(matches(w, g) for w, g in zip(want, got))
    return want == got


def main(invoke, case_path):
    lines = pathlib.Path(case_path).read_text(encoding="utf-8").splitlines()
    with tempfile.TemporaryDirectory(prefix="corvanta-case-") as root:
        data = pathlib.Path(root, "data")
        work = pathlib.Path(root, "work")
        data.mkdir()
        work.mkdir()
        fill = lambda text: text.replace("{DATA}", str(data)).replace("{WORK}", str(work))
        requests, expected = [], []
        for number, line in enumerate(lines, 1):
            if line.startswith("@file "):
                _, name, text = line.split(" ", 2)
                pathlib.Path(work, name).write_text(fill(text), encoding="utf-8")
            elif line.startswith("@hex "):
                _, name, text = line.split(" ", 2)
                pathlib.Path(work, name).write_bytes(bytes.fromhex(text))
            elif line.startswith("> "):
                requests.append((number, fill(line[2:])))
            elif line.startswith("< "):
                expected.append(json.loads(fill(line[2:])))
        if len(requests) != len(expected):
            print(f"{case_path}: {len(requests)} requests but {len(expected)} replies")
            return 1
        env = {"HOME": root, "XDG_DATA_HOME": str(pathlib.Path(root, "xdg")), "PATH": "/usr/bin:/bin"}
        run = subprocess.run([invoke, "--data-dir", str(data)], input="\n".join(r for _, r in requests) + "\n",
                             capture_output=True, text=True, timeout=120, env=env)
        replies = [json.loads(l) for l in run.stdout.splitlines() if l.strip()]
        replies = [r for r in replies if "event" not in r]
        failures = 0
        for (number, request), want, got in zip(requests, expected, replies + [None] * len(requests)):
            if not matches(want, got):
                failures += 1
                print(f"{case_path}:{number}: {request}\n  expected {json.dumps(want)}\n  got      {json.dumps(got)}")
        if run.returncode != 0:
            print(f"corvanta-invoke ended with {run.returncode}: {run.stderr}")
            failures += 1
        return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
