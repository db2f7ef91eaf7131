"""The level's zones and set pieces, east across the plaza and on into the department store: the bystanders a script
sends out when the player sets off east, a sleigh platform gliding along the plaza, a scare by the park, a teleport
booth into the workshop, an alarm in the storeroom behind the crawl duct, the hidden nook on the gallery, and the
game zones that switch the shops' insides on only while the player is in them. The main street stays clear."""
import make_level as level  # its helpers are looked up when called: make_level imports this module


def trigger(name, kind, position, size, fields=None, children=None, rotation=None, extra=None):
    """A volume the player walks into; its box collider is the zone's size."""
    zone = {"type": kind}
    zone.update(fields or {})
    components = [zone, {"type": "BoxCollider", "Size": list(size), "IsTrigger": True}] + (extra or [])
    return level.obj(name, components, children, position=position, rotation=rotation)


def marker(name, position, id):
    return level.obj(name, position=position, id=id)


def step(kind, **fields):
    s = {"Type": kind}
    s.update(fields)
    return s


def bystander_spawn(name, agent, position, yaw, script, id):
    return level.obj(name, [{"type": "NPCSpawnPoint", "AgentID": agent, "ScriptData": {"Data": script}}],
               position=position, rotation=(0, yaw, 0), id=id)


def bystanders():
    """A caretaker who comes across the plaza, stops to look at the player and leaves up the street, and the lifts'
    shopkeeper who steps out onto the plaza, has a look round and goes back to his door."""
    passer_by = [
        step("GoTo", Destination="markPasserbyStop", Duration=12),
        step("RotateTo", Destination="markPasserbyLook", Speed=4),
        step("Idle", Duration=3, Sound="sounds/bystanders/question_1.wav"),
        step("GoTo", Destination="markPasserbyLeave", Duration=15),
        step("Despawn"),
    ]
    shopkeeper = [
        step("Idle", Duration=1.5),
        step("GoTo", Destination="markShopKerb", Speed=0, Duration=10),
        step("RotateTo", Destination="markShopLook", Speed=5),
        step("Idle", Duration=5, Sound="sounds/bystanders/chatter_2.wav"),
        step("GoTo", Destination="markShopDoor", Duration=10),
        step("RotateTo", Destination="markShopLook", Speed=5),
        step("Idle", Duration=-1),
    ]
    return level.obj("Bystanders", children=[
        bystander_spawn("PasserbyStart", "Agent.Caretaker", (15, 0, -30), 250, passer_by, "npcPasserby"),
        bystander_spawn("ShopkeeperStart", "Agent.Shopper", (6.0, 0, -27.2), 180, shopkeeper, "npcShopkeeper"),
        marker("PasserbyStop", (9, 0, -30.5), "markPasserbyStop"),
        marker("PasserbyLook", (4, 0, -34), "markPasserbyLook"),
        marker("PasserbyLeave", (2, 0, -24), "markPasserbyLeave"),
        marker("ShopKerb", (7, 0, -30.5), "markShopKerb"),
        marker("ShopDoor", (6.0, 0, -27.5), "markShopDoor"),
        marker("ShopLook", (5, 0, -34), "markShopLook"),
        trigger("PlazaActivator", "ScriptActivator", (2.5, 1, -34), (10, 2, 1),
                {"MaxActivations": 1, "LookAtDirection": True, "SpawnPoints": ["npcPasserby", "npcShopkeeper"],
                 "ActivationSound": "sounds/bystanders/chatter_1.wav"}, rotation=(0, 90, 0)),
    ])


