#!/usr/bin/env python3
"""The program's link puts the functions its start runs side by side: the
section exists, and the functions named in the list that the program has lie
in it (a build without a section per function would match none of them).
The large carried bytes (the packed front end, the modules) lie apart from
the small read-only data the start reads."""
import re
import subprocess
import sys
import unittest

PROGRAM = sys.argv.pop(1)
LIST = sys.argv.pop(1)
SECTION = ".text.hot_at_start"


def section(name):
    """(start, size) of the program's section `name`."""
    sections = subprocess.run(["readelf", "-SW", PROGRAM], capture_output=True, text=True, check=True).stdout
    found = re.search(r"\s%s\s+PROGBITS\s+([0-9a-f]+)\s+[0-9a-f]+\s+([0-9a-f]+)" % re.escape(name), sections)
    assert found, "the program has no %s section" % name
    return int(found.group(1), 16), int(found.group(2), 16)


def symbols(kinds):
    """{name: address} of the program's symbols of the given nm kinds."""
    found = {}
    for line in subprocess.run(["nm", "--defined-only", PROGRAM], capture_output=True, text=True,
                               check=True).stdout.splitlines():
        parts = line.split()
        if len(parts) == 3 and parts[1] in kinds:
            found.setdefault(parts[2], int(parts[0], 16))
    return found


class CodeLayout(unittest.TestCase):
    def test_start_functions_lie_in_their_section(self):
        start, size = section(SECTION)
        functions = symbols("tTwW")
        with open(LIST) as listed:
            names = re.findall(r"\*\(\.text\.([^)]+)\)", listed.read())
        present = [name for name in names if name in functions]
        outside = [name for name in present if not start <= functions[name] < start + size]
        self.assertGreater(len(present), len(names) // 2, "most listed functions should exist in the program")
        self.assertLess(len(outside), len(present) // 100 + 1, "listed but placed elsewhere: %s" % outside[:5])
        self.assertIn("_ZN8corvanta7startup8app_mainEiPPc", present)

    def test_carried_bytes_lie_apart(self):
        start, size = section(".carried")
        data = symbols("rR")
        carried = [name for name in data if name == "corvanta_asset_blob" or name.endswith("_module_image")]
        self.assertIn("corvanta_asset_blob", carried)
        self.assertGreaterEqual(len(carried), 3, carried)
        for name in carried:
            self.assertTrue(start <= data[name] < start + size, "%s is not in .carried" % name)


if __name__ == "__main__":
    unittest.main()
