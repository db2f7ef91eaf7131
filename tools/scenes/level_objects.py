"""The level's rides and special objects (the car ride, the show cannon, the rocket launch, the hanging sack, the
poker table, the VIP lift doors and the hidden saucer) and the money of the wishes: its heaps and its effects.

Called from make_level.level(); make_level's helpers are looked up when the level is built."""
import make_level as ml
from scene_data import write

# Text identifiers of the objects' names and messages.
ROCKET_NAME, CAR_RIDE_NAME, CANNON_NAME, LAUNCH_NAME, SACK_NAME = 6700, 6702, 6703, 6704, 6705
POKER_NAME, VIP_NAME, UFO_NAME = 6706, 6707, 6708
CAR_RIDE_TEXT, CANNON_TEXT, POKER_TEXT, VIP_HINT, SACK_TEXT, UFO_TEXT = 6710, 6711, 6712, 6713, 6714, 6715

MONEY_EFFECTS = ["templates/effects/MoneyCoins.json", "templates/effects/MoneyNotes.json"]


def sound(folder, name):
    return "sounds/%s/%s.wav" % (folder, name)


def effect(name, particles, lifetime=1.2):
    return ml.obj(name, [{"type": "GameplayEffect", "Lifetime": lifetime, "PreCacheAmount": 3}], [
        ml.obj(part, [{"type": "ParticleSystem", "Looping": False, "PlayOnAwake": False, **settings}])
        for part, settings in particles])


def money_effects():
    """Where a wished gift was taken: gold coins spring up, or green notes flutter down."""
    return {
        MONEY_EFFECTS[0]: effect("MoneyCoins", [("Coins", {
            "Duration": 0.25, "Lifetime": [0.5, 0.9], "Speed": [2.0, 3.5], "Size": [0.08, 0.14], "Rate": 60,
            "Shape": "Hemisphere", "Radius": 0.2, "ColorStart": "#FFD24A", "ColorEnd": [1.0, 0.75, 0.2, 0.0],
            "Gravity": 1.0})]),
        MONEY_EFFECTS[1]: effect("MoneyNotes", [("Notes", {
            "Duration": 0.3, "Lifetime": [0.8, 1.2], "Speed": [0.8, 1.6], "Size": [0.12, 0.2], "Rate": 40,
            "Shape": "Hemisphere", "Radius": 0.3, "ColorStart": "#6BCB6B", "ColorEnd": [0.5, 0.85, 0.5, 0.0],
            "Gravity": 0.2})], lifetime=1.4),
    }


def money_templates():
    """A heap of coins, a bundle of notes and a money bag: what a wished gift is worth."""
    coins = [ml.box("Coin%d" % i, (0.03 * (i % 2), 0.02 + 0.04 * i, 0), (0.3, 0.04, 0.3), "toy_gold", collider=False,
                    mesh="Cylinder") for i in range(4)]
    notes = [ml.box("Note%d" % i, (0, 0.02 + 0.03 * i, 0), (0.4, 0.03, 0.2), "fabric_green", collider=False,
                    rotation=(0, 12 * i, 0)) for i in range(3)]
    bag = [ml.box("Bag", (0, 0.25, 0), (0.5, 0.5, 0.5), "cardboard", collider=False, mesh="Sphere"),
           ml.box("Knot", (0, 0.55, 0), (0.15, 0.15, 0.15), "toy_gold", collider=False, mesh="Cone")]
    return {"templates/money/%s.json" % name: ml.obj(name, [{"type": "Money", "PriceType": price}], parts)
            for name, price, parts in (("MoneyCoins", "Low", coins), ("MoneyNotes", "Normal", notes),
                                       ("MoneyBag", "Luxury", bag))}


def rocket_model():
    """The firework rocket on the pad: a red body with fins and a gold tip."""
    part = ml.part
    return [
        part("Cylinder", (0, 0.45, 0), (0.22, 0.7, 0.22), "rocket_body"),
        part("Cone", (0, 0.95, 0), (0.24, 0.3, 0.24), "toy_gold"),
        part("Box", (0.14, 0.16, 0), (0.12, 0.25, 0.03), "rocket_fin"),
        part("Box", (-0.14, 0.16, 0), (0.12, 0.25, 0.03), "rocket_fin"),
        part("Box", (0, 0.16, 0.14), (0.03, 0.25, 0.12), "rocket_fin"),
        part("Box", (0, 0.16, -0.14), (0.03, 0.25, 0.12), "rocket_fin"),
        part("Cone", (0, 0.04, 0), (0.14, 0.12, 0.14), "rocket_flame", (180, 0, 0)),
    ]


