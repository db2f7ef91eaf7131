"""The level's hiding places and noisy things: wardrobes and lockers by the guards' rounds, a hedge and a dark
corner to crouch in, the movable box, rattly things on counters and tables, things hanging from hooks, loose
crates, a hanging dummy, and the player's shove."""
import make_level


def box(*args, **kwargs):
    return make_level.box(*args, **kwargs)


def obj(*args, **kwargs):
    return make_level.obj(*args, **kwargs)

HIGHLIGHT = "templates/effects/Highlight.json"


def sound(folder, name):
    return "sounds/%s/%s.wav" % (folder, name)


def hiding_object(name, position, yaw, text_id, material, door_sound):
    """A wardrobe-like object 1.2 m wide, 2.2 m high and 0.7 m deep, doors to its local +z. The use button puts the
    view behind its slatted doors; a mark floats over it while the player is near."""
    slats = [box("Slat%d" % i, (0, 0.25 + 0.24 * i, 0.33), (1.1, 0.1, 0.04), material, collider=False)
             for i in range(8)]
    return obj(name, [
        {"type": "HidingInteractiveObject", "ItemNameTextID": text_id, "ScanPosition": name + "Scan",
         "CameraHolder": name + "View", "VerticalLookMax": {"Min": -25, "Max": 25}, "MarkDistance": 8,
         "ActivationSound": sound("doors", door_sound),
         "HighlightEffect": {"Effect": HIGHLIGHT, "Position": name + "Scan"}},
        {"type": "BoxCollider", "Size": [1.2, 2.2, 0.7], "Center": [0, 1.1, 0], "NavStatic": True},
        {"type": "AudioSource", "PlayOnAwake": False, "SpatialBlend": 1, "Group": "Effects"},
    ], [
        obj("Model", children=[
            box("Back", (0, 1.1, -0.32), (1.2, 2.2, 0.06), material, collider=False),
            box("Left", (-0.57, 1.1, 0), (0.06, 2.2, 0.7), material, collider=False),
            box("Right", (0.57, 1.1, 0), (0.06, 2.2, 0.7), material, collider=False),
            box("Top", (0, 2.17, 0), (1.2, 0.06, 0.7), material, collider=False),
            box("Base", (0, 0.08, 0), (1.2, 0.16, 0.7), material, collider=False),
            box("Handle", (0.12, 1.1, 0.37), (0.05, 0.25, 0.04), "trim_gold", collider=False),
        ] + slats),
        obj("View", position=(0, 1.6, 0.25), id=name + "View"),
        obj("ScanPoint", position=(0, 1.3, 0.36), id=name + "Scan"),
        obj("Mark", [{"type": "HidingMark"}, {"type": "Animator", "Controller": "animators/HidingMark.json"}], [
            obj("Model", children=[
                box("Eye", (0, 0, 0), (0.35, 0.35, 0.08), "highlight", collider=False, mesh="Sphere"),
            ]),
        ], position=(0, 2.7, 0.1)),
    ], position=position, rotation=(0, yaw, 0), tag="HidingPlace", layer="Interaction")


def hiding_area(name, position, size, children=()):
    """A volume the player crouches into unseen (the HUD offers the hide button inside it)."""
    return obj(name, [
        {"type": "HidingPlace"},
        {"type": "BoxCollider", "Size": list(size), "Center": [0, size[1] / 2, 0], "IsTrigger": True},
    ], list(children), position=position, tag="HidingPlace")


def hedge(name, position):
    leaves = [box("Leaves%d" % i, (x, 0.75, 0), (1.3, 1.5, 1.2), "tree_green", collider=False, mesh="Sphere")
              for i, x in enumerate((-1.2, 0.0, 1.2))]
    return hiding_area(name, position, (3.6, 1.6, 1.4), leaves)


def dark_corner(name, position):
    crates = [box("CrateLow", (-1.2, 0.4, 0.5), (0.8, 0.8, 0.8), "cardboard", nav=True),
              box("CrateHigh", (-1.2, 1.1, 0.5), (0.6, 0.6, 0.6), "cardboard", nav=True)]
    return hiding_area(name, position, (1.4, 2.0, 1.4), crates)


