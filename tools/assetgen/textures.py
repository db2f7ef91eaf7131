"""Draws the small seamless surface pictures of the level (bricks, cobbles, planks, snow) from their descriptions in
tools/textures/. They are grey: a material multiplies them by its own colour, so one picture serves the red
bricks of the store and the grey stones of the town wall. Every picture wraps at its edges, because materials lay
it across the world in repeats."""
import math

from . import png

PATTERNS = ("bricks", "cobbles", "planks", "slabs", "stripes", "grain")


def _hash(*values):
    """A repeatable number in [0, 1) for a few integers (no random module: bytes must never change)."""
    h = 2166136261
    for v in values:
        for byte in int(v).to_bytes(4, "little", signed=True):
            h = ((h ^ byte) * 16777619) & 0xFFFFFFFF
    h ^= h >> 15
    h = (h * 2246822519) & 0xFFFFFFFF
    h ^= h >> 13
    return h / 4294967296.0


def _smooth_noise(x, y, cells, seed):
    """Value noise of `cells` lattice cells across the picture, wrapping at its edges; x and y in [0, 1)."""
    fx, fy = x * cells, y * cells
    ix, iy = int(math.floor(fx)), int(math.floor(fy))
    tx, ty = fx - ix, fy - iy
    tx, ty = tx * tx * (3 - 2 * tx), ty * ty * (3 - 2 * ty)

    def at(i, j):
        return _hash(i % cells, j % cells, seed)
    top = at(ix, iy) * (1 - tx) + at(ix + 1, iy) * tx
    bottom = at(ix, iy + 1) * (1 - tx) + at(ix + 1, iy + 1) * tx
    return top * (1 - ty) + bottom * ty


def _grain(x, y, d):
    """Two octaves of soft noise in [0, 1): the unevenness every surface gets."""
    seed = d.get("seed", 1)
    return 0.65 * _smooth_noise(x, y, d.get("noise_cells", 8), seed) + 0.35 * _smooth_noise(x, y, 32, seed + 7)


def _bricks(x, y, d):
    """Courses of bricks in running bond, each brick a little lighter or darker, in mortar joints."""
    rows, per_row = d["rows"], d["per_row"]
    joint = d.get("joint", 0.08)  # of a brick's height
    fy = y * rows
    row = int(fy)
    fx = x * per_row + (0.5 if row % 2 else 0.0)
    col = int(math.floor(fx)) % per_row
    u, v = fx - math.floor(fx), fy - row
    width = rows / per_row  # a brick's width in brick heights
    edge = min(v, 1 - v, min(u, 1 - u) * width)
    if edge < joint / 2:
        return d.get("joint_tone", 0.6)
    tone = 1.0 - d.get("variation", 0.15) * _hash(row, col, d.get("seed", 1))
    # A soft bevel along each brick's rim.
    return tone * (1.0 - 0.12 * max(0.0, 1.0 - (edge - joint / 2) / 0.12))


def _cobbles(x, y, d):
    """Rounded stones on a jittered grid (the nearest two stone centres decide the gaps), domed in the middle."""
    cells, seed = d["cells"], d.get("seed", 1)
    gx, gy = x * cells, y * cells
    cx, cy = int(math.floor(gx)), int(math.floor(gy))
    best = [(9.0, 0, 0), (9.0, 0, 0)]
    for j in (-1, 0, 1):
        for i in (-1, 0, 1):
            kx, ky = cx + i, cy + j
            px = kx + 0.2 + 0.6 * _hash(kx % cells, ky % cells, seed)
            py = ky + 0.2 + 0.6 * _hash(kx % cells, ky % cells, seed + 3)
            dist = math.hypot(gx - px, gy - py)
            if dist < best[0][0]:
                best = [(dist, kx % cells, ky % cells), best[0]]
            elif dist < best[1][0]:
                best[1] = (dist, kx % cells, ky % cells)
    gap = best[1][0] - best[0][0]
    if gap < d.get("gap", 0.1):
        return d.get("gap_tone", 0.55)
    tone = 1.0 - d.get("variation", 0.2) * _hash(best[0][1], best[0][2], seed + 5)
    return tone * (0.86 + 0.14 * min(1.0, gap / 0.45))


def _planks(x, y, d):
    """Boards running across the picture, each with its own tone, a grain along it and a joint somewhere."""
    boards, seed = d["boards"], d.get("seed", 1)
    fy = y * boards
    board = int(fy)
    v = fy - board
    seam = d.get("seam", 0.06)
    joint_at = _hash(board, 0, seed + 9)
    if v < seam or abs(((x - joint_at) % 1.0)) < seam / boards * 0.7:
        return d.get("seam_tone", 0.62)
    tone = 1.0 - d.get("variation", 0.18) * _hash(board, 1, seed)
    streak = _smooth_noise(x * 0.25, (board + v * 0.9) / boards, boards * 4, seed + 11)
    return tone * (0.9 + 0.1 * streak)


def _slabs(x, y, d):
    """Square stone slabs in straight rows, each its own tone, with narrow joints."""
    cells = d["cells"]
    fx, fy = x * cells, y * cells
    col, row = int(fx), int(fy)
    u, v = fx - col, fy - row
    joint = d.get("joint", 0.04)
    if min(u, 1 - u, v, 1 - v) < joint / 2:
        return d.get("joint_tone", 0.7)
    return 1.0 - d.get("variation", 0.12) * _hash(col, row, d.get("seed", 1))


def _stripes(x, y, d):
    """Wallpaper: upright broad and narrow bands, with a row of small diamonds down each broad band."""
    bands = d["bands"]
    fx = x * bands
    band = int(fx)
    u = fx - band
    if abs(u - 0.5) < d.get("line", 0.04):
        return d.get("line_tone", 0.8)
    fy = y * bands * 2
    v = fy - int(fy)
    if abs(u - 0.25) + abs(v - 0.5) * 0.5 < 0.09 or abs(u - 0.75) + abs(v - 0.5) * 0.5 < 0.09:
        return d.get("figure_tone", 0.86)
    return 1.0


def _plain(x, y, d):
    return 1.0


_PATTERN = {"bricks": _bricks, "cobbles": _cobbles, "planks": _planks, "slabs": _slabs, "stripes": _stripes,
            "grain": _plain}


def render(name, d):
    """{"sprites/textures/NAME.png": bytes} for one description: a pattern, its own fields, and "grain" (0..1,
    how uneven the whole picture is) and "floor" (the darkest grey the grain reaches, 0..1)."""
    pattern = d.get("pattern")
    if pattern not in _PATTERN:
        raise ValueError(f"pattern must be one of {', '.join(PATTERNS)}")
    size = d.get("size", 128)
    if size not in (32, 64, 128, 256):
        raise ValueError("size must be 32, 64, 128 or 256 pixels")
    grain = d.get("grain", 0.1)
    low = d.get("floor", 0.5)
    rows = []
    for py in range(size):
        row = bytearray()
        for px in range(size):
            x, y = (px + 0.5) / size, (py + 0.5) / size
            value = _PATTERN[pattern](x, y, d) * (1.0 - grain * _grain(x, y, d))
            g = int(round(255 * min(1.0, max(low, value))))
            row += bytes((g, g, g, 255))
        rows.append(bytes(row))
    return {f"sprites/textures/{name}.png": png.png_bytes(size, size, rows)}