def highlight(point):
    return {"Effect": "templates/effects/Highlight.json", "Position": point}


def audio():
    return {"type": "AudioSource", "PlayOnAwake": False, "SpatialBlend": 1, "Group": "Effects"}


def scan_point(point, position):
    return ml.obj("ScanPoint", position=position, id=point)


def use_volume(size, center):
    """A trigger volume up to eye height, so the player finds a low object by looking at it."""
    return ml.obj("UseVolume", [{"type": "BoxCollider", "Size": list(size), "Center": list(center), "IsTrigger": True}],
                  layer="Interaction")


def model(parts, lamp):
    """The "Model" child the machine animator shakes, with the "Lamp" it lights while running."""
    return ml.obj("Model", children=parts + [ml.box("Lamp", lamp, (0.2, 0.2, 0.2), "lamp", collider=False,
                                                    mesh="Sphere")])


def car_ride(name, position, yaw):
    """A kiddie car on the square: a ticket starts it, a second use seats the player (the camera rides in the seat,
    looking round but not walking), a third lets the player out; after its time it stops and puts the player out."""
    seat = ml.obj("Seat", position=(0, 1.15, -0.1), id="carSeat")
    return ml.obj(name, [
        {"type": "CarRideInteractiveObject", "Icon": ml.icon("object_car_ride"), "HintIcon": ml.icon("object_car_ride"),
         "ItemNameTextID": CAR_RIDE_NAME, "ActivationTextTextID": CAR_RIDE_TEXT,
         "ActivationItemID": "InventoryItem.Ticket", "ScanPosition": "carScan", "Duration": 20,
         "IsTriggerActivation": True,
         "ActivationSound": sound("machines", "car_ride_get_in"), "RunningSound": sound("machines", "car_ride_loop"),
         "CameraHolder": "carSeat", "FOV": 70, "VerticalLookMax": {"Min": -30, "Max": 25},
         "HighlightEffect": highlight("carScan")},
        {"type": "Animator", "Controller": "animators/Interaction.json"},
        audio(),
        {"type": "BoxCollider", "Size": [1.3, 1.0, 2.1], "Center": [0, 0.5, 0], "NavStatic": True},
    ], [
        model([
            ml.box("Body", (0, 0.45, 0), (1.2, 0.6, 2.0), "car_ride_body", collider=False, mesh="RoundedBox"),
            ml.box("Bonnet", (0, 0.8, 0.6), (1.1, 0.2, 0.7), "car_ride_body", collider=False, mesh="RoundedBox"),
            ml.box("SeatBack", (0, 0.95, -0.6), (1.0, 0.5, 0.15), "fabric_red", collider=False),
            ml.box("Wheel", (0, 0.95, 0.2), (0.4, 0.05, 0.4), "toy_black", collider=False, mesh="Cylinder",
                   rotation=(60, 0, 0)),
        ] + [ml.box("Tyre%d" % i, (x, 0.2, z), (0.15, 0.4, 0.4), "toy_black", collider=False, mesh="Cylinder",
                    rotation=(0, 0, 90)) for i, (x, z) in enumerate(((-0.62, 0.65), (0.62, 0.65), (-0.62, -0.65),
                                                                     (0.62, -0.65)))],
              (0, 1.0, 0.95)),
        seat,
        use_volume((1.3, 2.0, 2.1), (0, 1.0, 0)),
        scan_point("carScan", (0, 0.9, 0)),
    ], position=position, rotation=(0, yaw, 0))


