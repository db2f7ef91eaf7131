"""The machines along the main street: the lives machine and the hot drinks machine, which sell for coins or a
watched video, and the advertising board with a banner pole beside it."""
# The level writer imports this module while it is being read itself: its helpers are looked up when used.
import make_level as level

COIN = "InventoryItem.Coin"
HIGHLIGHT = "templates/effects/Highlight.json"


def _machine(name, kind, position, yaw, body, sign, price, fields, picture):
    """A machine cabinet facing the street; the player uses its front (on the "Interaction" layer) and a lamp on top
    calls attention while the player is near and facing it."""
    scan_id = name[0].lower() + name[1:] + "Scan"
    effect_id = name[0].lower() + name[1:] + "Attention"
    cabinet = level.box("Cabinet", (0, 0.95, 0), (0.9, 1.9, 0.8), body, nav=True)
    cabinet["layer"] = "Interaction"
    component = {"type": kind, "Icon": level.icon(picture), "HintIcon": level.icon(picture),
                 "ItemNameTextID": fields.pop("ItemNameTextID"), "ScanPosition": scan_id,
                 "ActivationSound": fields.pop("ActivationSound"),
                 "HighlightEffect": {"Effect": HIGHLIGHT, "Position": scan_id},
                 "RequiredItemID": COIN, "ItemsRequired": price, "Effect": effect_id, "EffectVisibleRange": 12}
    component.update(fields)
    return level.obj(name, [component, {"type": "AudioSource", "PlayOnAwake": False, "SpatialBlend": 1,
                                  "Group": "Effects"}], [
        cabinet,
        level.box("Window", (0, 1.25, 0.41), (0.7, 0.8, 0.03), "glass", collider=False),
        level.box("Slot", (0.3, 0.6, 0.41), (0.12, 0.3, 0.03), "metal_dark", collider=False),
        level.box("Tray", (0, 0.3, 0.42), (0.6, 0.15, 0.05), "metal_dark", collider=False),
        level.box("Sign", (0, 2.05, 0.1), (0.95, 0.3, 0.6), sign, collider=False),
        level.obj("AttentionLamp", [{"type": "Light", "Type": "Point", "Color": "#FFD27A", "Intensity": 1.5,
                                     "Range": 4}], [
            level.box("Bulb", (0, 0, 0), (0.25, 0.25, 0.25), "lamp", collider=False, mesh="Sphere"),
        ], position=(0, 2.4, 0.1), active=False, id=effect_id),
        level.obj("ScanPoint", position=(0, 1.2, 0.45), id=scan_id),
    ], position=position, rotation=(0, yaw, 0))


def lives_machine():
    return _machine("LivesMachine", "LivesMachineInteractiveObject", (4.45, 0, -11.5), 270, "ornament_red",
                    "neon_pink", 2, {
                        "ItemNameTextID": 1100, "ActivationSound": "sounds/machines/lives_machine_use.wav",
                        "DespawnEffect": {"Effect": "templates/effects/PickupSparks.json"},
                        "DespawnSound": "sounds/machines/lives_machine_despawn.wav",
                        "LifeAddedSound": "sounds/machines/lives_life_added.wav"}, "object_lives_machine")


def boost_machine():
    return _machine("BoostMachine", "BoostMachineInteractiveObject", (4.45, 0, -23.5), 270, "ornament_blue",
                    "neon_gold", 1, {
                        "ItemNameTextID": 1101, "ActivationSound": "sounds/machines/boost_machine_use.wav",
                        "BoosterID": "Booster.BigFizz"}, "object_boost_machine")


def ad_board():
    """A poster on two legs; usable only once the ad service has filled it (on a desktop it never is)."""
    poster = level.box("Poster", (0, 1.6, 0), (1.8, 1.1, 0.08), "neon_gold", nav=True)
    poster["layer"] = "Interaction"
    return level.obj("AdBoard", [
        {"type": "AdBoardInteractiveObject", "Icon": level.icon("object_vending_machine"), "ItemNameTextID": 1102,
         "ScanPosition": "adBoardScan", "HighlightEffect": {"Effect": HIGHLIGHT, "Position": "adBoardScan"}},
        {"type": "AdPlacement"},
        {"type": "AudioSource", "PlayOnAwake": False, "SpatialBlend": 1, "Group": "Effects"},
    ], [
        poster,
        level.box("LegNorth", (0, 0.55, 0.8), (0.08, 1.1, 0.08), "metal_dark", mesh="Cylinder", nav=True),
        level.box("LegSouth", (0, 0.55, -0.8), (0.08, 1.1, 0.08), "metal_dark", mesh="Cylinder", nav=True),
        level.obj("ScanPoint", position=(0, 1.6, 0.1), id="adBoardScan"),
    ], position=(-4.4, 0, -9.5), rotation=(0, 90, 0))


def banner_pole():
    """A lamp-post banner whose advertising placement stays hidden."""
    return level.obj("BannerPole", [{"type": "ADsBanner"}], [
        level.box("Pole", (0, 1.75, 0), (0.12, 3.5, 0.12), "metal_dark", mesh="Cylinder", nav=True),
        level.obj("Placement", [{"type": "AdPlacement"}], [
            level.box("Banner", (0.35, 2.8, 0), (0.6, 0.9, 0.04), "neon_pink", collider=False),
        ]),
    ], position=(-4.5, 0, -22))


def machines():
    return level.obj("Machines", children=[lives_machine(), boost_machine(), ad_board(), banner_pole()])
