#!/usr/bin/env python3
"""Checks that the engine's folders include only folders of lower layers (engine/README.md draws them).

Run from the project's root; prints each include that climbs or crosses a layer and exits 1 when there is one."""
import pathlib
import re
import sys

# Lowest first. A folder may include its own files and the folders of the layers below its own.
LAYERS = [
    ["core"],
    ["assets", "data", "prefs", "platform"],
    ["scene"],
    ["physics", "anim", "audio", "input"],
    ["nav", "render"],
    ["ui"],
    ["app"],
]
INCLUDE = re.compile(r'^\s*#\s*include\s+"engine/([a-z]+)/')


def main():
    layer_of = {folder: level for level, folders in enumerate(LAYERS) for folder in folders}
    faults = []
    engine = pathlib.Path("engine")
    for path in sorted(engine.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        folder = path.relative_to(engine).parts[0]
        if folder not in layer_of:
            faults.append(f"{path}: the folder engine/{folder} has no layer")
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match or match.group(1) == folder:
                continue
            target = match.group(1)
            if target not in layer_of:
                faults.append(f"{path}:{number}: includes engine/{target}, which has no layer")
            elif layer_of[target] >= layer_of[folder]:
                faults.append(f"{path}:{number}: engine/{folder} includes engine/{target} of the same or a higher layer")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
