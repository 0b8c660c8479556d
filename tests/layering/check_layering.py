#!/usr/bin/env python3
"""Checks that every module includes only its own headers and those of the
modules it depends on (its DEPS, and theirs), and that no include reaches
into a folder holding a module above the includer: a folder is one layer,
so a header that lower modules need lives in a module folder of its own.

Usage: check_layering.py <module_layers.txt> <root>...
The layer list is written by the build (one block per module: "module|name",
"headers|a,b", "sources|a,b", "deps|a,b"); the roots are the folders quoted
includes are resolved against (src/ and libs/). Prints one line per
include out of layer and exits 1 when there is any."""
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


def folder_of(module):
    files = module["headers"] + module["sources"]
    return os.path.dirname(os.path.realpath(files[0])) if files else None


class Layers:
    def __init__(self, modules):
        self.closures = {name: closure(modules, name) for name in modules}
        self.folders = {name: folder_of(module) for name, module in modules.items()}

    def modules_above(self, name, folder):
        """The modules of `folder` that depend on `name`."""
        return sorted(other for other, reach in self.closures.items()
                      if other != name and self.folders[other] == folder and name in reach)


def include_problem(layers, name, target_owner, target):
    if target_owner not in layers.closures[name]:
        return f"{name} includes \"{target}\" of {target_owner}, which is not among its DEPS"
    if target_owner == name:
        return None
    above = layers.modules_above(name, layers.folders[target_owner])
    if above:
        return (f"{name} includes \"{target}\" from a folder that also holds {', '.join(above)}, "
                f"which sits above it")
    return None


def undeclared_includes(modules, roots):
    owner = {}
    for name, module in modules.items():
        for header in module["headers"]:
            owner.setdefault(os.path.realpath(header), name)
    layers = Layers(modules)
    found = []
    for name, module in sorted(modules.items()):
        for path in module["headers"] + module["sources"]:
            with open(path, encoding="utf-8", errors="replace") as text:
                for number, line in enumerate(text, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    for root in roots:
                        target = os.path.realpath(os.path.join(root, match.group(1)))
                        if target in owner:
                            problem = include_problem(layers, name, owner[target], match.group(1))
                            if problem:
                                found.append(f"{path}:{number}: {problem}")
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
    print(f"{len(modules)} modules checked, {len(found)} includes out of layer")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