def platform():
    """A sleigh platform gliding east along the plaza and back; whoever stands on it rides along."""
    return level.obj("SleighPlatform", [
        {"type": "Animator", "Controller": "animators/Platform.json"},
        {"type": "AttachTransformZone"},
        {"type": "BoxCollider", "Size": [2.6, 1.6, 2.6], "Center": [0, 1.0, 0], "IsTrigger": True},
    ], [
        level.obj("Deck", [{"type": "MeshRenderer", "Mesh": "Box", "Material": "materials/wood_dark"},
                     {"type": "BoxCollider", "Size": [1, 1, 1], "NavStatic": False},
                     {"type": "Rigidbody", "IsKinematic": True}], position=(0, 0.1, 0), scale=(3, 0.2, 3)),
        level.box("RailNorth", (0, 0.45, 1.45), (3, 0.5, 0.1), "trim_gold", collider=False),
        level.box("RailSouth", (0, 0.45, -1.45), (3, 0.5, 0.1), "trim_gold", collider=False),
    ], position=(6, 0, -33.5))


def scare():
    """By the park a jack-in-the-box snowman springs up and a tower of gift boxes topples over."""
    jack = level.obj("SnowmanJack", [
        {"type": "Animator", "Controller": "animators/Activate.json"},
        {"type": "AudioSource", "PlayOnAwake": False, "SpatialBlend": 1, "Group": "Effects"},
        {"type": "AnimatedScaryObject", "Duration": {"Min": 3, "Max": 4}, "AudioSource": "scareJack",
         "Sounds": {"ActivationSound": "sounds/scary/evil_laugh.wav"}},
    ], [
        level.box("Box", (0, 0.3, 0), (0.7, 0.6, 0.7), "gift_wrap_purple", nav=True),
        level.obj("Model", children=[
            level.box("Head", (0, 1.0, 0), (0.6, 0.6, 0.6), "toy_white", collider=False, mesh="Sphere"),
            level.box("Nose", (0, 1.0, -0.35), (0.1, 0.1, 0.3), "toy_orange", collider=False, mesh="Cone",
                rotation=(-90, 0, 0)),
        ]),
    ], position=(19.5, 0, -30.5), id="scareJack")
    tower = level.obj("GiftTower", [
        {"type": "BoxCollider", "Size": [0.8, 2.0, 0.8], "Center": [0, 1.0, 0]},
        {"type": "Rigidbody", "IsKinematic": True, "Mass": 8},
        {"type": "AudioSource", "PlayOnAwake": False, "SpatialBlend": 1, "Group": "Effects"},
        {"type": "PhysicalScaryObject", "Duration": {"Min": 2, "Max": 2}, "ForcePower": 30, "AudioSource": "scareTower",
         "Sounds": {"ActivationSound": "sounds/scary/scary_fall.wav"}},
    ], [
        level.box("Low", (0, 0.35, 0), (0.8, 0.7, 0.8), "gift_wrap_red", collider=False),
        level.box("Mid", (0, 1.0, 0), (0.65, 0.6, 0.65), "gift_wrap_green", collider=False),
        level.box("Top", (0, 1.55, 0), (0.5, 0.5, 0.5), "gift_wrap_blue", collider=False),
        level.obj("FallSouth", [{"type": "ForcePoint"}], position=(0, 0.3, -1.5)),
    ], position=(20, 0, -37.5), id="scareTower")
    return level.obj("Scare", children=[
        jack, tower,
        trigger("ScareTrigger", "ScareTrap", (12, 1, -34), (10, 2, 1.5),
                {"Sounds": level.sounds("scary", ["scare_sting"]), "FinishAfterActivation": True,
                 "ActivationDelay": {"Min": 0.2, "Max": 0.5}, "ObjectsToActivation": ["scareJack", "scareTower"]},
                extra=[{"type": "AudioSource", "PlayOnAwake": False, "Group": "Effects"}], rotation=(0, 90, 0)),
    ])


