#!/usr/bin/env python3
"""Writes the level "Merrowby" and the agents' templates from the layout below.

The files it writes are committed and are what the game loads; change the layout here and run it again:
    python3 tools/scenes/make_level.py
"""
import json
import os

from scene_data import ROOT, write


def obj(name, components=None, children=None, position=None, rotation=None, scale=None, active=True, tag=None,
        layer=None, id=None):
    o = {"name": name}
    if id:
        o["id"] = id
    if not active:
        o["active"] = False
    if tag:
        o["tag"] = tag
    if layer:
        o["layer"] = layer
    if position:
        o["position"] = list(position)
    if rotation:
        o["rotation"] = list(rotation)
    if scale:
        o["scale"] = list(scale)
    o["components"] = components or []
    if children:
        o["children"] = children
    return o


def difficulty(min_d, max_d="Hard"):
    return {"type": "DifficultyControlledItem", "MinDifficulty": min_d, "MaxDifficulty": max_d}


def player_spawn(name, position, yaw, attempts=(1, 100)):
    return obj(name, [{"type": "PlayerSpawnPoint", "AgentID": "Agent.Player",
                       "Attempt": {"Min": attempts[0], "Max": attempts[1]}}], position=position, rotation=(0, yaw, 0))


def enemy_spawn(name, agent, position, yaw, min_difficulty):
    return obj(name, [{"type": "EnemySpawnPoint", "AgentID": agent}, difficulty(min_difficulty)], position=position,
               rotation=(0, yaw, 0))


def box(name, position, size, material, color=None, collider=True, walkable=False, rotation=None, tag=None,
        mesh="Box", children=None):
    renderer = {"type": "MeshRenderer", "Mesh": mesh, "Material": "materials/" + material}
    if color:
        renderer["Color"] = color
    components = [renderer]
    if collider:
        components.append({"type": "BoxCollider", "Size": [1, 1, 1], "NavStatic": walkable})
    return obj(name, components, children, position=position, rotation=rotation, scale=size, tag=tag)


def tree(name, position, height=4.0):
    s = height / 4.0
    return obj(name, [{"type": "CapsuleCollider", "Radius": 0.6 * s, "Height": height, "Center": [0, height / 2, 0]}],
               [box("Trunk", (0, 0.4 * s, 0), (0.5 * s, 0.8 * s, 0.5 * s), "tree_trunk", collider=False,
                    mesh="Cylinder"),
                box("Low", (0, 1.5 * s, 0), (2.6 * s, 1.8 * s, 2.6 * s), "tree_green", collider=False, mesh="Cone"),
                box("Mid", (0, 2.5 * s, 0), (2.0 * s, 1.5 * s, 2.0 * s), "tree_green", collider=False, mesh="Cone"),
                box("Top", (0, 3.4 * s, 0), (1.3 * s, 1.2 * s, 1.3 * s), "tree_green", collider=False, mesh="Cone"),
                box("Star", (0, 4.1 * s, 0), (0.4 * s, 0.4 * s, 0.4 * s), "ornament_gold", collider=False,
                    mesh="Sphere")] +
               [box("Bauble%d" % i, (x * s, y * s, z * s), (0.25 * s, 0.25 * s, 0.25 * s), m, collider=False,
                    mesh="Sphere")
                for i, (x, y, z, m) in enumerate([(0.9, 1.2, 0.5, "ornament_red"), (-0.8, 1.4, -0.4, "ornament_blue"),
                                                   (0.2, 2.3, -0.8, "ornament_gold"), (-0.5, 2.6, 0.5, "ornament_red"),
                                                   (0.5, 3.1, 0.2, "ornament_blue")])],
               position=position)


def shop(name, position, yaw, wall, sign):
    """A shop front along the square: a building with a lit window and a sign over the door."""
    return obj(name, children=[
        box("Building", (0, 3, 0), (8, 6, 5), wall),
        box("Window", (-2, 1.6, -2.52), (2.4, 1.6, 0.05), "lamp", collider=False),
        box("Door", (1.8, 1.2, -2.52), (1.4, 2.4, 0.05), "wood_dark", collider=False),
        box("Sign", (0, 4.6, -2.6), (5, 0.8, 0.15), sign, collider=False),
        box("Roof", (0, 6.3, 0), (8.6, 0.6, 5.6), "snow", collider=False),
    ], position=position, rotation=(0, yaw, 0))


def lamp(name, position):
    return obj(name, [{"type": "Light", "Type": "Point", "Color": "#FFD9A0", "Intensity": 1.4, "Range": 9}], [
        box("Post", (0, -1.6, 0), (0.15, 3.2, 0.15), "metal_dark", mesh="Cylinder"),
        box("Bulb", (0, 0, 0), (0.45, 0.45, 0.45), "lamp", collider=False, mesh="Sphere"),
    ], position=position)


