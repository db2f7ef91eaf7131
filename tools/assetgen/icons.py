"""Turns the icon descriptions in tools/icons/*.json into sticker-style PNG icons.

Every icon is drawn on a 100 x 100 design grid, filled with colours of the game palette, then given the shared look:
a white outline around the whole silhouette and a soft drop shadow below it. The large icon is drawn at 128 px and the
small one is the large one reduced to 64 px, so both sizes always show the same drawing.
"""
import math
import re

from . import png, raster

SIZE = 128
SMALL = 64
GRID = 100.0
OUTLINE = 4.0           # design units of white border around the silhouette
SHADOW_OFFSET = 2.5     # design units the shadow drops below the border
SHADOW_ALPHA = 0.3


class IconError(Exception):
    pass


def parse_colour(value, palette, variables):
    if isinstance(value, str) and value.startswith("$"):
        if value[1:] not in variables:
            raise IconError(f"colour variable {value} is not given")
        value = variables[value[1:]]
    if isinstance(value, str) and not value.startswith("#"):
        if value not in palette["colors"]:
            raise IconError(f"colour '{value}' is not in the palette")
        value = palette["colors"][value]
    if not isinstance(value, str) or not re.fullmatch(r"#[0-9a-fA-F]{6}", value):
        raise IconError(f"bad colour {value!r}")
    return tuple(int(value[i:i + 2], 16) / 255.0 for i in (1, 3, 5))


# Affine transforms as (a, b, c, d, e, f): x' = a x + c y + e, y' = b x + d y + f.
IDENTITY = (1.0, 0.0, 0.0, 1.0, 0.0, 0.0)


def compose(m, n):
    """m after n."""
    a, b, c, d, e, f = m
    a2, b2, c2, d2, e2, f2 = n
    return (a * a2 + c * b2, b * a2 + d * b2, a * c2 + c * d2, b * c2 + d * d2,
            a * e2 + c * f2 + e, b * e2 + d * f2 + f)


def group_transform(tf):
    tx, ty = tf.get("t", [0, 0])
    s = tf.get("s", 1)
    sx, sy = (s, s) if not isinstance(s, list) else s
    ox, oy = tf.get("o", [50, 50])
    rad = math.radians(tf.get("r", 0))
    cos, sin = math.cos(rad), math.sin(rad)
    m = (1, 0, 0, 1, -ox, -oy)
    m = compose((sx, 0, 0, sy, 0, 0), m)
    m = compose((cos, sin, -sin, cos, 0, 0), m)
    return compose((1, 0, 0, 1, ox + tx, oy + ty), m)


def apply(m, points):
    a, b, c, d, e, f = m
    return [(a * x + c * y + e, b * x + d * y + f) for x, y in points]


def scale_of(m):
    return math.sqrt(abs(m[0] * m[3] - m[1] * m[2]))


def ellipse_points(cx, cy, rx, ry, rot, steps):
    cos, sin = math.cos(math.radians(rot)), math.sin(math.radians(rot))
    pts = []
    for i in range(steps):
        t = 2 * math.pi * i / steps
        x, y = rx * math.cos(t), ry * math.sin(t)
        pts.append((cx + x * cos - y * sin, cy + x * sin + y * cos))
    return pts


def rounded_rect_points(x, y, w, h, r, rot, steps):
    r = max(0.0, min(r, w / 2, h / 2))
    pts = []
    corners = [(x + w - r, y + r, -90), (x + w - r, y + h - r, 0), (x + r, y + h - r, 90), (x + r, y + r, 180)]
    per_corner = max(2, steps // 4) if r > 0 else 1
    for cx, cy, start in corners:
        for i in range(per_corner + 1 if r > 0 else 1):
            a = math.radians(start + 90.0 * i / max(1, per_corner))
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    if rot:
        ccx, ccy = x + w / 2, y + h / 2
        cos, sin = math.cos(math.radians(rot)), math.sin(math.radians(rot))
        pts = [(ccx + (px - ccx) * cos - (py - ccy) * sin, ccy + (px - ccx) * sin + (py - ccy) * cos)
               for px, py in pts]
    return pts


def arc_points(cx, cy, r, a0, a1, steps):
    count = max(2, int(steps * abs(a1 - a0) / 360.0) + 1)
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / (count - 1))),
             cy + r * math.sin(math.radians(a0 + (a1 - a0) * i / (count - 1)))) for i in range(count)]


PATH_TOKEN = re.compile(r"[MmLlHhVvCcQqZz]|-?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?")