def teleport():
    """A glowing booth at the plaza's east end that puts the player inside the store's workshop."""
    booth = [
        level.box("PostWest", (-1.6, 1.3, 0), (0.2, 2.6, 0.2), "trim_gold", collider=False),
        level.box("PostEast", (1.6, 1.3, 0), (0.2, 2.6, 0.2), "trim_gold", collider=False),
        level.box("Lintel", (0, 2.65, 0), (3.4, 0.2, 0.2), "trim_gold", collider=False),
        level.box("Glow", (0, 1.3, 0), (3.0, 2.5, 0.05), "zone_teleport", collider=False),
    ]
    return level.obj("Teleport", children=[
        level.obj("Booth", children=booth, position=(22.5, 0, -34), rotation=(0, 90, 0)),
        trigger("TeleportBooth", "TeleportZone", (22.5, 1, -34), (3, 2, 0.6),
                {"Destinations": ["tpWorkshop"], "ActivatedSound": "sounds/machines/teleport.wav"},
                rotation=(0, 90, 0)),
        level.obj("WorkshopArrival", [{"type": "TeleportPoint"}], position=(-20.5, 0.05, -8), rotation=(0, 270, 0),
            id="tpWorkshop"),
    ])


def alarm():
    """The storeroom's alarm past the crawl duct, its sensor on the far wall: it wails and calls the guards until one
    switches it off."""
    lamp = lambda material: level.box("Lamp", (0, 0, 0), (0.3, 0.3, 0.3), material, collider=False, mesh="Sphere")
    sensor = level.obj("Sensor", [], [
        level.box("Mount", (-0.1, 0, 0), (0.1, 0.5, 0.5), "metal_dark", collider=False),
        level.obj("Armed", children=[lamp("zone_alarm")], id="alarmArmed"),
        level.obj("Disarmed", children=[lamp("camera_light_off")], active=False, id="alarmDisarmed"),
    ], position=(-32.6, 1.8, -8))
    return level.obj("Alarm", children=[
        sensor,
        trigger("StoreroomAlarm", "AttractiveZone", (-28.5, 1, -8), (3, 2, 3),
                {"CanBeDisabled": True, "IgnoreHidingPlayer": True,
                 "Sounds": level.sounds("alarms", ["alarm_zone_loop", "alarm_zone_siren_loop"]), "Duration": 20,
                 "AIDeactivationDuration": {"Min": 2, "Max": 4}, "SensorActive": "alarmArmed",
                 "SensorPassive": "alarmDisarmed", "AttractInterval": 5},
                extra=[{"type": "AudioSource", "PlayOnAwake": False, "Loop": True, "SpatialBlend": 1,
                        "Group": "Effects"}]),
    ])


def secret_room():
    """The nook behind the gallery's west end, where nobody looks."""
    return trigger("GalleryNook", "SecretRoomTrigger", (-31.5, 4.0, 14.5), (1.8, 2, 2))


def game_zone(name, position, size, children):
    return level.obj(name, [{"type": "GameZone", "Bounds": {"Center": [0, size[1] / 2, 0], "Size": list(size)}}],
               children, position=position)


def garland(name, position, length, along_x, material):
    size = (length, 0.12, 0.12) if along_x else (0.12, 0.12, length)
    return level.box(name, position, size, material, collider=False)


def game_zones():
    """The shops' decorations, lit only while the player is inside."""
    store = [
        garland("GarlandHall", (-25, 5.4, 15.6), 15, True, "string_light_red"),
        garland("GarlandGallery", (-24, 4.2, 11.6), 13, True, "string_light_warm"),
        garland("GarlandStore", (-29, 2.6, -23.6), 7, True, "string_light_green"),
        garland("GarlandWorkshop", (-21, 2.6, -23.6), 7, True, "string_light_blue"),
    ]
    factory = [
        garland("GarlandHall", (25, 4.0, 15.6), 15, True, "string_light_blue"),
        garland("GarlandDepot", (29, 4.0, -23.6), 7, True, "string_light_warm"),
    ]
    return level.obj("GameZones", children=[
        game_zone("StoreInside", (-25, 0, -4), (16, 8, 40), store),
        game_zone("FactoryInside", (25, 0, -4), (16, 6, 40), factory),
    ])


def zones():
    return level.obj("Zones", children=[bystanders(), platform(), scare(), teleport(), alarm(), secret_room(),
                                        game_zones()])