def cannon(name, position, yaw):
    """A show cannon lying in the plaza's west corner: fired, it lets the one who fired it walk through its wide
    barrel until a few steps past it."""
    return ml.obj(name, [
        {"type": "CannonInteractiveObject", "Icon": ml.icon("object_cannon"), "HintIcon": ml.icon("object_cannon"),
         "ItemNameTextID": CANNON_NAME, "ActivationTextTextID": CANNON_TEXT, "ScanPosition": "cannonScan",
         "Duration": 1.5, "AttractEnemyChance": 1, "ActivationSound": sound("machines", "cannon_fire"),
         "ActivationEffect": {"Effect": "templates/effects/PickupSparks.json", "Position": "muzzle"},
         "HighlightEffect": highlight("cannonScan")},
        {"type": "Animator", "Controller": "animators/Interaction.json"},
        audio(),
        {"type": "BoxCollider", "Size": [1.6, 1.8, 3.6], "Center": [0, 0.9, 0], "NavStatic": True},
    ], [
        model([
            ml.box("Barrel", (0, 1.0, 0), (1.5, 3.6, 1.5), "cannon_body", collider=False, mesh="Cylinder",
                   rotation=(90, 0, 0)),
            ml.box("Mouth", (0, 1.0, 1.8), (1.2, 0.05, 1.2), "toy_black", collider=False, mesh="Cylinder",
                   rotation=(90, 0, 0)),
            ml.box("WheelWest", (-0.8, 0.5, -0.6), (1.0, 0.15, 1.0), "wood_dark", collider=False, mesh="Cylinder",
                   rotation=(0, 0, 90)),
            ml.box("WheelEast", (0.8, 0.5, -0.6), (1.0, 0.15, 1.0), "wood_dark", collider=False, mesh="Cylinder",
                   rotation=(0, 0, 90)),
        ], (0, 1.85, -1.6)),
        ml.obj("Muzzle", position=(0, 1.0, 2.0), id="muzzle"),
        scan_point("cannonScan", (0, 1.2, -1.8)),
    ], position=position, rotation=(0, yaw, 0))


def rocket_launch(name, position):
    """The rocket pad in the snow north of the factory: the rocket stands on it and cannot be taken by hand; its
    control console counts down, launches it, and after its flight the rocket comes down to the player."""
    pad = ml.box("Pad", (0, 0.05, 0), (2.2, 0.1, 2.2), "metal_dark", collider=False, mesh="Cylinder")
    rocket = ml.tool_spawn("RocketPad", (0, 0.1, 0), 0, ["InventoryItem.Rocket"], force=True)
    console = ml.obj("Console", [
        {"type": "RocketLaunchControl", "Icon": ml.icon("object_rocket_launch"),
         "HintIcon": ml.icon("object_rocket_launch"), "ItemNameTextID": LAUNCH_NAME,
         "BlockingItem": "InventoryItem.Rocket", "FinishAfterActivation": True, "ScanPosition": "launchScan",
         "IsTriggerActivation": True,
         "Duration": 6, "ActivationSound": sound("machines", "button_press"),
         "CountdownSounds": ml.sounds("machines", ["rocket_countdown_%d" % i for i in range(1, 6)]),
         "LaunchVoice": sound("machines", "rocket_launch_voice"), "Explosion": sound("machines", "rocket_explosion"),
         "HighlightEffect": highlight("launchScan")},
        {"type": "Animator", "Controller": "animators/Interaction.json"},
        audio(),
        {"type": "BoxCollider", "Size": [0.8, 1.1, 0.6], "Center": [0, 0.55, 0], "NavStatic": True},
    ], [
        model([
            ml.box("Body", (0, 0.5, 0), (0.8, 1.0, 0.6), "metal", collider=False),
            ml.box("Top", (0, 1.05, 0.05), (0.8, 0.1, 0.5), "metal_dark", collider=False, rotation=(-20, 0, 0)),
            ml.box("Button", (0, 1.12, 0.1), (0.16, 0.06, 0.16), "fabric_red", collider=False, mesh="Cylinder"),
        ], (0.25, 1.15, 0.0)),
        use_volume((0.8, 2.0, 0.6), (0, 1.0, 0)),
        scan_point("launchScan", (0, 1.05, 0.1)),
    ], position=(-2.5, 0, -1.5), rotation=(0, 45, 0))
    return ml.obj(name, children=[pad, rocket, console], position=position)


