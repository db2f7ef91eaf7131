#!/usr/bin/env python3
"""Collects the seed corpus of each fuzz target from the game's assets and the test fixtures, and makes the one
seed nobody ships as a file: a tiny TrueType font of our own (the game's fonts come from the system).

Run from anywhere; it refreshes fuzz/corpus/<target>/ with the seeds listed here and leaves the other files there
(regression inputs from fuzzing) alone."""
import shutil
import struct
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
CORPUS = ROOT / "fuzz" / "corpus"

SEEDS = {
    "scene": ["tests/fixtures/scenes/Good.json", "tests/fixtures/scenes/Bad.json",
              "tests/fixtures/scenes/NoSpawnPoints.json", "tests/fixtures/anim/scenes/AnimatedDoor.json",
              "tests/fixtures/ui/scenes/Menu.json"],
    "template": ["tests/fixtures/templates/TestDoor.json", "assets/templates/agents/Player.json",
                 "assets/templates/agents/PatrolRobot.json", "assets/templates/hud/BoostItem.json",
                 "assets/templates/pickups/Coin.json"],
    "settings": ["assets/Settings/Settings_Attributes.json", "assets/Settings/Settings_Boosters.json",
                 "assets/Settings/Settings_Abilitys.json", "tests/fixtures/settings/catalogue/Settings/GameSettings.json",
                 "tests/fixtures/settings/broken/Settings/Settings_Agents.json"],
    "texts": ["assets/Texts/en", "assets/Texts/cs", "tests/fixtures/Texts/en", "tests/fixtures/texts/bom.txt"],
    "input": ["tests/fixtures/input/menu.txt", "tests/fixtures/input/broken.txt", "tools/demo/first_game.input"],
    "wav": ["assets/sounds/ui/slider_tick.wav", "assets/sounds/ui/click.wav", "tests/fixtures/audio/short_data.wav"],
    "ogg": ["tests/fixtures/audio/tone.ogg", "tests/fixtures/audio/tone_stereo.ogg", "tests/fixtures/audio/cut_off.ogg"],
    "png": ["tests/fixtures/render/sprites/Checker.png", "tests/fixtures/render/sprites/Alert.png",
            "tests/fixtures/ui/sprites/frame.png", "assets/sprites/icons/object_lift@64.png"],
    "obj": ["assets/meshes/Star.obj", "tests/fixtures/render/meshes/Broken.obj"],
    "font": ["tests/fixtures/ui/fonts/NotAFont.bin"],
}

# Preference files as the store writes them: sections by type.
PREFS = {
    "typed.json": '{"ints": {"Difficulty": 1}, "floats": {"MusicVolume": 0.5}, "strings": {"Language": "cs"}}\n',
    "empty.json": "{}\n",
}


def table(tag, data):
    return tag, data + b"\0" * (-len(data) % 4)


def checksum(data):
    data += b"\0" * (-len(data) % 4)
    return sum(struct.unpack(">%dI" % (len(data) // 4), data)) & 0xFFFFFFFF


def tiny_font():
    """Two glyphs (an empty .notdef and a square) mapped from 'A' and Cyrillic 'Zhe'."""
    square = struct.pack(">hhhhhHH", 1, 100, 0, 500, 700, 3, 0) + bytes([1, 1, 1, 1]) + \
        struct.pack(">4h", 100, 0, 400, 0) + struct.pack(">4h", 0, 700, 0, -700)
    glyf = square
    loca = struct.pack(">3H", 0, 0, len(square) // 2)
    head = struct.pack(">IIIIHHqqhhhhHHhhh", 0x00010000, 0x00010000, 0, 0x5F0F3CF5, 0x000B, 1000, 0, 0,
                       0, 0, 500, 700, 0, 8, 2, 0, 0)
    hhea = struct.pack(">Ihhh" + "Hhhh" + "hhh" + "4h" + "hH", 0x00010000, 800, -200, 0, 600, 0, 100, 500,
                       1, 0, 0, 0, 0, 0, 0, 0, 2)
    maxp = struct.pack(">IH" + "13H", 0x00010000, 2, 4, 1, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0)
    hmtx = struct.pack(">Hh Hh", 600, 0, 600, 100)
    codes = [0x41, 0x416, 0xFFFF]
    deltas = [(1 - c) & 0xFFFF for c in codes[:2]] + [1]
    seg = len(codes)
    fmt4 = struct.pack(">7H", 4, 16 + 8 * seg, 0, 2 * seg, 4, 1, 2 * seg - 4)
    fmt4 += struct.pack(">%dH" % seg, *codes) + b"\0\0" + struct.pack(">%dH" % seg, *codes)
    fmt4 += struct.pack(">%dH" % seg, *deltas) + struct.pack(">%dH" % seg, *([0] * seg))
    cmap = struct.pack(">HHHHI", 0, 1, 3, 1, 12) + fmt4
    family = "Fuzz Seed".encode("utf-16-be")
    name = struct.pack(">HHH6H", 0, 1, 18, 3, 1, 0x409, 1, len(family), 0) + family
    post = struct.pack(">IIhhI4I", 0x00030000, 0, -100, 50, 0, 0, 0, 0, 0)
    tables = sorted([table(b"cmap", cmap), table(b"glyf", glyf), table(b"head", head), table(b"hhea", hhea),
                     table(b"hmtx", hmtx), table(b"loca", loca), table(b"maxp", maxp), table(b"name", name),
                     table(b"post", post)])
    count = len(tables)
    out = struct.pack(">IHHHH", 0x00010000, count, 128, 3, count * 16 - 128)
    offset = 12 + 16 * count
    body = b""
    for tag, data in tables:
        out += tag + struct.pack(">III", checksum(data), offset + len(body), len(data))
        body += data
    return out + body


def main():
    for target, files in SEEDS.items():
        folder = CORPUS / target
        folder.mkdir(parents=True, exist_ok=True)
        for f in files:
            source = ROOT / f
            origin = "assets" if f.startswith("assets/") else "fixture"
            shutil.copyfile(source, folder / "-".join(["seed", origin, source.parent.name, source.name]))
    (CORPUS / "prefs").mkdir(parents=True, exist_ok=True)
    for name, text in PREFS.items():
        (CORPUS / "prefs" / ("seed-" + name)).write_text(text)
    (CORPUS / "font" / "seed-TinySquare.font").write_bytes(tiny_font())


if __name__ == "__main__":
    main()
