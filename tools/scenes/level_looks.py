"""How Merrowby looks on the morning of 24 December beyond what its walls and floors need: the guard robots' and the
bystanders' models, benches and shelves in slats and boards, lit windows, striped awnings, pitched snowy roofs,
garlands of lights over the main street and round the tree, and snow on the walls and heaped along them. Nothing
here collides or changes what anyone can do; it is there to be looked at, and built from the primitives and
materials the level already draws, which the renderer batches, so it adds hardly any draw calls.

Called from make_level; make_level's helpers are looked up when the level is built."""
import math

import make_level as ml

GARLAND_COLOURS = ("string_light_warm", "string_light_red", "string_light_green", "string_light_blue")


def part(name, mesh, position, size, material, rotation=None, children=None):
    """A piece to look at, without a collider: `size` scales the primitive (a capsule is twice its size tall)."""
    return ml.box(name, position, size, material, collider=False, mesh=mesh, rotation=rotation, children=children)


def sides(parts_at):
    """The parts that `parts_at` makes for one side, made for x = -1 and x = +1 and named ...Left and ...Right."""
    out = []
    for side, name in ((-1, "Left"), (1, "Right")):
        for p in parts_at(side):
            p["name"] += name
            out.append(p)
    return out


def robot_parts(body, trim):
    """A guard robot hovering on a thruster: a torso with a glowing chest panel, arms and a belt in its trim
    colour, under a head with one eye behind a dark visor and an antenna. "Body" (0.9 m up) and "Head" are the
    parts its animator bobs and turns; the eye stays the head's child "Eye"."""
    torso = ml.obj("Body", children=[
        part("Torso", "RoundedBox", (0, 0.12, 0), (0.64, 0.56, 0.48), body),
        part("Chest", "Box", (0, 0.17, 0.245), (0.3, 0.14, 0.02), "screen"),
        part("Belt", "Cylinder", (0, -0.19, 0), (0.6, 0.1, 0.48), trim),
        part("Skirt", "Cylinder", (0, -0.32, 0), (0.5, 0.18, 0.4), "metal_dark"),
        part("Thruster", "Cone", (0, -0.56, 0), (0.42, 0.3, 0.36), body, (180, 0, 0)),
        part("Glow", "Sphere", (0, -0.74, 0), (0.22, 0.08, 0.22), "guard_eye_idle"),
    ] + sides(lambda x: [
        part("Shoulder", "Sphere", (0.36 * x, 0.3, 0), (0.2, 0.2, 0.2), trim),
        part("Arm", "Capsule", (0.41 * x, 0.06, 0.02), (0.12, 0.2, 0.12), body, (0, 0, 8 * x)),
        part("Hand", "Sphere", (0.44 * x, -0.19, 0.04), (0.15, 0.15, 0.15), "metal_dark"),
    ]), position=(0, 0.9, 0))
    # The head's parts are in its own units (0.55 wide, 0.45 high, 0.55 deep).
    head = part("Head", "RoundedBox", (0, 1.55, 0), (0.55, 0.45, 0.55), "guard_head", children=[
        part("Visor", "Box", (0, 0.05, 0.46), (0.86, 0.46, 0.12), "toy_black"),
        part("Eye", "Sphere", (0, 0.05, 0.5), (0.35, 0.35, 0.15), "guard_eye_idle"),
        part("Antenna", "Cylinder", (0.26, 0.75, 0), (0.06, 0.6, 0.06), "metal_dark"),
        part("AntennaTip", "Sphere", (0.26, 1.1, 0), (0.16, 0.2, 0.16), "camera_light_on"),
    ] + sides(lambda x: [part("Ear", "Cylinder", (0.52 * x, 0.05, 0), (0.3, 0.12, 0.3), trim, (0, 0, 90))]))
    return [torso, head]


# The scarf and mittens, and the hat, that go with each coat.
BYSTANDER_WOOLLENS = {"bystander_coat_red": ("fabric_green", "bystander_hat"),
                      "bystander_coat_green": ("fabric_red", "fabric_red")}


