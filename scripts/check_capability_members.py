#!/usr/bin/env python3
"""Lists the std::function members of the headers through which the program
hands its abilities to the tray, the hotkeys, the capture pipeline, the item
runner, the copy-and-paste bodies and the windows, and fails when there is
any: those abilities go through the small interfaces of src/capabilities,
events/event_sink.hpp and services/settings/settings_reader.hpp, passed by
reference, so a missing one is a compile error rather than an `if (host.x)`.

Aliases of std::function declared under src/ (such as LayoutLookup) count as
std::function. Usage: check_capability_members.py [repository root]
"""
import pathlib
import re
import sys

HEADERS = [
    "src/clipboard/pipeline.hpp",
    "src/tray/tray_service.hpp",
    "src/tray/tray_items.hpp",
    "src/hotkeys/hotkey_service.hpp",
    "src/services/actions/item_runner.hpp",
    "src/services/actions/copy_paste.hpp",
    "src/app_windows/window_services.hpp",
]

ALIAS = re.compile(r"\busing\s+(\w+)\s*=\s*std::function\s*<")


def without_comments(text):
    text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
    return re.sub(r"//[^\n]*", " ", text)


def function_aliases(src):
    names = set()
    for path in src.rglob("*.hpp"):
        names.update(ALIAS.findall(without_comments(path.read_text(encoding="utf-8"))))
    return names


def skip_template(text, at):
    """The index after the template arguments opening at text[at] == '<'."""
    depth = 0
    for index in range(at, len(text)):
        if text[index] == "<":
            depth += 1
        elif text[index] == ">":
            depth -= 1
            if depth == 0:
                return index + 1
    return len(text)


def member_names(text, aliases):
    """Names of the data members declared with a std::function type."""
    text = without_comments(text)
    types = [r"std::function\s*<"] + [r"(?:\w+::)*" + re.escape(alias) + r"\b" for alias in sorted(aliases)]
    pattern = re.compile(r"(?:^|(?<=[;{}:]))\s*(?:const\s+|static\s+|mutable\s+)*(" + "|".join(types) + ")", re.M)
    found = []
    for match in pattern.finditer(text):
        end = match.end(1)
        if match.group(1).endswith("<"):
            end = skip_template(text, end - 1)
        # A declarator: a name, then an initialiser or the end of the statement.
        rest = re.match(r"\s*&?\s*(\w+)\s*(?:;|=|\{)", text[end:])
        if rest and rest.group(1) not in ("operator",):
            found.append(rest.group(1))
    return found


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    aliases = function_aliases(root / "src")
    total = 0
    for header in HEADERS:
        path = root / header
        if not path.exists():
            print(f"{header}: missing")
            total += 1
            continue
        for name in member_names(path.read_text(encoding="utf-8"), aliases):
            print(f"{header}: {name}")
            total += 1
    print(f"{total} std::function member(s) in {len(HEADERS)} headers")
    return 1 if total else 0


if __name__ == "__main__":
    sys.exit(main())
