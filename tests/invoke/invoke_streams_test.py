#!/usr/bin/env python3
"""corvanta-invoke keeps its output one JSON line per request: lines the
commands print go to standard error, and a request nested far too deep is
refused instead of ending the process.

    invoke_streams_test.py CORVANTA_INVOKE"""
import json
import subprocess
import sys
import tempfile


def run(invoke, requests):
    with tempfile.TemporaryDirectory(prefix="corvanta-invoke-") as root:
        env = {"HOME": root, "XDG_DATA_HOME": root + "/xdg", "PATH": "/usr/bin:/bin"}
        done = subprocess.run([invoke, "--data-dir", root + "/data"], input="\n".join(requests) + "\n",
                              capture_output=True, text=True, timeout=60, env=env)
    assert done.returncode == 0, "corvanta-invoke ended with %d: %s" % (done.returncode, done.stderr[-2000:])
    return [json.loads(line) for line in done.stdout.splitlines()], done.stderr


def main(invoke):
    deep = '{"cmd":"check_path","args":{"path":' + "[" * 100000 + "]" * 100000 + "}}"
    replies, errors = run(invoke, [
        # This command prints a console line for an unknown duration type.
        '{"cmd":"clear_recent_clipboard_history","args":{"durationType":"eon","duration":"1"}}',
        deep,
        '{"cmd":"check_path","args":{"path":"/"}}',
    ])
    assert replies == [
        {"ok": "error"},
        {"err": "invalid request: nested deeper than 127 levels"},
        {"ok": "Folder"},
    ], replies
    assert "Unsupported duration type: eon" in errors, errors
    print("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