def bystander_parts(coat):
    """A person of Merrowby out on Christmas Eve: a long coat over boots, mittens, a scarf, a face and a bobble hat.
    "Body" (0.85 m up) and "Head" are the parts its animator moves."""
    scarf, hat = BYSTANDER_WOOLLENS.get(coat, ("fabric_red", "bystander_hat"))
    body = ml.obj("Body", children=[
        part("Coat", "Capsule", (0, 0.04, 0), (0.6, 0.5, 0.44), coat),
        part("Hem", "Cylinder", (0, -0.38, 0), (0.64, 0.22, 0.48), coat),
        part("Scarf", "Cylinder", (0, 0.5, 0), (0.36, 0.1, 0.32), scarf),
        part("ScarfEnd", "Box", (0.1, 0.3, 0.2), (0.1, 0.34, 0.04), scarf),
        part("Buttons", "Box", (0, 0.1, 0.22), (0.04, 0.4, 0.02), "toy_black"),
    ] + sides(lambda x: [
        part("Leg", "Cylinder", (0.11 * x, -0.62, 0), (0.14, 0.42, 0.14), "toy_navy"),
        part("Boot", "RoundedBox", (0.11 * x, -0.8, 0.04), (0.16, 0.1, 0.26), "toy_black"),
        part("Arm", "Capsule", (0.33 * x, 0.14, 0), (0.14, 0.22, 0.14), coat, (0, 0, 10 * x)),
        part("Mitten", "Sphere", (0.37 * x, -0.12, 0.02), (0.13, 0.13, 0.13), scarf),
    ]), position=(0, 0.85, 0))
    # The head's parts are in its own units (0.4 m across).
    head = part("Head", "Sphere", (0, 1.6, 0), (0.4, 0.4, 0.4), "bystander_skin", children=[
        part("Hat", "Cylinder", (0, 0.55, 0), (1.05, 0.5, 1.05), hat),
        part("Brim", "Cylinder", (0, 0.32, 0), (1.12, 0.14, 1.12), "toy_white"),
        part("Bobble", "Sphere", (0, 0.9, 0), (0.38, 0.38, 0.38), "toy_white"),
        part("Nose", "Sphere", (0, -0.02, 0.5), (0.16, 0.14, 0.14), "toy_pink"),
    ] + sides(lambda x: [part("EyeDot", "Sphere", (0.17 * x, 0.1, 0.45), (0.09, 0.09, 0.05), "toy_black")]))
    return [body, head]


def dressed(thing, parts):
    """A solid box of make_level.box drawn by `parts` instead of its own box; its collider is left as it is. Parts
    are (name, mesh, position, size, material) in metres from the box's centre, along the world's axes."""
    thing["components"] = [c for c in thing["components"] if c["type"] != "MeshRenderer"]
    sx, sy, sz = thing["scale"]
    thing.setdefault("children", []).extend(
        part(name, mesh, (p[0] / sx, p[1] / sy, p[2] / sz), (s[0] / sx, s[1] / sy, s[2] / sz), material)
        for name, mesh, p, s, material in parts)
    return thing


def lengthwise(thing):
    """The length and depth of the box `thing` on the ground, and the function that puts an (across, up, along)
    triple in the box's own x, y, z (positions and sizes alike)."""
    sx, _, sz = thing["scale"]
    along_z = sz >= sx

    def order(across, up, along):
        return (across, up, along) if along_z else (along, up, across)
    return (sz, sx) if along_z else (sx, sz), order


def bench(thing, back):
    """A park bench of slats on iron legs filling the box `thing`, its back on the side `back` (-1 or +1) across
    its length."""
    sy = thing["scale"][1]
    (length, depth), at = lengthwise(thing)
    size = at
    seat = sy / 2 - 0.16
    parts = [("Slat%d" % (i + 1), "Box", at((i - 1) * depth * 0.3, seat, 0), size(depth * 0.26, 0.05, length),
              "wood") for i in range(3)]
    parts += [("Back%d" % (i + 1), "Box", at(back * depth * 0.45, seat + 0.18 + 0.16 * i, 0),
               size(0.05, 0.11, length), "wood") for i in range(2)]
    for n, end in ((1, -1), (2, 1)):
        parts += [("Leg%d" % n, "Box", at(0, -0.1, end * length * 0.4), size(depth * 0.9, sy - 0.2, 0.07),
                   "metal_dark"),
                  ("Post%d" % n, "Box", at(back * depth * 0.45, seat + 0.2, end * length * 0.4),
                   size(0.06, 0.5, 0.06), "metal_dark")]
    return dressed(thing, parts)


