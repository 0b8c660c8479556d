#!/usr/bin/env python3
"""Runs one command case file through corvanta-invoke on a fresh data folder.

Case file lines:
  # ...                 a comment
  @file NAME TEXT       writes TEXT (one line) to {WORK}/NAME before the run
  @hex NAME HEX         writes the bytes spelled in hexadecimal to {WORK}/NAME
  > REQUEST             one request, {"cmd": NAME, "args": {...}}
  < REPLY               the reply line expected for the request before it:
                        {"ok": VALUE} or {"err": TEXT}, compared as JSON values
  <= REPLY              the same, compared as text, so key order and spacing
                        count (the reply as the command wrote it)
  <~ REPLY              as "<", but lists match in any order (for lists the
                        database hands out unsorted)
  <! EVENT              a line the fake desktop printed for the request before
                        it ("fake:clipboard" text or image written, "fake:keys"
                        key events and waits, "fake:open", "fake:launch",
                        "fake:save"), compared as "<"; a request's fake lines
                        must all be listed, in order, so none listed means none
  @save NAME            the save dialog answers {WORK}/NAME (else it is cancelled)
{DATA} stands for the data folder and {WORK} for a scratch folder, both fresh.
In a "<" reply the string "{$NAME}" matches any value and remembers it
(once remembered, it must match that value again); later requests and
replies use {$NAME} for the remembered text (a new id, for instance).
"{$_}" matches any value and remembers nothing (times, for instance). Event lines that commands print are skipped,
except the fake desktop's.
"""
import json
import pathlib
import re
import subprocess
import sys
import tempfile

CAPTURE = re.compile(r"^\{\$(\w+)\}$")


def matches(want, got, names, unordered=False):
    """Compares JSON values; "{$NAME}" strings match any value and bind it."""
    if isinstance(want, str) and CAPTURE.match(want):
        name, text = CAPTURE.match(want).group(1), got if isinstance(got, str) else json.dumps(got)
        if name == "_":
            return True
        return names.setdefault(name, text) == text
    if isinstance(want, dict):
        return isinstance(got, dict) and want.keys() == got.keys() and all(matches(want[k], got[k], names, unordered) for k in want)
    if isinstance(want, list):
        if not isinstance(got, list) or len(want) != len(got):
            return False
        if not unordered:
            return all(matches(w, g, names) for w, g in zip(want, got))
        # In the order given first: a greedy match below can hand a "{$_}" the
        # value a later element needed (a list of values under their keys).
        trial = dict(names)
        if all(matches(w, g, trial, True) for w, g in zip(want, got)):
            names.update(trial)
            return True
        left = list(got)
        for w in want:
            found = next((g for g in left if matches(w, g, dict(names), True)), None)
            if found is None:
                return False
            matches(w, found, names, True)
            left.remove(found)
        return True
    # Python holds True == 1 and False == 0; a reply's flags and numbers differ.
    return want == got and isinstance(want, bool) == isinstance(got, bool)


def substitute(text, names):
    return re.sub(r"\{\$(\w+)\}", lambda m: names.get(m.group(1), m.group(0)), text)


def read_reply(process):
    """The next line that is not an event (None when the tool ended) and the fake desktop's lines before it."""
    fakes = []
    while True:
        line = process.stdout.readline()
        if not line:
            return None, fakes
        if not line.strip():
            continue
        value = json.loads(line)
        if "event" not in value:
            return line.rstrip("\n"), fakes
        if value["event"].startswith("fake:"):
            fakes.append(value)


def fakes_match(wanted, got, names):
    return len(wanted) == len(got) and all(matches(json.loads(w), g, names) for w, g in zip(wanted, got))


def main(invoke, case_path):
    lines = pathlib.Path(case_path).read_text(encoding="utf-8").splitlines()
    with tempfile.TemporaryDirectory(prefix="corvanta-case-") as root:
        data = pathlib.Path(root, "data")
        work = pathlib.Path(root, "work")
        data.mkdir()
        work.mkdir()
        fill = lambda text: text.replace("{DATA}", str(data)).replace("{WORK}", str(work))
        requests, expected, save_to = [], [], None
        for number, line in enumerate(lines, 1):
            if line.startswith("@file "):
                _, name, text = line.split(" ", 2)
                pathlib.Path(work, name).write_text(fill(text), encoding="utf-8")
            elif line.startswith("@hex "):
                _, name, text = line.split(" ", 2)
                pathlib.Path(work, name).write_bytes(bytes.fromhex(text))
            elif line.startswith("@save "):
                save_to = str(pathlib.Path(work, line.split(" ", 1)[1]))
            elif line.startswith("<! "):
                if not expected:
                    print(f"{case_path}:{number}: a fake line before any reply")
                    return 1
                expected[-1][2].append(fill(line[3:]))
            elif line.startswith("> "):
                requests.append((number, fill(line[2:])))
            elif line.startswith("<= "):
                expected.append(("text", fill(line[3:]), []))
            elif line.startswith("<~ "):
                expected.append(("unordered", fill(line[3:]), []))
            elif line.startswith("< "):
                expected.append(("json", fill(line[2:]), []))
        if len(requests) != len(expected):
            print(f"{case_path}: {len(requests)} requests but {len(expected)} replies")
            return 1
        env = {"HOME": root, "XDG_DATA_HOME": str(pathlib.Path(root, "xdg")), "PATH": "/usr/bin:/bin"}
        if save_to:
            env["CORVANTA_INVOKE_SAVE_TO"] = save_to
        # Standard error goes to a file: a pipe nobody reads could fill and stall the tool.
        errors = open(pathlib.Path(root, "stderr.txt"), "w+", encoding="utf-8")
        process = subprocess.Popen([invoke, "--data-dir", str(data)], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                   stderr=errors, text=True, env=env)
        names, failures = {}, 0
        for (number, request), (kind, want, want_fakes) in zip(requests, expected):
            request = substitute(request, names)
            process.stdin.write(request + "\n")
            process.stdin.flush()
            got, fakes = read_reply(process)
            want = substitute(want, names)
            if kind == "text":
                same = got == want
            else:
                same = got is not None and matches(json.loads(want), json.loads(got), names, kind == "unordered")
            if not same:
                failures += 1
                print(f"{case_path}:{number}: {request}\n  expected {want}\n  got      {got}")
            want_fakes = [substitute(line, names) for line in want_fakes]
            if not fakes_match(want_fakes, fakes, names):
                failures += 1
                shown = "\n    ".join(json.dumps(f, ensure_ascii=False, separators=(",", ":")) for f in fakes) or "(none)"
                print(f"{case_path}:{number}: {request}\n  expected fake lines\n    " + ("\n    ".join(want_fakes) or "(none)")
                      + f"\n  got\n    {shown}")
        process.stdin.close()
        if process.wait(timeout=120) != 0:
            errors.seek(0)
            print(f"corvanta-invoke ended with {process.returncode}: {errors.read()}")
            failures += 1
        errors.close()
        return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
