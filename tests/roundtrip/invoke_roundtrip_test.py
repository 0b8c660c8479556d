#!/usr/bin/env python3
"""Whole command roads through corvanta-invoke on a fresh data folder: settings
that survive a restart, the lock on start, and backups that bring the old data
back byte for byte."""
import json
import os
import sqlite3
import subprocess
import sys
import tempfile
import unittest

INVOKE = sys.argv.pop(1)


class Invoke:
    def __init__(self, folder):
        self.folder = folder

    def run(self, *requests):
        lines = "\n".join(json.dumps({"cmd": name, "args": args}) for name, args in requests) + "\n"
        env = {k: v for k, v in os.environ.items() if not k.startswith("XDG_")}
        env["HOME"] = self.folder
        done = subprocess.run([INVOKE, "--data-dir", os.path.join(self.folder, "data")], input=lines, text=True,
                              capture_output=True, env=env, timeout=120)
        if done.returncode != 0:
            raise AssertionError(done.stderr)
        replies = [json.loads(line) for line in done.stdout.splitlines()]
        return [reply for reply in replies if "event" not in reply]

    def one(self, name, args=None):
        return self.run((name, args or {}))[0]


class Roundtrip(unittest.TestCase):
    def setUp(self):
        self.temp = tempfile.TemporaryDirectory(prefix="corvanta-invoke-")
        self.invoke = Invoke(self.temp.name)
        self.data = os.path.join(self.temp.name, "data")
        self.db = os.path.join(self.data, "corvanta-db.data")

    def tearDown(self):
        self.temp.cleanup()

    def test_settings_survive_a_restart_and_yaml_values_keep_their_kind(self):
        replies = self.invoke.run(
            ("update_setting", {"setting": {"name": "copyPasteDelay", "valueInt": 5}}),
            ("cmd_set_setting", {"key": "flag", "valueYaml": "true"}),
            ("cmd_set_setting", {"key": "text", "valueYaml": "'true'"}),
            ("cmd_set_setting", {"key": "broken", "valueYaml": "[unclosed"}),
            ("get_bool_setting", {"name": 5}))
        self.assertEqual(replies[0], {"ok": "ok"})
        self.assertTrue(replies[3]["err"].startswith("Failed to parse YAML string: "))
        self.assertEqual(replies[4]["err"], "invalid args `name` for command `get_bool_setting`: "
                                             "invalid type: integer `5`, expected a string")
        replies = self.invoke.run(("get_app_settings", {}), ("cmd_get_setting", {"key": "flag"}),
                                  ("cmd_get_setting", {"key": "text"}), ("cmd_get_setting", {"key": "missing"}))
        settings = json.loads(replies[0]["ok"])
        self.assertEqual(list(settings), ["permissionstrusted", "constants", "settings"])
        languages = settings["constants"]["app_detect_languages_supported"]
        self.assertEqual((len(languages), languages[:2], languages[-1]), (23, ["c", "cpp"], "yaml"))
        self.assertEqual(settings["settings"]["copyPasteDelay"],
                         {"name": "copyPasteDelay", "valueText": None, "valueBool": None, "valueInt": 5})
        self.assertEqual(replies[1:], [{"ok": True}, {"ok": "true"}, {"ok": None}])

    def test_lock_on_start(self):
        self.assertEqual(self.invoke.one("get_bool_setting", {"name": "isAppLocked"}), {"ok": None})
        self.invoke.one("update_setting", {"setting": {"name": "isScreenLockPassCodeRequireOnStart", "valueBool": True}})
        self.assertEqual(self.invoke.one("get_bool_setting", {"name": "isAppLocked"}), {"ok": True})
        tray = self.invoke.run(*[("get_bool_setting", {"name": n}) for n in (
            "isLeftClickTrayToOpenEnabledOnWindows", "isDoubleClickTrayToOpenEnabledOnWindows",
            "isLeftClickTrayDisabledOnWindows")])
        self.assertEqual(tray, [{"ok": True}, {"ok": False}, {"ok": False}])

    def test_backup_and_restore_bring_the_old_data_back(self):
        self.invoke.one("get_bool_setting", {"name": "isFirstRun"})  # creates the data folder
        image = os.path.join(self.data, "clipboard-images", "abc", "abcdef.png")
        os.makedirs(os.path.dirname(image))
        with open(image, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n" + bytes(range(256)) * 40)
        archive = self.invoke.one("create_backup", {"includeImages": True})["ok"]
        with sqlite3.connect(self.db) as connection:
            before = connection.execute("SELECT group_concat(history_id || value) FROM clipboard_history").fetchone()

        with sqlite3.connect(self.db) as connection:
            connection.execute("DELETE FROM clipboard_history")
        os.remove(image)
        listed = self.invoke.one("list_backups")["ok"]["backups"]
        self.assertEqual([entry["full_path"] for entry in listed], [archive])

        # A pre-restore backup made in the same minute has the same name: the
        # archive being restored must still be the one read.
        reply = self.invoke.one("restore_backup", {"backupPath": archive, "createPreRestoreBackup": True})
        self.assertEqual(reply, {"ok": "Backup restored successfully"})
        with sqlite3.connect(self.db) as connection:
            after = connection.execute("SELECT group_concat(history_id || value) FROM clipboard_history").fetchone()
        self.assertEqual(after, before)
        with open(image, "rb") as restored:
            self.assertEqual(restored.read(), b"\x89PNG\r\n\x1a\n" + bytes(range(256)) * 40)

        reply = self.invoke.one("restore_backup", {"backupPath": os.path.join(self.data, "nothing.zip"),
                                                   "createPreRestoreBackup": False})
        self.assertEqual(reply, {"err": "Backup file does not exist"})

    def test_every_conversion_type_answers(self):
        inputs = {
            "csv": "a,b\n1,2\n", "json": '[{"a": 1, "b": "x"}]', "yaml": "a: 1\nb: x\n", "toml": "a = 1\nb = 'x'\n",
            "xml": "<root><a>1</a></root>", "html": "<p>Hello <b>you</b></p>", "markdown": "# Title\n\n*text*",
        }
        types = ["csv_to_json", "csv_to_table", "html_to_markdown", "html_to_react", "html_to_react_components",
                 "html_to_text", "json_to_csv", "json_to_table", "json_to_toml", "json_to_xml", "json_to_yaml",
                 "markdown_to_html", "markdown_to_text", "toml_to_json", "xml_to_json", "yaml_to_json"]
        source = lambda name: '{"a": 1, "b": "x"}' if name == "json_to_toml" else inputs[name.split("_to_")[0]]
        replies = self.invoke.run(*[("format_convert", {"text": source(name), "conversionType": name})
                                    for name in types])
        for name, reply in zip(types, replies):
            self.assertIn("ok", reply, name)
            self.assertTrue(reply["ok"].strip(), name)
        self.assertEqual(self.invoke.one("format_convert", {"text": "", "conversionType": "csv_to_json"}),
                         {"err": "Input text cannot be empty"})


if __name__ == "__main__":
    unittest.main(verbosity=2)