def shop_dressing(face, out, cz, length):
    """The street side of a shop: a lit window in a frame with its cross bars, striped awnings over the door and
    the window and a wreath on the door. `face` is the x of the front, `out` the way it faces (+1 east, -1 west),
    `cz` the middle of its `length` along z."""
    window_z, window_w, door_z = cz - length * 0.2, length * 0.3, cz + length * 0.25
    x = face + out * 0.04
    parts = [
        part("Frame", "Box", (face + out * 0.02, 1.6, window_z), (0.06, 1.8, window_w + 0.2), "trim_white"),
        part("Glow", "Box", (x, 1.6, window_z), (0.04, 1.6, window_w), "window_warm"),
        part("BarAcross", "Box", (x + out * 0.02, 1.6, window_z), (0.04, 0.06, window_w), "trim_white"),
        part("BarUp", "Box", (x + out * 0.02, 1.6, window_z), (0.04, 1.6, 0.06), "trim_white"),
        part("Sill", "Box", (face + out * 0.1, 0.68, window_z), (0.2, 0.06, window_w + 0.3), "snow"),
        part("Wreath", "Cylinder", (x + out * 0.03, 1.7, door_z), (0.08, 0.55, 0.55), "tree_green", (0, 0, 90)),
        part("Bow", "Sphere", (x + out * 0.07, 1.5, door_z), (0.08, 0.14, 0.2), "fabric_red"),
    ]
    # Striped awnings sloping down and out over the pavement, each stripe with its short hanging valance.
    depth, slope = 1.2, 25
    drop = depth * math.sin(math.radians(slope))
    for name, z0, width in (("AwningWindow", window_z, window_w + 0.4), ("AwningDoor", door_z, 1.8)):
        stripes = 6
        for i in range(stripes):
            z = z0 - width / 2 + width * (i + 0.5) / stripes
            material = "fabric_red" if i % 2 == 0 else "trim_white"
            parts.append(part("%s%d" % (name, i + 1), "Box", (face + out * depth * 0.45, 3.0, z),
                              (depth * 0.92, 0.05, width / stripes), material, (0, 0, out * slope)))
            valance_at = (face + out * depth * 0.9, 3.0 - drop / 2 - 0.12, z)
            parts.append(part("%sValance%d" % (name, i + 1), "Box", valance_at, (0.03, 0.24, width / stripes),
                              material))
    return parts


ROOF_PITCH = 0.55  # rise over half the width: about 29 degrees
GABLE_STEPS = 4    # steps of a gable from the eaves to the ridge


def pitched_roof(x0, x1, z0, z1, top, wall):
    """A snowy ridge roof over a block from x0 to x1 whose flat top is at `top`: a box turned 45 degrees along z
    and flattened to the roof's pitch, its lower half inside the block; stepped gables of the block's `wall` stand
    at its ends, and a chimney with a snow cap on it."""
    width = x1 - x0
    side = width / math.sqrt(2)
    cx = (x0 + x1) / 2
    rise = width / 2 * ROOF_PITCH
    chimney_x = cx + width * 0.22
    chimney_y = top + (0.5 - 0.22) * width * ROOF_PITCH + 0.5
    # Its lower half stays inside the block, ends included.
    ridge = ml.obj("Pitch", children=[part("Ridge", "Box", (0, 0, 0), (side, side, z1 - z0 - 0.02), "snow",
                                           (0, 0, 45))],
                   position=(cx, top, (z0 + z1) / 2), scale=(1, ROOF_PITCH, 1))
    gables = []
    for end, z in (("South", z0 - 0.02), ("North", z1 + 0.02)):
        for i in range(GABLE_STEPS):
            step = width * (1 - (i + 0.5) / GABLE_STEPS)
            gables.append(part("Gable%s%d" % (end, i + 1), "Box", (cx, top + rise * (i + 0.5) / GABLE_STEPS, z),
                               (step, rise / GABLE_STEPS, 0.3), wall))
    return [
        ridge,
        *gables,
        part("Chimney", "Box", (chimney_x, chimney_y, z0 + 1.5), (0.8, 1.6, 0.8), "wall_brick"),
        part("ChimneySnow", "Box", (chimney_x, chimney_y + 0.85, z0 + 1.5), (0.95, 0.12, 0.95), "snow"),
    ]