# The town square on the morning of 24 December: the entrance with the exit in the south, shops around.
def level():
    spawns = obj("SpawnPoints", children=[
        player_spawn("PlayerStart", (0, 0, -18), 0, (1, 1)),
        player_spawn("PlayerRetry", (2, 0, -18), 0, (2, 100)),
        enemy_spawn("GuardFountain", "Agent.PatrolRobot", (0, 0, 6), 180, "Easy"),
        enemy_spawn("GuardBakery", "Agent.SentryRobot", (-12, 0, 10), 90, "Normal"),
        enemy_spawn("GuardToyShop", "Agent.PatrolRobot", (12, 0, 10), 270, "Normal"),
        enemy_spawn("GuardHunter", "Agent.HunterRobot", (0, 0, 16), 180, "Hard"),
    ])
    music = obj("Music", [{"type": "AudioSource", "Clip": "music/level_loop.wav", "Loop": True, "PlayOnAwake": False,
                           "Group": "Music", "Priority": 0}], id="levelMusic")
    pursuit = obj("PursuitMusic", [{"type": "AudioSource", "Clip": "music/pursuit_loop.wav", "Loop": True,
                                    "PlayOnAwake": False, "Group": "Music", "Priority": 0}], id="pursuitMusic")
    managers = obj("Managers", children=[
        obj("SpawnManager", [{"type": "SpawnManager"}]),
        obj("WaypointsManager", [{"type": "WaypointsManager"}]),
        obj("AudioManager", [{"type": "AudioManager", "MusicSource": "levelMusic", "PursuitSource": "pursuitMusic"}],
            [music, pursuit]),
        obj("MoneyManager", [{"type": "MoneyManager"}]),
        obj("EmotesManager", [{"type": "EmotesManager"}]),
        obj("EffectManager", [{"type": "EffectManager", "Effects": ["templates/effects/PickupSparks.json"]}]),
        obj("GameplayAdsManager", [{"type": "GameplayAdsManager"}]),
    ])
    director = obj("Director", [{"type": "GameplayDirector", "InitialDifficulty": "Normal"}], [managers, spawns])
    world = obj("World", [{"type": "NavMeshSettings", "AgentRadius": 0.35, "AgentHeight": 1.8, "AgentClimb": 0.35,
                           "AgentSlope": 40, "CellSize": 0.15, "CellHeight": 0.1}], [
        obj("Sun", [{"type": "Light", "Type": "Directional", "Color": "#FFE8CC", "Intensity": 0.9, "Shadows": True}],
            rotation=(38, -30, 0)),
        obj("Air", [{"type": "RenderSettings", "AmbientSky": "#B8C6DD", "AmbientGround": "#8A7A6A",
                     "AmbientIntensity": 0.9, "Fog": True, "FogColor": "#D9E2EE", "FogStart": 18, "FogEnd": 60}]),
        box("Ground", (0, -0.5, 0), (60, 1, 60), "snow", walkable=True, tag="Concrete"),
        box("Square", (0, 0.01, -4), (24, 0.02, 44), "floor_concrete", collider=False),
        box("WallWest", (-30, 2, 0), (1, 4, 60), "wall_stone"),
        box("WallEast", (30, 2, 0), (1, 4, 60), "wall_stone"),
        box("WallNorth", (0, 2, 30), (60, 4, 1), "wall_stone"),
        box("WallSouthLeft", (-17, 2, -30), (26, 4, 1), "wall_stone"),
        box("WallSouthRight", (17, 2, -30), (26, 4, 1), "wall_stone"),
        box("ExitGate", (0, 4.5, -30), (8, 1, 1), "exit_sign", collider=False),
        shop("Bakery", (-16, 0, 8), 90, "wall_brick", "neon_gold"),
        shop("ToyShop", (16, 0, 8), -90, "wall_wood_panel", "neon_pink"),
        shop("Casino", (0, 0, 24), 180, "wall_casino", "neon_gold"),
        shop("Arcade", (-16, 0, -10), 90, "wall_plaster", "neon_pink"),
        shop("Lifts", (16, 0, -10), -90, "wall_stone_dark", "neon_gold"),
        tree("Tree", (0, 0, 6), 5.0),
        box("Fountain", (0, 0.4, 0), (4, 0.8, 4), "wall_stone", mesh="Cylinder"),
        lamp("LampWest", (-7, 3.2, -4)), lamp("LampEast", (7, 3.2, -4)), lamp("LampNorth", (0, 3.2, 14)),
        box("Bench", (-6, 0.3, -12), (2.4, 0.6, 0.8), "wood"),
        box("Crate", (6, 0.5, -14), (1, 1, 1), "cardboard"),
    ])
    return {"objects": [obj("scene", [{"type": "GameScene"},
                                      {"type": "SceneManager", "LoadingScreen": "templates/LoadingScreen.json"}],
                            [world, director])]}