def path_polygons(d):
    """Subset of SVG path data: M L H V C Q Z in absolute and relative form. Curves become 16 segments."""
    tokens = PATH_TOKEN.findall(d)
    polys, current = [], []
    x = y = 0.0
    start = (0.0, 0.0)
    i, command = 0, None
    while i < len(tokens):
        if re.fullmatch(r"[A-Za-z]", tokens[i]):
            command = tokens[i]
            i += 1
            if command in "Zz":
                if current:
                    polys.append(current)
                current = []
                x, y = start
                continue
        if command is None:
            raise IconError(f"path data must start with a command: {d!r}")

        def take(count):
            nonlocal i
            values = [float(v) for v in tokens[i:i + count]]
            if len(values) != count:
                raise IconError(f"path data ends early: {d!r}")
            i += count
            return values
        rel = command.islower()
        ox, oy = (x, y) if rel else (0.0, 0.0)
        kind = command.upper()
        if kind == "M":
            if current:
                polys.append(current)
            px, py = take(2)
            x, y = ox + px, oy + py
            start = (x, y)
            current = [(x, y)]
            command = "l" if rel else "L"
        elif kind == "L":
            px, py = take(2)
            x, y = ox + px, oy + py
            current.append((x, y))
        elif kind == "H":
            (px,) = take(1)
            x = ox + px
            current.append((x, y))
        elif kind == "V":
            (py,) = take(1)
            y = oy + py
            current.append((x, y))
        elif kind in "CQ":
            values = take(6 if kind == "C" else 4)
            ctrl = [(ox + values[k], oy + values[k + 1]) for k in range(0, len(values), 2)]
            p0 = (x, y)
            for step in range(1, 17):
                t = step / 16.0
                u = 1 - t
                if kind == "C":
                    (x1, y1), (x2, y2), (x3, y3) = ctrl
                    px = u ** 3 * p0[0] + 3 * u * u * t * x1 + 3 * u * t * t * x2 + t ** 3 * x3
                    py = u ** 3 * p0[1] + 3 * u * u * t * y1 + 3 * u * t * t * y2 + t ** 3 * y3
                else:
                    (x1, y1), (x2, y2) = ctrl
                    px = u * u * p0[0] + 2 * u * t * x1 + t * t * x2
                    py = u * u * p0[1] + 2 * u * t * y1 + t * t * y2
                current.append((px, py))
            x, y = ctrl[-1]
    if current:
        polys.append(current)
    return [p for p in polys if len(p) >= 2]


class Canvas:
    """Premultiplied RGBA float channels of one icon."""

    def __init__(self, size):
        self.size = size
        self.channels = [[0.0] * (size * size) for _ in range(4)]

    def paint(self, box, colour, opacity):
        x0, y0, rows = box
        size = self.size
        r, g, b = colour
        R, G, B, A = self.channels
        for j, cov in enumerate(rows):
            if opacity != 1.0:
                cov = [c * opacity for c in cov]
            start = (y0 + j) * size + x0
            end = start + len(cov)
            for channel, value in ((R, r), (G, g), (B, b), (A, 1.0)):
                channel[start:end] = [value * c + v * (1.0 - c) for c, v in zip(cov, channel[start:end])]


def clip_box(box, clip):
    """Multiplies a coverage box by another one (the clip shape); outside the clip nothing is left."""
    x0, y0, rows = box
    cx0, cy0, crows = clip
    out = []
    for j, row in enumerate(rows):
        cj = y0 + j - cy0
        if cj < 0 or cj >= len(crows):
            out.append([0.0] * len(row))
            continue
        crow = crows[cj]
        out.append([v * (crow[x0 + i - cx0] if 0 <= x0 + i - cx0 < len(crow) else 0.0) for i, v in enumerate(row)])
    return x0, y0, out


