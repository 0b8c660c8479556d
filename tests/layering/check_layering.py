#!/usr/bin/env python3
"""Checks that every module includes only its own headers and those of the
modules it depends on (its DEPS, and theirs).

Usage: check_layering.py <module_layers.txt> <root>...
The layer list is written by the build (one block per module: "module|name",
"headers|a,b", "sources|a,b", "deps|a,b"); the roots are the folders quoted
includes are resolved against (src/ and libs/). Prints one line per
undeclared include and exits 1 when there is any."""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def read_layers(path):
    modules = {}
    current = None
    with open(path, encoding="utf-8") as layers:
        for line in layers:
            kind, _, value = line.rstrip("\n").partition("|")
            if kind == "module":
                current = modules.setdefault(value, {"headers": [], "sources": [], "deps": []})
            elif current is not None and kind in current:
                current[kind] = [item for item in value.split(",") if item]
    return modules


def closure(modules, name):
    seen, stack = set(), [name]
    while stack:
        for dep in modules.get(stack.pop(), {}).get("deps", []):
            if dep in modules and dep not in seen:
                seen.add(dep)
                stack.append(dep)
    return seen | {name}


def undeclared_includes(modules, roots):
    owner = {}
    for name, module in modules.items():
        for header in module["headers"]:
            owner.setdefault(os.path.realpath(header), name)
    found = []
    for name, module in sorted(modules.items()):
        allowed = closure(modules, name)
        for path in module["headers"] + module["sources"]:
            with open(path, encoding="utf-8", errors="replace") as text:
                for number, line in enumerate(text, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    for root in roots:
                        target = os.path.realpath(os.path.join(root, match.group(1)))
                        if target in owner:
                            if owner[target] not in allowed:
                                found.append(f"{path}:{number}: {name} includes \"{match.group(1)}\" of "
                                             f"{owner[target]}, which is not among its DEPS")
                            break
    return found


def main(argv):
    if len(argv) < 3:
        print(__doc__)
        return 2
    modules = read_layers(argv[1])
    found = undeclared_includes(modules, argv[2:])
    for line in found:
        print(line)
    print(f"{len(modules)} modules checked, {len(found)} undeclared includes")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