def robot(kind, body):
    """A guard robot: a round body, a head and one glowing eye whose colour shows its mood."""
    return obj(kind, [{"type": "Enemy"}, {"type": "AIStateMachine"},
                      {"type": "CapsuleCollider", "Radius": 0.35, "Height": 1.8, "Center": [0, 0.9, 0]}], [
        box("Body", (0, 0.7, 0), (0.8, 1.1, 0.8), body, collider=False, mesh="Capsule"),
        box("Head", (0, 1.55, 0), (0.55, 0.45, 0.55), "guard_head", collider=False, mesh="RoundedBox", children=[
            box("Eye", (0, 0.05, 0.5), (0.35, 0.35, 0.15), "guard_eye_idle", collider=False, mesh="Sphere")]),
        box("Trim", (0, 1.2, 0), (0.85, 0.1, 0.85), "guard_trim", collider=False, mesh="Cylinder"),
    ], tag="Enemy", layer="Enemy")


def bystander(kind, coat):
    return obj(kind, [{"type": "Agent"}], [
        box("Coat", (0, 0.75, 0), (0.7, 1.3, 0.5), coat, collider=False, mesh="Capsule"),
        box("Head", (0, 1.6, 0), (0.4, 0.4, 0.4), "bystander_skin", collider=False, mesh="Sphere"),
        box("Hat", (0, 1.85, 0), (0.42, 0.2, 0.42), "bystander_hat", collider=False, mesh="Cylinder"),
    ])


def agent_templates():
    return {
        "templates/agents/Player.json": obj("Player", [{"type": "Player"}], [
            obj("Camera", [{"type": "Camera", "FieldOfView": 65, "Near": 0.05, "Far": 120, "Background": "#D9E2EE"},
                           {"type": "AudioListener"}], position=(0, 1.6, 0), rotation=(8, 0, 0), tag="MainCamera"),
        ], tag="Player", layer="Player"),
        "templates/effects/PickupSparks.json": obj("PickupSparks", [{"type": "GameplayEffect", "Lifetime": 0.8,
                                                                      "PreCacheAmount": 4}], [
            obj("Sparks", [{"type": "ParticleSystem", "Duration": 0.3, "Looping": False, "PlayOnAwake": False,
                            "Lifetime": [0.4, 0.8], "Speed": [1.5, 3.0], "Size": [0.05, 0.12],
                            "ColorStart": "#FFE08A", "ColorEnd": [1.0, 0.5, 0.3, 0.0], "Gravity": 0.6}])]),
        # The abilities' objects; the ability components join them with the abilities.
        "templates/abilities/Scan.json": obj("Scan"),
        "templates/abilities/Decoy.json": obj("Decoy"),
        "templates/agents/PatrolRobot.json": robot("PatrolRobot", "guard_body"),
        "templates/agents/SentryRobot.json": robot("SentryRobot", "metal"),
        "templates/agents/HunterRobot.json": robot("HunterRobot", "metal_dark"),
        "templates/agents/Shopper.json": bystander("Shopper", "bystander_coat_red"),
        "templates/agents/Caretaker.json": bystander("Caretaker", "bystander_coat_green"),
    }


def pickup_templates():
    """One pickup template per item record: the gift or tool lying in the level for the player to take."""
    templates = {}
    for category in ("Items", "InventoryItems"):
        with open(os.path.join(ROOT, "Settings", "Settings_%s.json" % category), encoding="utf-8") as f:
            for record in json.load(f)["records"]:
                path = record.get("Template")
                if path:
                    templates[path] = obj(record["ID"], [{"type": "Pickup"},
                                                         {"type": "BoxCollider", "Size": [0.6, 0.6, 0.6],
                                                          "IsTrigger": True}], [
                        box("Box", (0, 0.3, 0), (0.5, 0.5, 0.5), "gift_wrap_red", collider=False, mesh="RoundedBox"),
                        box("Ribbon", (0, 0.3, 0), (0.52, 0.52, 0.1), "gift_ribbon", collider=False),
                        obj("Icon", [{"type": "Billboard", "Sprite": record.get("Icon", ""), "Size": [0.5, 0.5]}],
                            position=(0, 1.0, 0)),
                    ], layer="Pickup")
    return templates


def main():
    write("scenes/Merrowby.json", level())
    for path, data in {**agent_templates(), **pickup_templates()}.items():
        write(path, data)


if __name__ == "__main__":
    main()
