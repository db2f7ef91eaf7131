"""The abilities' world objects: the scan's wave and the decoy with the sparkle it appears and goes with."""

DECOY_SPAWN_EFFECT = "templates/effects/DecoySpawn.json"


def scan_wave():
    """A thin glowing disc of radius 1 round the player's feet; the scan scales it with its radius."""
    from make_level import obj
    return obj("Scan", [{"type": "AbilityObjectScan"}], [
        obj("Wave", [{"type": "MeshRenderer", "Mesh": "Cylinder", "Material": "materials/ability_scan_wave",
                      "CastShadows": False}], position=(0, 0.002, 0), scale=(2, 0.01, 2)),
        obj("Rim", [{"type": "MeshRenderer", "Mesh": "Cylinder", "Material": "materials/ability_scan_rim",
                     "CastShadows": False}], position=(0, 0.004, 0), scale=(2.04, 0.004, 2.04)),
    ])


def decoy():
    """A wind-up snowman on a music box, lit by its own lamp and playing its tune while it stands."""
    from make_level import obj
    part = lambda name, mesh, position, scale, material: obj(name, [{"type": "MeshRenderer", "Mesh": mesh,
                                                                     "Material": "materials/%s" % material}],
                                                             position=position, scale=scale)
    return obj("Decoy", [{"type": "AbilityObjectDecoy", "SpawnEffect": DECOY_SPAWN_EFFECT},
                         {"type": "AudioSource", "Clip": "sounds/abilities/decoy_loop.wav", "Loop": True,
                          "PlayOnAwake": True, "SpatialBlend": 1, "Group": "Effects"}], [
        obj("Model", children=[
            part("Box", "RoundedBox", (0, 0.12, 0), (0.4, 0.24, 0.4), "gift_wrap_red"),
            part("Ribbon", "Box", (0, 0.12, 0), (0.42, 0.25, 0.06), "gift_ribbon"),
            part("Belly", "Sphere", (0, 0.4, 0), (0.32, 0.32, 0.32), "snow"),
            part("Head", "Sphere", (0, 0.64, 0), (0.22, 0.22, 0.22), "snow"),
            part("Nose", "Cone", (0, 0.64, 0.13), (0.04, 0.08, 0.04), "toy_orange"),
            part("Hat", "Cylinder", (0, 0.8, 0), (0.16, 0.14, 0.16), "toy_black"),
            part("Glow", "Sphere", (0, 0.4, 0), (0.9, 0.9, 0.9), "ability_decoy_glow"),
        ]),
        obj("Lamp", [{"type": "Light", "Type": "Point", "Color": "#FFC8F0", "Intensity": 1.4, "Range": 4}],
            position=(0, 1.0, 0)),
    ], layer="Decoy")


def decoy_spawn_effect():
    """Pink and gold sparks bursting round the decoy as it appears and as it goes."""
    from make_level import obj
    return obj("DecoySpawn", [{"type": "GameplayEffect", "Lifetime": 1.0, "PreCacheAmount": 2}], [
        obj("Sparks", [{"type": "ParticleSystem", "Duration": 0.4, "Looping": False, "PlayOnAwake": False,
                        "Lifetime": [0.5, 1.0], "Speed": [1.0, 2.5], "Size": [0.06, 0.14], "Rate": 60,
                        "Shape": "Hemisphere", "Radius": 0.3, "ColorStart": "#F8C3D6",
                        "ColorEnd": [1.0, 0.85, 0.4, 0.0], "Gravity": 0.3, "Additive": True}])])


def templates():
    return {
        "templates/abilities/Scan.json": scan_wave(),
        "templates/abilities/Decoy.json": decoy(),
        DECOY_SPAWN_EFFECT: decoy_spawn_effect(),
    }


def add_to_level(managers, spawns):
    """The decoy's sparkle joins the level's effect pools; a scanner and a music box wait by the plaza's crate, in
    sight of the first spawn, so that a player meets the abilities before the guards (the workshop's and the
    casino's are spares that unlock them again)."""
    from make_level import tool_spawn
    for group in spawns["children"]:
        if group["name"] == "ToolSpawnPoints":
            group["children"] += [
                tool_spawn("ScannerPlazaCrate", (-2.9, 0.05, -30.3), 90, ["InventoryItem.Scanner"], force=True),
                tool_spawn("MusicBoxPlazaCrate", (-2.9, 0.05, -29.6), 90, ["InventoryItem.MusicBox"], force=True),
            ]
    for manager in managers["children"]:
        for component in manager["components"]:
            if component["type"] == "EffectManager":
                component["Effects"].append(DECOY_SPAWN_EFFECT)