def hanging_sack(name, position):
    """A sack of gifts hanging from a beam in the factory hall: a use unhooks it and it drops to the floor."""
    height = 2.1  # m, the hook: the sack hangs at eye height
    rope = ml.box("Rope", (0, (height + 4.5) / 2, 0), (0.04, 4.5 - height, 0.04), "wood", collider=False,
                  mesh="Cylinder")
    sack = ml.obj("Sack", [
        {"type": "HangingInteractiveObject", "Icon": ml.icon("gift_wrapped"), "HintIcon": ml.icon("gift_wrapped"),
         "ItemNameTextID": SACK_NAME, "ActivationTextTextID": SACK_TEXT, "FinishAfterActivation": True,
         "ActivationSound": sound("pickups", "item_drop"), "AttractEnemyChance": 0.5},
        {"type": "BoxCollider", "Size": [0.7, 0.8, 0.7], "Center": [0, -0.4, 0]},
        {"type": "Rigidbody", "Mass": 8, "IsKinematic": True, "UseGravity": False},
        audio(),
    ], [
        ml.box("Bag", (0, -0.4, 0), (0.7, 0.8, 0.7), "gift_wrap_red", collider=False, mesh="Sphere"),
        ml.box("Tie", (0, -0.02, 0), (0.2, 0.12, 0.2), "gift_ribbon", collider=False, mesh="Cylinder"),
    ], position=(0, height, 0))
    return ml.obj(name, children=[rope, sack], position=position)


def poker_table(name, position):
    """A card table in the casino: a hand played at it wins a coin for the machines."""
    return ml.obj(name, [
        {"type": "PokerTableInteractiveObject", "Icon": ml.icon("object_poker_table"),
         "HintIcon": ml.icon("object_poker_table"), "ItemNameTextID": POKER_NAME, "ActivationTextTextID": POKER_TEXT,
         "FinishAfterActivation": True, "ScanPosition": "pokerScan", "RewardItemID": "InventoryItem.Coin",
         "IsTriggerActivation": True,
         "Effect": "templates/effects/MoneyCoins.json", "EffectPosition": "pokerScan",
         "ActivationSound": sound("machines", "poker_win"), "HighlightEffect": highlight("pokerScan")},
        audio(),
        {"type": "BoxCollider", "Size": [1.6, 0.85, 1.6], "Center": [0, 0.42, 0], "NavStatic": True},
    ], [
        ml.box("Top", (0, 0.8, 0), (1.6, 0.08, 1.6), "casino_felt", collider=False, mesh="Cylinder"),
        ml.box("Rim", (0, 0.78, 0), (1.7, 0.06, 1.7), "wood_dark", collider=False, mesh="Cylinder"),
        ml.box("Leg", (0, 0.4, 0), (0.3, 0.8, 0.3), "wood_dark", collider=False, mesh="Cylinder"),
        ml.box("Chips", (0.3, 0.88, 0.2), (0.15, 0.1, 0.15), "fabric_red", collider=False, mesh="Cylinder"),
        ml.box("Cards", (-0.2, 0.85, -0.1), (0.25, 0.01, 0.35), "toy_white", collider=False),
        use_volume((1.6, 2.0, 1.6), (0, 1.0, 0)),
        scan_point("pokerScan", (0, 0.9, 0)),
    ], position=position)


def vip_doors(name, position, yaw):
    """The VIP lift's doors on the lift building's street side: with the gold key they slide open on the shaft;
    without it the doorman's window opens, he shakes his head and shuts it again."""
    leaves = [ml.box("Door" + side, (x, 1.15, 0.05), (0.9, 2.3, 0.08), "lift_cabin", collider=False)
              for side, x in (("Left", -0.45), ("Right", 0.45))]
    return ml.obj(name, [
        {"type": "VIPShaftDoorsInteractiObject", "Icon": ml.icon("object_lift"), "HintIcon": ml.icon("object_lift"),
         "ItemNameTextID": VIP_NAME, "ActivationHintTextID": VIP_HINT, "ActivationItemID": "InventoryItem.KeyGold",
         "FinishAfterActivation": True, "ScanPosition": "vipScan",
         "OpenSound": sound("doors", "vip_door_open"), "WindowOpenSound": sound("doors", "vip_window_open"),
         "WindowClosedSound": sound("doors", "vip_window_close"), "HighlightEffect": highlight("vipScan")},
        {"type": "Animator", "Controller": "animators/VIPShaftDoors.json"},
        audio(),
        {"type": "BoxCollider", "Size": [2.0, 2.5, 0.2], "Center": [0, 1.25, 0.05], "NavStatic": True},
    ], leaves + [
        ml.box("Shaft", (0, 1.15, -0.02), (1.8, 2.3, 0.04), "toy_black", collider=False),
        # The window: a dark opening on the doors with the doorman's face in it, behind a sliding shutter.
        ml.box("WindowHole", (0, 1.75, 0.095), (0.36, 0.26, 0.01), "toy_black", collider=False),
        ml.box("Doorman", (0, 1.75, 0.1), (0.2, 0.2, 0.06), "bystander_skin", collider=False, mesh="Sphere"),
        ml.box("Shutter", (0, 1.75, 0.16), (0.4, 0.3, 0.03), "trim_gold", collider=False),
        ml.box("Frame", (0, 2.45, 0.08), (2.1, 0.2, 0.15), "trim_gold", collider=False),
        ml.box("Sign", (0, 2.75, 0.08), (1.0, 0.35, 0.05), "neon_gold", collider=False),
        scan_point("vipScan", (0, 1.3, 0.1)),
    ], position=position, rotation=(0, yaw, 0))


