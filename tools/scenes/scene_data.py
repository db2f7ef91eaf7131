"""What the scene writers share: the assets folder and how a scene or template file is written."""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
# Where the files go: assets/, or another folder when the check compares them with the committed ones.
OUT = ROOT
# Every path written in this run, relative to OUT.
WRITTEN = []


def write(path, data):
    """Writes one scene or template file below OUT (assets/ unless a check says otherwise)."""
    WRITTEN.append(path)
    full = os.path.join(OUT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")