def door_panels(width, height):
    """Four raised panels on each face of a door leaf hung at its hinge (the leaf runs from x 0 to `width`)."""
    panels = []
    for face in (-1, 1):
        for col in (-1, 1):
            for row, y in ((1, 0.3), (2, 0.7)):
                panels.append(part("Panel%s%d%d" % ("Back" if face < 0 else "Front", col + 2, row), "Box",
                                   (width / 2 + col * width * 0.22, height * y, face * 0.035),
                                   (width * 0.34, height * 0.32, 0.02), "wood"))
    return panels


def lantern():
    """The cap and the base of a street lamp's lantern round its bulb."""
    return [part("Cap", "Cone", (0, 0.36, 0), (0.6, 0.3, 0.6), "metal_dark"),
            part("Collar", "Cylinder", (0, -0.26, 0), (0.3, 0.1, 0.3), "metal_dark")]


def garland(name, z, x0, x1, height, sag, bulbs):
    """A string of coloured lights hung across the street from wall to wall at `z`, sagging in the middle."""
    lights = []
    for i in range(bulbs):
        t = (i + 0.5) / bulbs
        x = x0 + (x1 - x0) * t
        y = height - sag * 4 * t * (1 - t)
        lights.append(part("Bulb%d" % (i + 1), "Sphere", (x, y - 0.1, z), (0.16, 0.2, 0.16),
                           GARLAND_COLOURS[i % len(GARLAND_COLOURS)]))
    # The wire the bulbs hang from, in a few straight spans along the sag.
    spans = 4
    for i in range(spans):
        points = []
        for t in (i / spans, (i + 1) / spans):
            points.append((x0 + (x1 - x0) * t, height - sag * 4 * t * (1 - t)))
        (ax, ay), (bx, by) = points
        lights.append(part("Wire%d" % (i + 1), "Box", ((ax + bx) / 2, (ay + by) / 2, z),
                           (math.hypot(bx - ax, by - ay), 0.025, 0.025), "metal_dark",
                           (0, 0, math.degrees(math.atan2(by - ay, bx - ax)))))
    return ml.obj(name, children=lights)


def snow_heaps(name, heaps):
    """Low drifts of snow against walls and kerbs: (x, z, length along x, length along z)."""
    return ml.obj(name, children=[
        part("Heap%d" % (i + 1), "Sphere", (x, 0.0, z), (sx, 0.5, sz), "snow")
        for i, (x, z, sx, sz) in enumerate(heaps)])


def town_dressing():
    """The garlands over the main street and before the casino, the lights on the square's tree, the buildings'
    lit windows, and snow along the shops and the town wall."""
    garlands = [garland("GarlandStreet%d" % (i + 1), z, -5.0, 5.0, 4.6, 0.9, 14)
                for i, z in enumerate((-24.0, -17.5, -11.0, -5.5))]
    garlands.append(garland("GarlandCasino", 22.4, -9.0, 9.0, 4.3, 0.5, 24))
    heaps = [(-5.3, z, 0.9, 2.2) for z in (-24.5, -19.0, -12.0, -7.0)]
    heaps += [(5.3, z, 0.9, 2.2) for z in (-22.5, -16.5, -11.5, -5.0)]
    heaps += [(x, -39.2, 3.0, 1.2) for x in (-28.0, -15.0, 12.0, 27.0)]
    heaps += [(-34.2, z, 1.2, 4.0) for z in (-30.0, 12.0, 28.0)] + [(34.2, z, 1.2, 4.0) for z in (-26.0, 22.0)]
    heaps += [(x, 34.3, 5.0, 1.2) for x in (-24.0, 18.0)]
    return ml.obj("Dressing", children=garlands + [snow_heaps("SnowHeaps", heaps),
                                                   tree_lights("TreeLights", (0, 0, 10), 5.0), building_windows()])


GIFT_WRAPS = ("gift_wrap_red", "gift_wrap_green", "gift_wrap_blue", "gift_wrap_purple")


