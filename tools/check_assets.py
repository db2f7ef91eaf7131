#!/usr/bin/env python3
"""Checks the committed content against its descriptions; each command is one CTest test.

  match          regenerate everything into a temporary folder; every file must equal the committed one, and no
                 committed sound, music or icon may lack a description
  deterministic  make a spread of assets twice in fresh processes, in opposite orders and with different worker
                 counts; the bytes must not change
  loudness       every sound and music file is 16-bit PCM, loud enough, below full scale, centred, and loops join
  icons          every icon exists at 128 and 64 px, is RGBA, and its outline stays inside the canvas
  palette        colours are '#rrggbb', materials name existing colours and pictures, values are in range
  manifest       tools/ASSETS.md lists exactly the files the descriptions make
"""
import argparse
import json
import math
import re
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from assetgen import catalog, manifest, png, wavio  # noqa: E402
from make_assets import generate  # noqa: E402

OWNED = ("sounds", "music", "sprites/icons", "sprites/textures")
PEAK_MAX_DB = -0.5
PEAK_MIN_DB = -24.0
RMS_MIN_DB = -45.0
RMS_MAX_DB = -8.0
MAX_DC = 0.01
SEAM_MAX = 0.08
TOTAL_AUDIO_LIMIT = 15 * 1024 * 1024


def committed_files():
    found = {}
    for folder in OWNED:
        base = catalog.ASSETS / folder
        for path in sorted(base.rglob("*")):
            if path.is_file():
                found[path.relative_to(catalog.ASSETS).as_posix()] = path
    return found


def fail(problems, title):
    if problems:
        print(f"{title}: {len(problems)} problem(s)")
        for p in problems[:60]:
            print("  " + p)
        return 1
    print(f"{title}: ok")
    return 0


def check_match():
    problems = []
    with tempfile.TemporaryDirectory() as tmp:
        made, errors = generate(tmp)
        problems += errors
        committed = committed_files()
        for rel in sorted(made):
            fresh = (Path(tmp) / rel).read_bytes()
            if rel not in committed:
                problems.append(f"{rel}: described but not committed (run tools/make_assets.py)")
            elif committed[rel].read_bytes() != fresh:
                problems.append(f"{rel}: committed file differs from its description (run tools/make_assets.py)")
        for rel in sorted(set(committed) - set(made)):
            problems.append(f"{rel}: committed but no description makes it")
    return fail(problems, f"match ({len(made)} files)")


def check_deterministic():
    jobs = catalog.jobs()
    picked = {}
    for index, job in enumerate(jobs):
        # Every kind, and a spread across the files of each kind; of the long music tracks only the shortest.
        if job[1] == "music":
            continue
        if job[1] not in picked or index % 9 == 0:
            picked.setdefault(job[1], []).append(job[0])
    music = [j for j in jobs if j[1] == "music"]
    if music:
        picked["music"] = [min(music, key=lambda j: music_seconds(catalog.load_json(j[3])))[0]]
    only = [j for ids in picked.values() for j in ids]
    runs = []
    with tempfile.TemporaryDirectory() as tmp:
        for n, (workers, reverse) in enumerate(((1, False), (2, True))):
            out = Path(tmp) / str(n)
            code = ("import sys; sys.path.insert(0, sys.argv[1]); from make_assets import generate;"
                    "_, e = generate(sys.argv[2], sys.argv[5:], int(sys.argv[3]), sys.argv[4] == '1', True);"
                    "sys.exit(1 if e else 0)")
            result = subprocess.run([sys.executable, "-c", code, str(catalog.TOOLS), str(out), str(workers),
                                     "1" if reverse else "0", *only],
                                    capture_output=True, text=True)
            if result.returncode != 0:
                return fail([result.stderr.strip() or "generation failed"], "deterministic")
            runs.append({p.relative_to(out).as_posix(): p.read_bytes() for p in out.rglob("*") if p.is_file()})
    problems = []
    if not runs[0]:
        problems.append("nothing was made")
    for rel in sorted(set(runs[0]) | set(runs[1])):
        if runs[0].get(rel) != runs[1].get(rel):
            problems.append(f"{rel}: bytes differ between two runs")
    return fail(problems, f"deterministic ({len(runs[0])} files, {len(only)} jobs)")


def music_seconds(score):
    bars = len([b for b in score.get("chords", "").split("|") if b.strip()])
    return bars * score.get("beats", 4) * 60.0 / score.get("bpm", 120)


def to_db(value):
    return 20.0 * math.log10(value) if value > 0 else -200.0


def is_loop(rel):
    return (rel.startswith("music/") and "intro" not in rel) or "_loop" in rel