def ufo(name, position):
    """A little flying saucer hidden behind the department store: whoever finds it and knocks on it has found one of
    Merrowby's secrets."""
    return ml.obj(name, [
        {"type": "InteractiveObject", "Icon": ml.icon("object_ufo"), "HintIcon": ml.icon("object_ufo"),
         "ItemNameTextID": UFO_NAME, "ActivationTextTextID": UFO_TEXT, "FinishAfterActivation": True,
         "ScanPosition": "ufoScan", "IsTriggerActivation": True, "ActivationSound": sound("machines", "teleport")},
        {"type": "UFOObject", "Sound": sound("machines", "ufo_discovered"), "Delay": 1.0},
        audio(),
        {"type": "BoxCollider", "Size": [2.4, 1.0, 2.4], "Center": [0, 0.6, 0], "NavStatic": True},
    ], [
        ml.box("Saucer", (0, 0.55, 0), (2.4, 0.35, 2.4), "ufo_body", collider=False, mesh="Sphere"),
        ml.box("Dome", (0, 0.85, 0), (1.0, 0.6, 1.0), "glass", collider=False, mesh="Sphere"),
        ml.box("Pilot", (0, 0.85, 0), (0.35, 0.35, 0.35), "toy_green", collider=False, mesh="Sphere"),
    ] + [ml.box("Light%d" % i, (x, 0.5, z), (0.15, 0.15, 0.15), "ufo_light", collider=False, mesh="Sphere")
         for i, (x, z) in enumerate(((1.15, 0), (-1.15, 0), (0, 1.15), (0, -1.15)))] + [
        ml.box("Leg%d" % i, (x, 0.2, z), (0.08, 0.4, 0.08), "metal", collider=False, mesh="Cylinder")
        for i, (x, z) in enumerate(((0.7, 0.7), (-0.7, 0.7), (0.7, -0.7), (-0.7, -0.7)))] + [
        use_volume((2.4, 2.0, 2.4), (0, 1.0, 0)),
        scan_point("ufoScan", (0, 0.8, 0)),
    ], position=position, rotation=(0, 20, 0))


def special_objects():
    return ml.obj("SpecialObjects", children=[
        car_ride("CarRide", (-11, 0, 6), 90),
        cannon("Cannon", (-17, 0, -34), 90),
        rocket_launch("RocketLaunch", (27, 0, 28)),
        hanging_sack("HangingSack", (24, 0, 9)),
        poker_table("PokerTable", (3, 0, 26.5)),
        vip_doors("VIPShaftDoors", (4.9, 0, -24.6), 270),
        ufo("UFO", (-29, 0, 27)),
    ])


def _child(o, name):
    return next(c for c in o["children"] if c["name"] == name)


def furnish(director, pickup_models):
    """Puts the special objects under the director, gives the money manager its heaps and effects (the effect
    manager pools them), adds the rocket's model to the pickups' and writes the money templates and effects."""
    director["children"].append(special_objects())
    managers = _child(director, "Managers")
    money = _child(managers, "MoneyManager")["components"][0]
    money["Templates"] = sorted(money_templates())
    money["EffectTemplates"] = [{"Price": "Low", "Effect": MONEY_EFFECTS[0]},
                                {"Price": "High", "Effect": MONEY_EFFECTS[1]}]
    _child(managers, "EffectManager")["components"][0]["Effects"].extend(MONEY_EFFECTS)
    pickup_models["Rocket"] = rocket_model()
    for path, data in {**money_templates(), **money_effects()}.items():
        write(path, data)