def shelf(thing, facing):
    """Open shelving filling the box `thing`: two sides, a back away from `facing` (-1 or +1 across its short
    side), four boards and wrapped boxes standing on them."""
    sy = thing["scale"][1]
    (length, depth), at = lengthwise(thing)
    size = at
    parts = [("Back", "Box", at(-facing * depth * 0.45, 0, 0), size(depth * 0.1, sy, length), "wood_dark")]
    parts += [("Side%d" % (end + 1), "Box", at(0, 0, end * length * 0.48), size(depth, sy, length * 0.04), "wood")
              for end in (-1, 1)]
    goods = 0
    for level in range(4):
        y = -sy / 2 + 0.05 + level * sy / 4
        parts.append(("Board%d" % (level + 1), "Box", at(0, y, 0), size(depth, 0.05, length * 0.94), "wood"))
        if level == 0:
            continue
        for slot in range(3):
            w = 0.22 + 0.08 * ((level + slot) % 3)
            h = min(sy / 4 - 0.15, 0.18 + 0.07 * ((level * 2 + slot) % 3))
            along = (slot - 1) * length * 0.3
            parts.append(("Gift%d" % (goods + 1), "Box", at(facing * depth * 0.05, y + 0.025 + h / 2, along),
                          size(depth * 0.6, h, w), GIFT_WRAPS[goods % len(GIFT_WRAPS)]))
            parts.append(("Ribbon%d" % (goods + 1), "Box", at(facing * depth * 0.05, y + 0.03 + h / 2, along),
                          size(depth * 0.62, h + 0.01, 0.04), "gift_ribbon"))
            goods += 1
    return dressed(thing, parts)


def tree_lights(name, position, height):
    """A spiral of coloured lights wound round a town tree of `height` standing at `position`."""
    x0, y0, z0 = position
    s = height / 4.0
    bulbs = []
    turns, count = 3.0, 30
    for i in range(count):
        t = (i + 0.5) / count
        y = (1.0 + 2.6 * t) * s
        radius = (1.25 - 0.95 * t) * s  # just outside the cones at that height
        a = t * turns * 2 * math.pi
        at = (x0 + radius * math.cos(a), y0 + y, z0 + radius * math.sin(a))
        bulbs.append(part("Bulb%d" % (i + 1), "Sphere", at, (0.14, 0.14, 0.14),
                          GARLAND_COLOURS[i % len(GARLAND_COLOURS)]))
    return ml.obj(name, children=bulbs)


def lit_window(name, x, y, z, width, height, facing_x):
    """A warm lit window in a white frame with a cross bar, on a wall along z (`facing_x` +1 or -1) or, with
    `facing_x` 0, on a wall along x facing south."""
    def placed(offset, w, h, depth):
        if facing_x:
            return (x + facing_x * offset, y, z), (depth, h, w)
        return (x, y, z - offset), (w, h, depth)
    frame_at, frame_size = placed(0.02, width + 0.2, height + 0.2, 0.05)
    glow_at, glow_size = placed(0.04, width, height, 0.04)
    bar_at, bar_size = placed(0.06, width, 0.06, 0.03)
    return ml.obj(name, children=[part("Frame", "Box", frame_at, frame_size, "trim_white"),
                                  part("Glow", "Box", glow_at, glow_size, "window_warm"),
                                  part("Bar", "Box", bar_at, bar_size, "trim_white")])


def building_windows():
    """Upper windows on the store's and the factory's street walls and the casino's front, lit from inside."""
    windows = [lit_window("StoreUpper%d" % (i + 1), -16.85, 4.3, z, 1.4, 1.1, 1)
               for i, z in enumerate((-21.0, -16.0, -8.0, 13.0))]
    windows += [lit_window("FactoryUpper%d" % (i + 1), 16.85, 3.2, z, 1.6, 0.9, -1)
                for i, z in enumerate((-21.0, -9.0, -1.0, 3.0, 14.0))]
    windows += [lit_window("CasinoFront%d" % (i + 1), x, 1.9, 22.85, 2.2, 1.5, 0)
                for i, x in enumerate((-8.0, -4.2, 4.2, 8.0))]
    return ml.obj("BuildingWindows", children=windows)


def capped(thing, material="snow", overhang=1.04, thickness=0.2):
    """A box of make_level.box with a layer of `material` (`thickness` m) lying on its top, a little wider than
    it: snow on a wall, ice on the fountain's basin."""
    sy = thing["scale"][1]
    thing.setdefault("children", []).append(
        part("Cap", thing["components"][0]["Mesh"], (0, 0.5 + thickness / (2 * sy), 0),
             (overhang, thickness / sy, overhang), material))
    return thing
