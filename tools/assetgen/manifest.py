"""tools/ASSETS.md: every file the descriptions make, with the few words of its 'about' text, so that data records
and scenes can name them."""
from . import catalog

PATH = catalog.TOOLS / "ASSETS.md"

HEADER = """# Generated assets

Made by `tools/make_assets.py` from the descriptions in `tools/`; paths are relative to `assets/`.
Do not edit this list by hand: it is rewritten on every full run, and a test checks that it is current.
Every icon exists twice: `sprites/icons/NAME.png` (128 x 128) and `sprites/icons/NAME@64.png` (64 x 64).
Sounds are 16-bit mono WAV at 22050 Hz, music 16-bit stereo WAV at 22050 Hz. Files whose name ends in
`_loop` (and every music file except the pursuit intro) are made to be played looped. Textures are grey,
seamless 8-bit RGBA pictures that materials multiply by their colour.
"""

TITLES = {"icon": "Icons", "sound": "Sounds", "music": "Music", "texture": "Textures"}


def text():
    """(markdown text, [descriptions without an 'about'])."""
    sections = {}
    missing = []
    for job_id, kind, name, path in catalog.jobs():
        entries = catalog.load_json(path)
        desc = entries if kind == "music" else entries[name]
        stem = path.rsplit("/", 1)[-1][:-5]
        about = desc.get("about", "") if isinstance(desc, dict) else ""
        if not about:
            missing.append(job_id)
        if kind == "icon":
            rel, group = f"sprites/icons/{name}.png`, `sprites/icons/{name}@64.png", f"Icons: {stem}"
        elif kind == "sound":
            rel, group = f"sounds/{stem}/{name}.wav", f"Sounds: {stem}"
        elif kind == "texture":
            rel, group = f"sprites/textures/{name}.png", "Textures"
        else:
            rel, group = f"music/{name}.wav", "Music"
        sections.setdefault(group, []).append(f"- `{rel}`: {about}")
    lines = [HEADER, "## Palette and materials\n",
             "- `materials/palette.json`: the game's colours and the materials templates use (written by hand)", ""]
    for group in sorted(sections, key=lambda g: (["Icons", "Sounds", "Music", "Textures"].index(g.split(":")[0]), g)):
        lines.append(f"## {group}\n")
        lines += sections[group]
        lines.append("")
    return "\n".join(lines), missing


def write():
    content, _ = text()
    if not PATH.exists() or PATH.read_text(encoding="utf-8") != content:
        PATH.write_text(content, encoding="utf-8")
