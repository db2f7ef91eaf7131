#!/usr/bin/env python3
"""Checks that every C++ file of the project is formatted as .clang-format says (clang-format's path is the
argument). Prints the files that drift and exits 1 when there is one; `clang-format -i FILE` mends them."""
import subprocess
import sys

FOLDERS = ["apps", "bench", "engine", "fuzz", "game", "tests"]


def main():
    clang_format = sys.argv[1] if len(sys.argv) > 1 else "clang-format"
    files = subprocess.run(["git", "ls-files", "--cached", "--others", "--exclude-standard", "--", *FOLDERS],
                           check=True, capture_output=True, text=True).stdout.split()
    files = [f for f in files if f.endswith((".h", ".cpp"))]
    result = subprocess.run([clang_format, "--dry-run", "-Werror", *files], capture_output=True, text=True)
    drifting = sorted({line.split(":")[0] for line in result.stderr.splitlines() if ": error:" in line})
    for path in drifting:
        print(f"{path} is not formatted: clang-format -i {path}")
    return 1 if result.returncode != 0 else 0


if __name__ == "__main__":
    sys.exit(main())
