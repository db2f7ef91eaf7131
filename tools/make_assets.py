#!/usr/bin/env python3
"""Makes the game's sounds, music, icons and surface pictures from the descriptions in tools/.

  python3 tools/make_assets.py                 # regenerate everything into assets/
  python3 tools/make_assets.py --only gift_    # only jobs whose id contains 'gift_'
  python3 tools/make_assets.py --out /tmp/a    # write somewhere else (the tests do this)
  python3 tools/make_assets.py --sheet s.png   # also draw a contact sheet of the icons to look at
"""
import argparse
import multiprocessing
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from assetgen import catalog  # noqa: E402


def generate(out_dir, only=None, workers=None, reverse=False, exact=False):
    """Runs the jobs whose id contains one of `only` (or equals one, when `exact`); returns
    ({relative path: bytes}, [errors]). The order of work never changes the bytes."""
    selected = [j for j in catalog.jobs()
                if not only or (j[0] in only if exact else any(o in j[0] for o in only))]
    if reverse:
        selected.reverse()
    workers = workers or catalog.default_workers()
    outputs, errors = {}, []
    if workers > 1 and len(selected) > 1:
        # Longest jobs first so that the pool does not wait on one long track at the end.
        weight = {"music": 0, "sound": 1, "icon": 2, "texture": 3}
        ordered = sorted(selected, key=lambda j: weight[j[1]])
        with multiprocessing.get_context("fork").Pool(workers) as pool:
            results = pool.map(catalog.run_job, ordered, chunksize=1)
    else:
        results = [catalog.run_job(j) for j in selected]
    for job_id, files, error in results:
        if error:
            errors.append(error)
        for rel, data in files.items():
            if rel in outputs:
                errors.append(f"{job_id}: {rel} is made by two descriptions")
            outputs[rel] = data
    if out_dir is not None:
        for rel, data in sorted(outputs.items()):
            target = Path(out_dir) / rel
            target.parent.mkdir(parents=True, exist_ok=True)
            if not target.exists() or target.read_bytes() != data:
                target.write_bytes(data)
    return outputs, errors


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", default=str(catalog.ASSETS), help="assets folder to write into")
    parser.add_argument("--only", action="append", help="substring of job ids to make (repeatable)")
    parser.add_argument("--jobs", type=int, default=None, help="worker processes")
    parser.add_argument("--sheet", help="write a contact sheet PNG of the made icons")
    parser.add_argument("--list", action="store_true", help="print the job ids and stop")
    args = parser.parse_args()
    if args.list:
        for job in catalog.jobs():
            print(job[0])
        return 0
    outputs, errors = generate(args.out, args.only, args.jobs)
    if not args.only and not errors:
        from assetgen import manifest
        manifest.write()
    if args.sheet:
        from assetgen import sheet
        sheet.write(args.sheet, {k: v for k, v in outputs.items() if k.startswith("sprites/") and "@64" not in k})
    for error in errors:
        print(error, file=sys.stderr)
    print(f"made {len(outputs)} files into {args.out}" + (f", {len(errors)} errors" if errors else ""))
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
