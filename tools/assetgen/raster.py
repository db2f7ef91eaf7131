"""A small anti-aliased scanline rasteriser for filled polygons.

Coverage is exact across each pixel row span and sampled on SUBROWS lines per pixel vertically, which gives
smooth edges at phone icon sizes for a fraction of the cost of full supersampling.
"""
import math
from itertools import accumulate

SUBROWS = 10


def signed_area(poly):
    area = 0.0
    for i in range(len(poly)):
        x0, y0 = poly[i - 1]
        x1, y1 = poly[i]
        area += x0 * y1 - x1 * y0
    return 0.5 * area


def oriented(poly, positive=True):
    """The polygon with a fixed winding, so that unions of pieces fill correctly under the nonzero rule."""
    return poly if (signed_area(poly) >= 0) == positive else poly[::-1]


def segments_for(radius_px):
    return max(16, min(256, int(2.0 * math.pi * radius_px / 1.2)))


def circle_points(cx, cy, r, steps):
    return [(cx + r * math.cos(2 * math.pi * i / steps), cy + r * math.sin(2 * math.pi * i / steps))
            for i in range(steps)]


def stroke_polyline(points, half_width, closed, steps):
    """Round-capped, round-joined stroke as a union of quads and discs, all with the same winding."""
    pieces = []
    count = len(points)
    if count == 1:
        return [oriented(circle_points(points[0][0], points[0][1], half_width, steps))]
    pairs = [(points[i], points[i + 1]) for i in range(count - 1)]
    if closed:
        pairs.append((points[-1], points[0]))
    for (x0, y0), (x1, y1) in pairs:
        dx, dy = x1 - x0, y1 - y0
        length = math.hypot(dx, dy)
        if length < 1e-9:
            continue
        nx, ny = -dy / length * half_width, dx / length * half_width
        pieces.append(oriented([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)]))
    for x, y in points:
        pieces.append(oriented(circle_points(x, y, half_width, steps)))
    return pieces


def coverage(polygons, width, height, evenodd=False):
    """Rasterises polygons (pixel coordinates, y down) into (x0, y0, rows) where rows are float coverages for the
    bounding box, or None when nothing is inside the canvas."""
    edges = []
    min_x, min_y, max_x, max_y = math.inf, math.inf, -math.inf, -math.inf
    for poly in polygons:
        for i in range(len(poly)):
            xa, ya = poly[i - 1]
            xb, yb = poly[i]
            min_x, max_x = min(min_x, xa), max(max_x, xa)
            min_y, max_y = min(min_y, ya), max(max_y, ya)
            if ya == yb:
                continue
            if ya < yb:
                edges.append((ya, yb, xa, (xb - xa) / (yb - ya), 1))
            else:
                edges.append((yb, ya, xb, (xa - xb) / (ya - yb), -1))
    if not edges:
        return None
    bx0, by0 = max(0, int(math.floor(min_x))), max(0, int(math.floor(min_y)))
    bx1, by1 = min(width, int(math.ceil(max_x)) + 1), min(height, int(math.ceil(max_y)) + 1)
    if bx0 >= bx1 or by0 >= by1:
        return None
    edges.sort()
    span_w = bx1 - bx0
    weight = 1.0 / SUBROWS
    rows = []
    next_edge = 0
    active = []
    for py in range(by0, by1):
        direct = [0.0] * (span_w + 2)
        diff = [0.0] * (span_w + 2)
        for sub in range(SUBROWS):
            yc = py + (sub + 0.5) / SUBROWS
            while next_edge < len(edges) and edges[next_edge][0] <= yc:
                active.append(edges[next_edge])
                next_edge += 1
            active = [e for e in active if e[1] > yc]
            if not active:
                continue
            crossings = sorted((e[2] + (yc - e[0]) * e[3], e[4]) for e in active if e[0] <= yc)
            wind = 0
            start = 0.0
            for x, direction in crossings:
                was_inside = (wind & 1) if evenodd else wind
                wind += direction
                inside = (wind & 1) if evenodd else wind
                if not was_inside and inside:
                    start = x
                elif was_inside and not inside:
                    xa = min(max(start - bx0, 0.0), span_w)
                    xb = min(max(x - bx0, 0.0), span_w)
                    if xb <= xa:
                        continue
                    ia, ib = int(xa), int(xb)
                    if ia == ib:
                        direct[ia] += (xb - xa) * weight
                    else:
                        direct[ia] += (ia + 1 - xa) * weight
                        diff[ia + 1] += weight
                        diff[ib] -= weight
                        direct[ib] += (xb - ib) * weight
        rows.append([min(1.0, d + f) for d, f in zip(direct, accumulate(diff[:span_w]))])
    return bx0, by0, rows
