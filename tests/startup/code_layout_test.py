#!/usr/bin/env python3
"""The program's link puts the functions its start runs side by side: the
section exists, and the functions named in the list that the program has lie
in it (a build without a section per function would match none of them)."""
import re
import subprocess
import sys
import unittest

PROGRAM = sys.argv.pop(1)
LIST = sys.argv.pop(1)
SECTION = ".text.hot_at_start"


class CodeLayout(unittest.TestCase):
    def test_start_functions_lie_in_their_section(self):
        sections = subprocess.run(["readelf", "-SW", PROGRAM], capture_output=True, text=True, check=True).stdout
        found = re.search(r"\s%s\s+PROGBITS\s+([0-9a-f]+)\s+[0-9a-f]+\s+([0-9a-f]+)" % re.escape(SECTION), sections)
        self.assertIsNotNone(found, "the program has no %s section" % SECTION)
        start, size = int(found.group(1), 16), int(found.group(2), 16)
        symbols = {}
        for line in subprocess.run(["nm", "--defined-only", PROGRAM], capture_output=True, text=True,
                                   check=True).stdout.splitlines():
            parts = line.split()
            if len(parts) == 3 and parts[1] in "tTwW":
                symbols.setdefault(parts[2], int(parts[0], 16))
        with open(LIST) as listed:
            names = re.findall(r"\*\(\.text\.([^)]+)\)", listed.read())
        present = [name for name in names if name in symbols]
        outside = [name for name in present if not start <= symbols[name] < start + size]
        self.assertGreater(len(present), len(names) // 2, "most listed functions should exist in the program")
        self.assertLess(len(outside), len(present) // 100 + 1, "listed but placed elsewhere: %s" % outside[:5])
        self.assertIn("_ZN8corvanta7startup8app_mainEiPPc", present)


if __name__ == "__main__":
    unittest.main()
