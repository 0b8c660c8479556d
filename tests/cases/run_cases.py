#!/usr/bin/env python3
"""Runs one command case file through corvanta-invoke on a fresh data folder.

Case file lines:
  # ...                 a comment
  @file NAME TEXT       writes TEXT (one line) to {WORK}/NAME before the run
  > REQUEST             one request, {"cmd": NAME, "args": {...}}
  < REPLY               the reply line expected for the request before it:
                        {"ok": VALUE} or {"err": TEXT}, compared as JSON values
  <= REPLY              the same, compared as text, so key order and spacing
                        count (the reply as the command wrote it)
{DATA} stands for the data folder and {WORK} for a scratch folder, both fresh.
Event lines that commands print are skipped.
"""
import json
import pathlib
import subprocess
import sys
import tempfile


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
            elif line.startswith("> "):
                requests.append((number, fill(line[2:])))
            elif line.startswith("<= "):
                expected.append(("text", fill(line[3:])))
            elif line.startswith("< "):
                expected.append(("json", json.loads(fill(line[2:]))))
        if len(requests) != len(expected):
            print(f"{case_path}: {len(requests)} requests but {len(expected)} replies")
            return 1
        env = {"HOME": root, "XDG_DATA_HOME": str(pathlib.Path(root, "xdg")), "PATH": "/usr/bin:/bin"}
        run = subprocess.run([invoke, "--data-dir", str(data)], input="\n".join(r for _, r in requests) + "\n",
                             capture_output=True, text=True, timeout=120, env=env)
        replies = [(l, json.loads(l)) for l in run.stdout.splitlines() if l.strip()]
        replies = [r for r in replies if "event" not in r[1]]
        failures = 0
        for (number, request), (kind, want), got in zip(requests, expected, replies + [(None, None)] * len(requests)):
            got_text, got_value = got
            if (got_text if kind == "text" else got_value) != want:
                failures += 1
                shown_want = want if kind == "text" else json.dumps(want)
                shown_got = got_text if kind == "text" else json.dumps(got_value)
                print(f"{case_path}:{number}: {request}\n  expected {shown_want}\n  got      {shown_got}")
        if run.returncode != 0:
            print(f"corvanta-invoke ended with {run.returncode}: {run.stderr}")
            failures += 1
        return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