def hiding_box(name, position, yaw):
    """The movable box: worn, it shuffles along with the player; dropped, it stands where the player left it."""
    return obj(name, [
        {"type": "HidingBox", "CameraHolder": name + "View", "UsingState": name + "Using",
         "PlacedState": name + "Placed", "FOV": 50, "VerticalLookMax": {"Min": -15, "Max": 15},
         "Sound": sound("doors", "box_hide"), "HighlightEffect": {"Effect": HIGHLIGHT}, "EffectRange": 6},
        {"type": "BoxCollider", "Size": [1.1, 1.1, 1.1], "Center": [0, 0.55, 0]},
        {"type": "BoxCollider", "Size": [2.2, 1.6, 2.2], "Center": [0, 0.8, 0], "IsTrigger": True},
        {"type": "Animator", "Controller": "animators/HidingBox.json"},
        {"type": "AudioSource", "PlayOnAwake": False, "SpatialBlend": 1, "Group": "Effects"},
    ], [
        obj("Model", children=[
            obj("Placed", children=[
                box("Box", (0, 0.55, 0), (1.1, 1.1, 1.1), "cardboard", collider=False),
                box("Tape", (0, 1.105, 0), (0.2, 0.02, 1.12), "trim_white", collider=False),
            ], id=name + "Placed"),
            obj("Using", children=[
                box("Box", (0, 0.6, 0), (1.1, 1.2, 1.1), "cardboard", collider=False),
                box("Slit", (0, 0.95, 0.56), (0.5, 0.06, 0.02), "toy_black", collider=False),
            ], active=False, id=name + "Using"),
        ]),
        obj("View", position=(0, 0.95, 0.3), id=name + "View"),
    ], position=position, rotation=(0, yaw, 0), tag="HidingPlace")


def noise_item(name, position, size, material, clips, mesh="Box"):
    """Something loose on a counter or table: walking into it knocks it off with a clatter."""
    return obj(name, [
        {"type": "NoiseMakingItem", "Sounds": {"Clips": [sound("noise", c) for c in clips]},
         "ReactivationDelay": 2, "Force": 1.5},
        {"type": "BoxCollider", "Size": list(size), "Center": [0, size[1] / 2, 0]},
        {"type": "BoxCollider", "Size": [1.8, 1.2, 1.8], "Center": [0, 0.2, 0], "IsTrigger": True},
        {"type": "Rigidbody", "Mass": 0.4},
        {"type": "AudioSource", "PlayOnAwake": False, "SpatialBlend": 1, "Group": "Effects"},
    ], [box("Model", (0, size[1] / 2, 0), size, material, collider=False, mesh=mesh)], position=position)


def hanging_item(name, position, material, clips):
    """Something on a hook at head height: the player's touch sets it falling; it sounds when it lands."""
    return obj(name, [
        {"type": "HangingNoiseMakingItem", "Sounds": {"Clips": [sound("noise", c) for c in clips]},
         "ReactivationDelay": 2, "Force": 0, "GroundHitTest": name + "Foot", "HitTestDistance": 0.2},
        {"type": "BoxCollider", "Size": [0.5, 0.5, 0.2], "Center": [0, 0, 0]},
        {"type": "BoxCollider", "Size": [1.0, 1.2, 1.0], "Center": [0, -0.2, 0], "IsTrigger": True},
        {"type": "Rigidbody", "Mass": 0.5, "IsKinematic": True},
        {"type": "AudioSource", "PlayOnAwake": False, "SpatialBlend": 1, "Group": "Effects"},
    ], [
        box("Wreath", (0, 0, 0), (0.5, 0.5, 0.15), material, collider=False, mesh="Cylinder",
            rotation=(90, 0, 0)),
        box("Bow", (0, 0.25, 0.06), (0.18, 0.12, 0.06), "ornament_red", collider=False),
        obj("Foot", position=(0, -0.25, 0), id=name + "Foot"),
    ], position=position)


