"""A contact sheet of icons on a mid-tone background, for looking at the whole set at once."""
from . import png


def write(path, icon_files, columns=10, cell=136):
    names = sorted(icon_files)
    rows_count = max(1, (len(names) + columns - 1) // columns)
    width, height = columns * cell, rows_count * cell
    pixels = [bytearray(bytes((92, 110, 130, 255)) * width) for _ in range(height)]
    for index, name in enumerate(names):
        w, h, rows = png.decode_png(icon_files[name], name)
        ox, oy = (index % columns) * cell + (cell - w) // 2, (index // columns) * cell + (cell - h) // 2
        for y in range(h):
            line = pixels[oy + y]
            src = rows[y]
            for x in range(w):
                a = src[4 * x + 3] / 255.0
                if a == 0:
                    continue
                p = 4 * (ox + x)
                for c in range(3):
                    line[p + c] = int(src[4 * x + c] * a + line[p + c] * (1 - a) + 0.5)
    with open(path, "wb") as f:
        f.write(png.png_bytes(width, height, [bytes(r) for r in pixels]))
