#!/usr/bin/env python3
"""Checks that the scene writers reproduce the committed scenes and templates byte for byte.

Writes everything into a temporary folder, compares each file with its twin under assets/ and exits 1 on a
difference (a scene edited by hand, or a writer changed without running it)."""
import filecmp
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import scene_data  # noqa: E402
import make_level  # noqa: E402
import make_ui_scenes  # noqa: E402


def main():
    with tempfile.TemporaryDirectory() as out:
        scene_data.OUT = out
        make_level.main()
        make_ui_scenes.main()
        faults = [path for path in scene_data.WRITTEN
                  if not os.path.exists(os.path.join(scene_data.ROOT, path))
                  or not filecmp.cmp(os.path.join(out, path), os.path.join(scene_data.ROOT, path), shallow=False)]
    for path in faults:
        print(f"assets/{path} is not what tools/scenes writes: run the writers and commit the result")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