def loose_crate(name, position, size=0.8):
    return obj(name, [
        {"type": "BoxCollider", "Size": [size, size, size], "Center": [0, size / 2, 0]},
        {"type": "Rigidbody", "Mass": 4},
    ], [box("Model", (0, size / 2, 0), (size, size, size), "cardboard", collider=False)], position=position)


def hanging_body(name, position):
    """A straw dummy on a rope: it sways, and swings hard when the player walks into it."""
    return obj(name, [
        {"type": "HangingBody", "Param": 1},
        {"type": "Animator", "Controller": "animators/HangingBody.json"},
        {"type": "BoxCollider", "Size": [0.9, 1.6, 0.9], "Center": [0, -1.3, 0], "IsTrigger": True},
    ], [
        box("Rope", (0, -0.25, 0), (0.04, 0.5, 0.04), "tree_trunk", collider=False, mesh="Cylinder"),
        box("Body", (0, -1.2, 0), (0.45, 1.0, 0.3), "fabric_red", collider=False, mesh="Capsule"),
        box("Head", (0, -0.55, 0), (0.3, 0.3, 0.3), "toy_paper", collider=False, mesh="Sphere"),
    ], position=position)


def pusher():
    """The player's shove of loose things, with a small chance per bumping frame that the scrape is heard."""
    return {"type": "PushableItem", "PushForce": 2, "Sound": sound("noise", "box_push"), "AttractEnemyChance": 0.02}


def hiding_and_noise():
    """Everything of this module, for the director to initialize and reset."""
    return obj("HidingAndNoise", children=[
        # By the store guard's round through the toy hall, the factory hall and the casino.
        hiding_object("StoreWardrobe", (-25, 0, 2.5), 0, 6600, "wood_dark", "wardrobe_open"),
        # A tall toy shelf in front of the wardrobe: a chased player slips behind it out of sight.
        box("StoreToyShelf", (-24.2, 1.2, 4.6), (3.4, 2.4, 0.6), "wood", nav=True),
        # In the alley off the main street, round the corner from the fountain guard's view.
        hiding_object("AlleyCupboard", (-9, 0, -14.6), 0, 6602, "wood", "wardrobe_open"),
        box("AlleyBarrel", (-12.8, 0.4, -14.3), (0.7, 0.8, 0.7), "wood_dark", mesh="Cylinder", nav=True),
        hiding_object("FactoryLocker", (27, 0, 15.45), 180, 6601, "metal", "locker_open"),
        hiding_object("CasinoCupboard", (-11.45, 0, 30), 90, 6602, "wood", "wardrobe_open"),
        hedge("SquareHedge", (-14, 0, 18)),  # clear of the square camera's red floor
        # On the loading dock, up its steps: the floor behind the dock has no way back up.
        dark_corner("DepotCorner", (32.3, 1.0, -19.2)),
        hiding_box("WorkshopBox", (-22, 0, -7), 20),
        noise_item("CounterCans", (-26.5, 1.1, 7), (0.3, 0.35, 0.3), "metal", ["tin_cans"], mesh="Cylinder"),
        noise_item("AlleyCans", (-12.8, 0.8, -14.3), (0.3, 0.35, 0.3), "metal", ["tin_cans"], mesh="Cylinder"),
        noise_item("BarBell", (1.5, 1.1, 32.8), (0.25, 0.3, 0.25), "ornament_gold", ["bell_jingle"],
                   mesh="Cylinder"),
        noise_item("DeskDrum", (21.4, 0.8, -6), (0.4, 0.3, 0.4), "fabric_red", ["toy_drum"], mesh="Cylinder"),
        noise_item("ShelfOrnaments", (-17.6, 2.2, 5.5), (0.3, 0.3, 0.3), "ornament_blue",
                   ["ornament_shatter"], mesh="Sphere"),
        hanging_item("HallWreath", (-20, 1.75, 6), "tree_green", ["item_land", "bell_jingle"]),
        hanging_item("FactoryWreath", (20, 1.75, 7), "tree_green", ["item_land"]),
        loose_crate("PlazaCrate", (-6, 0, -28)),
        loose_crate("DepotCrate", (27, 0, -5)),
        hanging_body("StoreroomDummy", (-31, 2.9, -20)),
    ])