class Renderer:
    def __init__(self, palette, parts):
        self.palette = palette
        self.parts = parts

    def render(self, name, desc):
        outline = desc.get("outline", True)
        px = SIZE / GRID
        canvas = self.draw(name, desc, px, 1.0)
        fit = fit_scale(canvas.channels[3], SIZE, outline)
        if fit < 1.0:
            # The drawing reaches too far for its border and shadow: draw it again a little smaller.
            canvas = self.draw(name, desc, px, fit)
        final = self.finish(canvas, outline)
        return {f"sprites/icons/{name}.png": to_png(final, SIZE),
                f"sprites/icons/{name}@64.png": to_png(downsample(final, SIZE), SMALL)}

    def draw(self, name, desc, px, scale):
        canvas = Canvas(SIZE)
        self.ids = {}
        offset = GRID / 2 * (1.0 - scale) * px
        matrix = (px * scale, 0, 0, px * scale, offset, offset)
        self.draw_shapes(canvas, desc.get("shapes", []), matrix, desc.get("colors", {}), name, 0)
        if not any(canvas.channels[3]):
            raise IconError(f"icon '{name}' draws nothing")
        return canvas

    def draw_shapes(self, canvas, shapes, matrix, variables, name, depth):
        if depth > 8:
            raise IconError(f"icon '{name}': parts nest too deeply")
        for index, shape in enumerate(shapes):
            kind = shape.get("t")
            where = f"icon '{name}', shape {index} ({kind})"
            m = compose(matrix, group_transform(shape["tf"])) if "tf" in shape else matrix
            if kind == "group":
                self.draw_shapes(canvas, shape.get("shapes", []), m, {**variables, **shape.get("colors", {})},
                                 name, depth + 1)
                continue
            if kind == "use":
                part = self.parts.get(shape.get("part"))
                if part is None:
                    raise IconError(f"{where}: unknown part {shape.get('part')!r}")
                merged = {**part.get("defaults", {}), **variables, **shape.get("colors", {})}
                self.draw_shapes(canvas, part["shapes"], m, merged, name, depth + 1)
                continue
            try:
                polys = [apply(m, p) for p in self.local_polygons(shape, scale_of(m))]
            except (KeyError, TypeError, ValueError) as error:
                raise IconError(f"{where}: missing or bad field {error}") from None
            if "fill" in shape:
                box = raster.coverage(polys, SIZE, SIZE, shape.get("evenodd", False))
                if box is not None:
                    if "clip" in shape:
                        if shape["clip"] not in self.ids:
                            raise IconError(f"{where}: clip id {shape['clip']!r} is not drawn before")
                        box = clip_box(box, self.ids[shape["clip"]])
                    if "id" in shape:
                        self.ids[shape["id"]] = box
                    canvas.paint(box, parse_colour(shape["fill"], self.palette, variables), shape.get("alpha", 1.0))
            if "stroke" in shape:
                half = shape.get("sw", 2.0) * scale_of(m) / 2
                steps = raster.segments_for(half)
                pieces = []
                for poly in polys:
                    pieces += raster.stroke_polyline(poly, half, kind not in ("line", "arc"), steps)
                box = raster.coverage(pieces, SIZE, SIZE)
                if box is not None:
                    if "clip" in shape:
                        box = clip_box(box, self.ids[shape["clip"]])
                    canvas.paint(box, parse_colour(shape["stroke"], self.palette, variables), shape.get("alpha", 1.0))
            if "fill" not in shape and "stroke" not in shape:
                raise IconError(f"{where}: needs a fill or a stroke")

    @staticmethod
    def local_polygons(s, scale):
        kind = s["t"]
        if kind == "circle":
            cx, cy = s["c"]
            return [raster.circle_points(cx, cy, s["r"], raster.segments_for(s["r"] * scale))]
        if kind == "ellipse":
            cx, cy = s["c"]
            return [ellipse_points(cx, cy, s["rx"], s["ry"], s.get("rot", 0),
                                   raster.segments_for(max(s["rx"], s["ry"]) * scale))]
        if kind == "rect":
            steps = raster.segments_for(s.get("r", 0) * scale) if s.get("r", 0) else 4
            return [rounded_rect_points(s["x"], s["y"], s["w"], s["h"], s.get("r", 0), s.get("rot", 0), steps)]
        if kind == "poly":
            return [[tuple(p) for p in s["p"]]]
        if kind == "path":
            return path_polygons(s["d"])
        if kind == "ring":
            cx, cy = s["c"]
            steps = raster.segments_for((s["r"] + s["w"] / 2) * scale)
            outer = raster.oriented(raster.circle_points(cx, cy, s["r"] + s["w"] / 2, steps))
            inner = raster.oriented(raster.circle_points(cx, cy, s["r"] - s["w"] / 2, steps), False)
            return [outer, inner]
        if kind == "pie":
            cx, cy = s["c"]
            return [[(cx, cy)] + arc_points(cx, cy, s["r"], s["a0"], s["a1"], raster.segments_for(s["r"] * scale))]
        if kind == "star":
            cx, cy = s["c"]
            n, r1, r2 = s.get("n", 5), s["r"], s["r2"]
            rot = s.get("rot", -90)
            return [[(cx + (r1 if i % 2 == 0 else r2) * math.cos(math.radians(rot + 180.0 * i / n)),
                      cy + (r1 if i % 2 == 0 else r2) * math.sin(math.radians(rot + 180.0 * i / n)))
                     for i in range(2 * n)]]
        if kind in ("line", "arc"):
            if kind == "line":
                pts = [tuple(p) for p in s["p"]]
            else:
                cx, cy = s["c"]
                pts = arc_points(cx, cy, s["r"], s["a0"], s["a1"], raster.segments_for(s["r"] * scale))
            half = s.get("w", 4) / 2
            if "fill" in s:
                return raster.stroke_polyline(pts, half, s.get("closed", False),
                                              raster.segments_for(half * scale))
            return [pts]
        raise ValueError(f"unknown shape kind {kind!r}")

    def finish(self, canvas, outline):
        size = canvas.size
        R, G, B, A = canvas.channels
        if not outline:
            return canvas.channels
        radius = OUTLINE * size / GRID
        border = dilate(A, size, radius)
        shadow = shift_down(border, size, int(round(SHADOW_OFFSET * size / GRID)))
        sr, sg, sb = parse_colour("shadow", self.palette, {})
        # Content over the white border over the shadow, all premultiplied.
        under = [(1.0 - a, o, (1.0 - o) * s * SHADOW_ALPHA) for a, o, s in zip(A, border, shadow)]
        return [[c + u * (o + t * k) for c, (u, o, t) in zip(channel, under)]
                for channel, k in ((R, sr), (G, sg), (B, sb))] + [[a + u * (o + t) for a, (u, o, t) in zip(A, under)]]


