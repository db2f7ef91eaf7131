"""Finds every asset description under tools/ and turns each into a job that makes its files."""
import json
import os
from pathlib import Path

TOOLS = Path(__file__).resolve().parent.parent
ROOT = TOOLS.parent
ASSETS = ROOT / "assets"
PALETTE = ASSETS / "materials" / "palette.json"


class DescriptionError(Exception):
    pass


def load_json(path):
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, json.JSONDecodeError) as error:
        raise DescriptionError(f"{path}: {error}") from None


def description_files(folder):
    return sorted(p for p in (TOOLS / folder).glob("*.json") if not p.name.startswith("_"))


def jobs():
    """[(job id, kind, name, description file)] in a fixed order. Job ids read 'kind:file/name'; icon names are
    unique across files (they share one folder), and so are texture names; sound names within their file (its
    folder)."""
    found = []
    seen = {}
    for kind, folder in (("icon", "icons"), ("sound", "sounds"), ("music", "music"), ("texture", "textures")):
        for path in description_files(folder):
            entries = load_json(path)
            if kind == "music":
                entries = {path.stem: entries}
            for name in entries:
                if name.startswith("_"):
                    continue
                key = (kind, path.stem if kind == "sound" else "", name)
                if key in seen:
                    raise DescriptionError(f"{path}: {kind} '{name}' is also described in {seen[key]}")
                seen[key] = path
                found.append((f"{kind}:{path.stem}/{name}" if kind != "music" else f"music:{name}",
                              kind, name, str(path)))
    return found


_cache = {}


def _renderers():
    if not _cache:
        from . import icons, sfx, music, textures
        palette = load_json(PALETTE)
        parts = load_json(TOOLS / "icons" / "_parts.json") if (TOOLS / "icons" / "_parts.json").exists() else {}
        _cache["icon"] = icons.Renderer(palette, parts)
        _cache["sfx"] = sfx
        _cache["music"] = music
        _cache["texture"] = textures
    return _cache


def run_job(job):
    """Makes one asset: returns (job id, {path relative to assets/: bytes}, error text or None)."""
    job_id, kind, name, path = job
    try:
        renderers = _renderers()
        entries = load_json(path)
        if kind == "icon":
            return job_id, renderers["icon"].render(name, entries[name]), None
        if kind == "texture":
            return job_id, renderers["texture"].render(name, entries[name]), None
        if kind == "sound":
            return job_id, renderers["sfx"].render(name, entries[name], Path(path).stem), None
        return job_id, renderers["music"].render(name, entries), None
    except Exception as error:  # one bad description must not hide the others
        return job_id, {}, f"{path}: {kind} '{name}': {error}"


def default_workers():
    cores = len(os.sched_getaffinity(0)) if hasattr(os, "sched_getaffinity") else (os.cpu_count() or 1)
    return max(1, min(8, cores))
