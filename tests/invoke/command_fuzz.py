#!/usr/bin/env python3
"""Every registered command with malformed arguments, through corvanta-invoke
on a scratch data folder, for a bounded time: no crash, no request that takes
longer than 30 s, a well-formed reply to each, and nothing outside the scratch
folder touched.

    command_fuzz.py CORVANTA_INVOKE SOURCE_DIR [SECONDS] [SEED]

Left out, because their job is to reach the host or the network: shell
commands, opening paths, downloads and web requests, link and audio fetching,
error reports."""
import json
import os
import pathlib
import random
import re
import select
import subprocess
import sys
import tempfile
import time

EXCLUDED = {"run_shell_command", "open_path_or_app", "download_and_execute", "run_web_request", "run_web_scraping",
            "fetch_link_metadata", "fetch_link_track_metadata", "download_audio", "validate_audio", "send_error_report"}
REPLY_LIMIT = 30


def argument_keys(source):
    """The argument keys the command tables read, from their sources."""
    keys = set()
    for path in pathlib.Path(source, "src/commands").glob("*.cpp"):
        keys.update(re.findall(r'\{ "([A-Za-z_]+)" \}', path.read_text()))
    return sorted(keys)


def malformed_texts(root):
    """Raw JSON texts of hostile values (some are not expressible as Python values)."""
    outside = os.path.join(root, "data", "..", "..", os.path.basename(root), "sentinel")
    return ["null", "true", "-1", "0", "18446744073709551616", "-9223372036854775809", "1e999", "-1e999", "1.5",
            '""', '"x"', '"\\u0000"', '"a\\u0000b.zip"', '"\udcff\udcfe"', '"\\ud800"', "[]", "{}", "[1,[2,[3]]]",
            '{"a":{"b":{}}}', "[" * 100 + "]" * 100, "[" * 5000 + "]" * 5000, json.dumps(outside),
            json.dumps(os.path.join(root, "data", "..", "..", "..", "corvanta-fuzz-missing")), '"../../x"',
            '"corvanta://x"', '"file:///' + root + '/sentinel"']


class Invoke:
    def __init__(self, program, root):
        self.root = root
        self.pending = b""
        env = {"HOME": root, "XDG_DATA_HOME": root + "/xdg-data", "XDG_CONFIG_HOME": root + "/xdg-config",
               "XDG_STATE_HOME": root + "/xdg-state", "XDG_CACHE_HOME": root + "/xdg-cache", "PATH": "/usr/bin:/bin"}
        self.process = subprocess.Popen([os.path.abspath(program), "--data-dir", root + "/data"], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env, cwd=root)

    def ask(self, request):
        self.process.stdin.write(request + b"\n")
        self.process.stdin.flush()
        while True:
            reply = json.loads(self.next_line())
            if "event" not in reply:
                return reply

    def next_line(self):
        # Read unbuffered: an event line and its reply often arrive together,
        # and a line waiting in a reader's buffer is invisible to select.
        while b"\n" not in self.pending:
            ready, _, _ = select.select([self.process.stdout], [], [], REPLY_LIMIT)
            if not ready:
                raise AssertionError("no reply within %d s" % REPLY_LIMIT)
            chunk = os.read(self.process.stdout.fileno(), 1 << 20)
            if not chunk:
                raise AssertionError("corvanta-invoke ended (status %s)" % self.process.wait())
            self.pending += chunk
        line, self.pending = self.pending.split(b"\n", 1)
        return line

    def close(self):
        self.process.stdin.close()
        self.process.wait(timeout=30)


def requests(commands, keys, values, rng):
    """Endless (command, raw request) pairs."""
    while True:
        command = rng.choice(commands)
        shape = rng.random()
        if shape < 0.1:
            args = rng.choice(["5", '"x"', "[]", "null"])
        else:
            chosen = rng.sample(keys, rng.randint(0, 4))
            args = "{" + ",".join('"%s":%s' % (key, rng.choice(values)) for key in chosen) + "}"
        yield command, ('{"cmd":"%s","args":%s}' % (command, args)).encode("utf-8", "surrogateescape")


def main(program, source, seconds=90.0, seed=1):
    rng = random.Random(seed)
    listed = subprocess.run([program, "--list-commands"], capture_output=True, text=True, check=True)
    commands = [json.loads(line) for line in listed.stdout.split()]
    commands = [c for c in commands if c not in EXCLUDED]
    keys = argument_keys(source)
    counts = {"requests": 0, "ok": 0, "err": 0}
    with tempfile.TemporaryDirectory(prefix="corvanta-fuzz-") as root:
        pathlib.Path(root, "sentinel").write_text("keep")
        values = malformed_texts(root)
        invoke = Invoke(program, root)
        try:
            # A few commands with a 50 MB text under one of the keys.
            huge = '"' + "x" * (50 << 20) + '"'
            for command in rng.sample(commands, 2):
                reply = invoke.ask(('{"cmd":"%s","args":{%s}}' % (command, ",".join(
                    '"%s":%s' % (key, huge) for key in rng.sample(keys, 1)))).encode())
                assert set(reply) <= {"ok", "err"}, reply
            deadline = time.time() + seconds
            for command, request in requests(commands, keys, values, rng):
                if time.time() > deadline:
                    break
                try:
                    reply = invoke.ask(request)
                except AssertionError as error:
                    raise AssertionError("%s after %r" % (error, request[:300]))
                assert len(reply) == 1 and ("ok" in reply or (isinstance(reply.get("err"), str) and reply["err"])), reply
                counts["requests"] += 1
                counts["ok" if "ok" in reply else "err"] += 1
        finally:
            invoke.close()
        assert pathlib.Path(root, "sentinel").read_text() == "keep", "a request reached outside the data folder"
    print("passed: %(requests)d requests (%(ok)d answered, %(err)d rejected)" % counts)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2], *(float(a) for a in sys.argv[3:4]), *(int(a) for a in sys.argv[4:5])))