def fit_scale(alpha, size, outline):
    """Scale (at most 1) about the centre that keeps the drawing, its border and its shadow inside the canvas."""
    border = (OUTLINE * size / GRID if outline else 0.0) + 2.5
    below = border + (SHADOW_OFFSET * size / GRID if outline else 0.0)
    rows = [y for y in range(size) if any(alpha[y * size:(y + 1) * size])]
    cols = [x for x in range(size) if any(alpha[x::size])]
    centre = size / 2.0
    limits = ((centre - rows[0], centre - border), (rows[-1] + 1 - centre, centre - below),
              (centre - cols[0], centre - border), (cols[-1] + 1 - centre, centre - border))
    # A little to spare: anti-aliased edges move by a pixel when the drawing is made smaller.
    return min([1.0] + [0.97 * room / reach for reach, room in limits if reach > room])


def dilate(alpha, size, radius):
    """Largest coverage within `radius` pixels (a disc): per row offset dy, a horizontal maximum over the disc's
    half-width at that height."""
    reach = int(math.floor(radius))
    filled = [y for y in range(size) if any(alpha[y * size:(y + 1) * size])]
    if not filled:
        return list(alpha)
    rows = [alpha[y * size:(y + 1) * size] for y in range(size)]
    zeros = [0.0] * size
    # wide[w][y]: the maximum over x-w..x+w of row y.
    wide = [rows]
    for w in range(1, reach + 1):
        previous = wide[-1]
        wide.append([list(map(max, p, [0.0] * w + r[:size - w], r[w:] + [0.0] * w)) if any(r) else p
                     for p, r in zip(previous, rows)])
    out = []
    for y in range(size):
        if y < filled[0] - reach or y > filled[-1] + reach:
            out += zeros
            continue
        row = zeros
        for dy in range(-reach, reach + 1):
            sy = y - dy
            if filled[0] <= sy <= filled[-1]:
                w = int(math.floor(math.sqrt(max(0.0, radius * radius - dy * dy))))
                row = list(map(max, row, wide[w][sy]))
        out += row
    return out


def shift_down(values, size, pixels):
    return [0.0] * (pixels * size) + values[:size * size - pixels * size]


def downsample(channels, size):
    half = size // 2
    out = []
    for channel in channels:
        small = []
        for y in range(half):
            top = channel[2 * y * size:(2 * y + 1) * size]
            bottom = channel[(2 * y + 1) * size:(2 * y + 2) * size]
            small.extend((top[2 * x] + top[2 * x + 1] + bottom[2 * x] + bottom[2 * x + 1]) * 0.25 for x in range(half))
        out.append(small)
    return out


def to_png(channels, size):
    R, G, B, A = channels
    rows = []
    for y in range(size):
        start, end = y * size, (y + 1) * size
        row = bytearray(4 * size)
        alphas = A[start:end]
        inverse = [255.0 / a if a > 1.0 / 512 else 0.0 for a in alphas]
        for c, channel in enumerate((R, G, B)):
            # Premultiplied colour never exceeds its alpha, so these stay within 0..255.
            row[c::4] = bytes([int(v * k + 0.5) for v, k in zip(channel[start:end], inverse)])
        row[3::4] = bytes([int(a * 255 + 0.5) if a > 1.0 / 512 else 0 for a in alphas])
        rows.append(bytes(row))
    return png.png_bytes(size, size, rows)