def check_loudness():
    problems = []
    total = 0
    for rel, path in committed_files().items():
        if not rel.endswith(".wav"):
            if not rel.startswith("sprites/"):
                problems.append(f"{rel}: unexpected file")
            continue
        total += path.stat().st_size
        try:
            rate, channels = wavio.read_wav(path)
        except Exception as error:  # a broken file is reported, the others still checked
            problems.append(f"{rel}: unreadable ({error})")
            continue
        want = 2 if rel.startswith("music/") else 1
        if len(channels) != want or rate not in (22050, 44100):
            problems.append(f"{rel}: {len(channels)} channel(s) at {rate} Hz, expected {want} at 22050 or 44100")
        samples = [v for c in channels for v in c]
        if not samples:
            problems.append(f"{rel}: empty")
            continue
        seconds = len(channels[0]) / rate
        top = max(abs(v) for v in samples)
        rms = math.sqrt(sum(v * v for v in samples) / len(samples))
        dc = max(abs(sum(c) / len(c)) for c in channels)
        clipped = sum(1 for v in samples if abs(v) >= 0.9999)
        if clipped:
            problems.append(f"{rel}: {clipped} sample(s) at full scale (clipping)")
        if not PEAK_MIN_DB <= to_db(top) <= PEAK_MAX_DB:
            problems.append(f"{rel}: peak {to_db(top):.1f} dBFS outside {PEAK_MIN_DB}..{PEAK_MAX_DB}")
        if not RMS_MIN_DB <= to_db(rms) <= RMS_MAX_DB:
            problems.append(f"{rel}: RMS {to_db(rms):.1f} dBFS outside {RMS_MIN_DB}..{RMS_MAX_DB}")
        if dc > MAX_DC:
            problems.append(f"{rel}: DC offset {dc:.4f}")
        if rel.startswith("music/") and is_loop(rel) and not 15.0 <= seconds <= 45.0:
            problems.append(f"{rel}: music loop of {seconds:.1f} s, expected 15..45 s")
        if rel.startswith("sounds/") and seconds > 12.0:
            problems.append(f"{rel}: {seconds:.1f} s is long for a sound effect")
        if is_loop(rel):
            for c in channels:
                if abs(c[0] - c[-1]) > SEAM_MAX:
                    problems.append(f"{rel}: loop seam jumps by {abs(c[0] - c[-1]):.3f}")
                    break
        elif abs(channels[0][-1]) > 0.01:
            problems.append(f"{rel}: one-shot ends on {channels[0][-1]:.3f}, not silence (click)")
    if total > TOTAL_AUDIO_LIMIT:
        problems.append(f"all audio together is {total / 1048576:.1f} MB, limit {TOTAL_AUDIO_LIMIT / 1048576:.0f} MB")
    return fail(problems, f"loudness ({total / 1048576:.1f} MB of audio)")


def check_icons():
    problems = []
    files = committed_files()
    names = sorted(rel for rel in files if rel.startswith("sprites/icons/") and "@64" not in rel)
    if not names:
        problems.append("no icons")
    for rel in names:
        small = rel[:-4] + "@64.png"
        for path_rel, size in ((rel, 128), (small, 64)):
            if path_rel not in files:
                problems.append(f"{path_rel}: missing")
                continue
            try:
                width, height, rows = png.read_png_rgba(files[path_rel])
            except Exception as error:
                problems.append(f"{path_rel}: unreadable ({error})")
                continue
            if (width, height) != (size, size):
                problems.append(f"{path_rel}: {width}x{height}, expected {size}x{size}")
                continue
            edge = [rows[0][3::4], rows[-1][3::4], bytes(r[3] for r in rows), bytes(r[-1] for r in rows)]
            if any(any(e) for e in edge):
                problems.append(f"{path_rel}: the drawing touches the edge of the canvas")
            if not any(any(r[3::4]) for r in rows):
                problems.append(f"{path_rel}: fully transparent")
    return fail(problems, f"icons ({len(names)} icons)")


def check_palette():
    problems = []
    try:
        data = json.loads(catalog.PALETTE.read_text(encoding="utf-8"))
    except (OSError, json.JSONDecodeError) as error:
        return fail([f"{catalog.PALETTE}: {error}"], "palette")
    colours = data.get("colors", {})
    for name, value in colours.items():
        if not isinstance(value, str) or not re.fullmatch(r"#[0-9a-f]{6}", value):
            problems.append(f"colour {name}: {value!r} is not '#rrggbb' in lower case")
    for name, material in data.get("materials", {}).items():
        for key in material:
            if key not in ("color", "emission", "emission_strength", "alpha", "shininess", "texture", "world_size"):
                problems.append(f"material {name}: unknown field {key!r}")
        if material.get("color") not in colours:
            problems.append(f"material {name}: colour {material.get('color')!r} is not in the palette")
        if "emission" in material and material["emission"] not in colours:
            problems.append(f"material {name}: emission {material['emission']!r} is not in the palette")
        if "texture" in material and not (catalog.ASSETS / material["texture"]).is_file():
            problems.append(f"material {name}: picture {material['texture']!r} does not exist")
        for key, lo, hi in (("emission_strength", 0, 4), ("alpha", 0, 1), ("shininess", 0, 1), ("world_size", 0, 100)):
            if key in material and not lo <= material[key] <= hi:
                problems.append(f"material {name}: {key} {material[key]} outside {lo}..{hi}")
    if "shadow" not in colours or "white" not in colours:
        problems.append("the icon style needs the colours 'white' and 'shadow'")
    return fail(problems, f"palette ({len(colours)} colours, {len(data.get('materials', {}))} materials)")


def check_manifest():
    expected, missing = manifest.text()
    current = manifest.PATH.read_text(encoding="utf-8") if manifest.PATH.exists() else ""
    problems = [f"{m}: no 'about' text" for m in missing]
    if current != expected:
        problems.append(f"{manifest.PATH} is out of date (run tools/make_assets.py)")
    return fail(problems, "manifest")


CHECKS = {"match": check_match, "deterministic": check_deterministic, "loudness": check_loudness,
          "icons": check_icons, "palette": check_palette, "manifest": check_manifest}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("check", choices=sorted(CHECKS) + ["all"])
    args = parser.parse_args()
    names = sorted(CHECKS) if args.check == "all" else [args.check]
    return max(CHECKS[n]() for n in names)


if __name__ == "__main__":
    sys.exit(main())
