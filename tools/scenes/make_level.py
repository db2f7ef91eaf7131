#!/usr/bin/env python3
"""Writes the level "Merrowby" and the agents' templates from the layout below.

The files it writes are committed and are what the game loads; change the layout here and run it again:
    python3 tools/scenes/make_level.py
"""
import json
import math
import os

import level_abilities
from scene_data import ROOT, write
import level_hiding
import level_hides
import level_guards
import level_looks

import level_machines
import level_security
import level_objects
import level_zones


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


def item_spawn(name, position, yaw=0, allowed=(), kind="ItemSpawnPoint", force=False):
    """A place for a wished gift (or, as kind "InventoryItemSpawnPoint", for a tool, key or coin) on a floor; one that
    lists items is reserved for them, a forced one always gets them."""
    point = {"type": kind, "EffectData": {"Effect": "templates/effects/PickupGlow.json"}}
    if allowed:
        point["AllowedItems"] = list(allowed)
    if force:
        point["ForceSpawn"] = True
    return obj(name, [point], position=position, rotation=(0, yaw, 0))


def tool_spawn(name, position, yaw=0, allowed=(), force=False):
    return item_spawn(name, position, yaw, allowed, "InventoryItemSpawnPoint", force)


def gift_spawns():
    """Gifts lie on the floors of the store, the factory and the casino, and out in the snow; the big ones (the
    dinosaur, the sledge, the guitar and the bike) have places of their own where they fit."""
    floor_y, snow_y, gallery_y = 0.05, 0.0, 3.0
    return obj("GiftSpawnPoints", children=[
        item_spawn("StoreHallToys", (-30, floor_y, 5.5), 90),
        item_spawn("StoreHallCorner", (-22, floor_y, 13), 180),
        item_spawn("StoreHallShelf", (-19.5, floor_y, 8), 270),
        item_spawn("StoreGalleryWest", (-28, gallery_y, 14), 180),
        item_spawn("StoreGalleryEast", (-21, gallery_y, 14.5), 180),
        item_spawn("StoreRoomBack", (-29, floor_y, -20), 0),
        item_spawn("StoreRoomShelf", (-28, floor_y, -6), 90),
        item_spawn("WorkshopBench", (-22, floor_y, -15.5), 0),
        item_spawn("WorkshopDoor", (-20, floor_y, -1), 180),
        item_spawn("FactoryHallNorth", (20, floor_y, 13), 180),
        item_spawn("FactoryHallBelt", (24, floor_y, 5), 90),
        item_spawn("FactoryHallEast", (31.5, floor_y, 14), 270),
        item_spawn("FactoryOffice", (20, floor_y, -10), 90),
        item_spawn("FactoryOfficeBack", (23, floor_y, -21), 0),
        item_spawn("FactoryDepot", (28, floor_y, -6), 270),
        item_spawn("FactoryDepotBack", (31.5, floor_y, -13), 270),
        item_spawn("CasinoWest", (-9, floor_y, 26), 90),
        item_spawn("CasinoEast", (9, floor_y, 31), 270),
        item_spawn("CasinoMiddle", (0, floor_y, 27.5), 180),
        item_spawn("SquareWest", (-11, snow_y, 0), 90),
        item_spawn("SquareNorthEast", (11, snow_y, 16), 225),
        item_spawn("SquareTree", (-5, snow_y, 14), 135),
        item_spawn("StreetArcade", (-3.5, snow_y, -9), 90),
        item_spawn("PlazaBench", (10, snow_y, -32), 0),
        item_spawn("BehindCasino", (-20, snow_y, 26), 90),
        item_spawn("SideStreetWest", (-15.5, snow_y, -20), 0),
        item_spawn("SideStreetEast", (15.5, snow_y, 0), 180),
        item_spawn("DinosaurFactory", (22, floor_y, 13.5), 180, ["Item.Dinosaur"]),
        item_spawn("DinosaurStore", (-25, floor_y, 10), 180, ["Item.Dinosaur"]),
        item_spawn("SledgeSnowWest", (-24, snow_y, 21), 90, ["Item.Sledge"]),
        item_spawn("SledgeSnowEast", (22, snow_y, 24), 270, ["Item.Sledge"]),
        item_spawn("GuitarCasino", (-9, floor_y, 32), 180, ["Item.Guitar"]),
        item_spawn("BikeDepot", (27.5, floor_y, -3), 270, ["Item.Bike"]),
        item_spawn("BikeStreet", (3, snow_y, -24), 270, ["Item.Bike"]),
    ])


def tool_spawns():
    """Tools, keys and coins lie in corners and by the walls; the scanner and the music box are always in the
    workshop and the casino."""
    floor_y, snow_y, gallery_y = 0.05, 0.0, 3.0
    return obj("ToolSpawnPoints", children=[
        tool_spawn("StoreRoomCorner", (-30.5, floor_y, -22)),
        tool_spawn("StoreRoomMiddle", (-27, floor_y, -12)),
        tool_spawn("WorkshopDuct", (-23, floor_y, -9.5)),
        tool_spawn("WorkshopCorner", (-18.5, floor_y, -22)),
        tool_spawn("StoreHallDoor", (-28.5, floor_y, 3.5)),
        tool_spawn("StoreHallNorth", (-19, floor_y, 14.5)),
        tool_spawn("StoreGallery", (-25, gallery_y, 15)),
        tool_spawn("OfficeDoor", (19, floor_y, -2)),
        tool_spawn("OfficeFiling", (19.5, floor_y, -17)),
        tool_spawn("DepotEast", (32, floor_y, -8)),
        tool_spawn("DepotSteps", (26, floor_y, -12.5)),
        tool_spawn("FactoryHallWest", (18.5, floor_y, 5)),
        tool_spawn("FactoryHallCorner", (32, floor_y, 3.5)),
        tool_spawn("CasinoBar", (-10, floor_y, 33)),
        tool_spawn("CasinoDoor", (10, floor_y, 24.5)),
        tool_spawn("PlazaWest", (-13, snow_y, -30)),
        tool_spawn("SquareCorner", (13, snow_y, 18)),
        tool_spawn("SideStreetStore", (-16, snow_y, 5)),
        tool_spawn("StreetLamp", (1.5, snow_y, -20)),
        tool_spawn("NorthWestYard", (-30, snow_y, 30)),
        tool_spawn("ScannerWorkshop", (-21, floor_y, -16.5), 0, ["InventoryItem.Scanner"], force=True),
        tool_spawn("MusicBoxCasino", (6, floor_y, 32), 180, ["InventoryItem.MusicBox"], force=True),
    ])


def box(name, position, size, material, color=None, collider=True, walkable=False, rotation=None, tag=None,
        mesh="Box", children=None, nav=None):
    """A primitive with its material; solid ones collide and take part in the navmesh (as ground when walkable,
    as obstacles otherwise) unless `nav` says no."""
    renderer = {"type": "MeshRenderer", "Mesh": mesh, "Material": "materials/" + material}
    if color:
        renderer["Color"] = color
    components = [renderer]
    if collider:
        components.append({"type": "BoxCollider", "Size": [1, 1, 1], "NavStatic": walkable if nav is None else nav})
    return obj(name, components, children, position=position, rotation=rotation, scale=size, tag=tag)


def tree(name, position, height=4.0):
    s = height / 4.0
    return obj(name, [{"type": "CapsuleCollider", "Radius": 0.6 * s, "Height": height, "Center": [0, height / 2, 0],
                       "NavStatic": True}],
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


def lamp(name, position):
    return obj(name, [{"type": "Light", "Type": "Point", "Color": "#FFD9A0", "Intensity": 1.4, "Range": 9}], [
        box("Post", (0, -1.6, 0), (0.15, 3.2, 0.15), "metal_dark", mesh="Cylinder", nav=True),
        box("Bulb", (0, 0, 0), (0.45, 0.45, 0.45), "lamp", collider=False, mesh="Sphere"),
    ] + level_looks.lantern(), position=position)


def crouch_zone(name, position, size):
    return obj(name, [{"type": "CrouchZone"}, {"type": "BoxCollider", "Size": [1, 1, 1], "IsTrigger": True}],
               position=position, scale=size)


def ceiling_light(name, position, color="#FFE3B8", intensity=1.2, reach=10):
    return obj(name, [{"type": "Light", "Type": "Point", "Color": color, "Intensity": intensity, "Range": reach}], [
        box("Shade", (0, 0, 0), (0.6, 0.12, 0.6), "lamp", collider=False, mesh="Cylinder"),
    ], position=position)


WALL = 0.3  # m, thickness of inner and outer building walls


def wall_x(name, x0, x1, z, height, material, doors=(), y=0.0, door_height=2.3):
    """A wall along x from x0 to x1 at z, with door openings given as (centre x, width[, height])."""
    return _wall(name, x0, x1, height, material, doors, y, door_height,
                 lambda a, b, y0, y1: box("", ((a + b) / 2, (y0 + y1) / 2, z), (b - a, y1 - y0, WALL), material,
                                          nav=True))


def wall_z(name, z0, z1, x, height, material, doors=(), y=0.0, door_height=2.3):
    """A wall along z from z0 to z1 at x, with door openings given as (centre z, width[, height])."""
    return _wall(name, z0, z1, height, material, doors, y, door_height,
                 lambda a, b, y0, y1: box("", (x, (y0 + y1) / 2, (a + b) / 2), (WALL, y1 - y0, b - a), material,
                                          nav=True))


def _wall(name, a0, a1, height, material, doors, y, door_height, piece):
    parts, cursor = [], a0
    for door in sorted(doors):
        centre, width = door[0], door[1]
        top = door[2] if len(door) > 2 else door_height
        if centre - width / 2 > cursor:
            parts.append(piece(cursor, centre - width / 2, y, y + height))
        parts.append(piece(centre - width / 2, centre + width / 2, y + top, y + height))  # the lintel
        cursor = centre + width / 2
    if a1 > cursor:
        parts.append(piece(cursor, a1, y, y + height))
    for i, p in enumerate(parts):
        p["name"] = "%s%d" % (name, i + 1)
    return parts


def floor(name, x0, x1, z0, z1, material, surface, y=0.0, thickness=0.05):
    """A walkable floor whose tag names its surface for the footsteps."""
    return box(name, ((x0 + x1) / 2, y + thickness / 2, (z0 + z1) / 2), (x1 - x0, thickness, z1 - z0), material,
               walkable=True, tag=surface)


def roof(name, x0, x1, z0, z1, y, material="ceiling", cap="snow"):
    """A ceiling with a snowy roof over it; guards and the navmesh never walk up there."""
    return [box(name, ((x0 + x1) / 2, y + 0.15, (z0 + z1) / 2), (x1 - x0, 0.3, z1 - z0), material, nav=False),
            box(name + "Snow", ((x0 + x1) / 2, y + 0.4, (z0 + z1) / 2), (x1 - x0 + 0.6, 0.2, z1 - z0 + 0.6), cap,
                collider=False)]


def stairs(name, x, z0, y0, steps, rise, tread, width, material, surface, north=True):
    """Steps climbing northwards (or southwards) from (x, y0, z0), each `rise` up and `tread` deep."""
    heading = 1 if north else -1
    return [box("%s%d" % (name, i + 1), (x, y0 + rise * (i + 1) / 2, z0 + heading * tread * (i + 0.5)),
                (width, rise * (i + 1), tread), material, walkable=True, tag=surface) for i in range(steps)]


def shop_front(name, x0, x1, z0, z1, facing_east, wall, sign):
    """A closed shop block along the main street: solid, with a lit window, a door and a sign on its street side."""
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    face = x1 + 0.03 if facing_east else x0 - 0.03
    depth_dir = 1 if facing_east else -1
    length = z1 - z0
    return obj(name, children=[
        box("Block", (cx, 3, cz), (x1 - x0, 6, length), wall, nav=True),
        box("Door", (face, 1.2, cz + length * 0.25), (0.05, 2.4, 1.4), "wood_dark", collider=False),
        box("Sign", (face + depth_dir * 0.08, 4.6, cz), (0.15, 0.8, length * 0.6), sign, collider=False),
        box("Roof", (cx, 6.2, cz), (x1 - x0 + 0.6, 0.4, length + 0.6), "snow", collider=False),
    ] + level_looks.shop_dressing(face, depth_dir, cz, length) +
        level_looks.pitched_roof(x0, x1, z0, z1, 6.2, wall))


def department_store():
    """The department store in the west: a toy hall with a gallery up the stairs, a storeroom and a workshop joined
    by a low crawl duct, and doors to the side street."""
    x0, x1, z0, z1, h = -33.0, -17.0, -24.0, 16.0, 6.0
    parts = [
        floor("HallFloor", x0, x1, 2, z1, "floor_carpet", "Carpet"),
        floor("StoreFloor", x0, -25, z0, 2, "floor_wood", "Wood"),
        floor("WorkshopFloor", -25, x1, z0, 2, "floor_concrete", "Concrete"),
        *wall_z("WallEast", z0, z1, x1, h, "wall_brick", doors=[(-11, 2.0), (9, 2.4)]),
        *wall_z("WallWest", z0, z1, x0, h, "wall_brick"),
        *wall_x("WallSouth", x0, x1, z0, h, "wall_brick"),
        *wall_x("WallNorth", x0, x1, z1, h, "wall_brick"),
        *wall_x("WallHall", x0, x1, 2, 3.0, "wall_plaster", doors=[(-29, 1.6), (-21, 1.6)]),
        *wall_z("WallStore", z0, 2, -25, 3.0, "wall_plaster", doors=[(-8, 1.2, 1.15)]),
        # The crawl duct through the storeroom wall: a low ceiling the player passes only crouched.
        box("DuctCeiling", (-25, 1.25, -8), (2.4, 0.2, 1.6), "metal_dark", nav=False),
        box("DuctSideSouth", (-25, 0.6, -8.9), (2.4, 1.2, 0.2), "metal_dark", nav=True),
        box("DuctSideNorth", (-25, 0.6, -7.1), (2.4, 1.2, 0.2), "metal_dark", nav=True),
        *roof("StoreCeiling", x0, x1, z0, 2, 3.0),
        # The gallery along the hall's north wall, up the stairs by the east wall.
        *stairs("Stairs", -31.6, 3.6, 0.0, 15, 0.2, 0.45, 2.4, "wood", "Wood"),
        box("Landing", (-31.6, 1.5, 10.95), (2.4, 3.0, 1.2), "wood", walkable=True, tag="Wood"),
        box("Gallery", (-25.0, 2.9, 13.7), (15.7, 0.2, 4.3), "floor_wood", walkable=True, tag="Wood"),
        box("GalleryRail", (-23.8, 3.5, 11.6), (13.3, 1.0, 0.08), "trim_gold", nav=False),
        *roof("HallCeiling", x0, x1, 2, z1, h),
        box("Counter", (-27, 0.55, 7), (3.6, 1.1, 0.8), "wood_dark", nav=True),
        level_looks.shelf(box("ShelfA", (-17.6, 1.1, 5), (0.8, 2.2, 3), "wood", nav=True), -1),
        level_looks.shelf(box("ShelfB", (-31.2, 1.1, -16), (2.5, 2.2, 0.8), "wood", nav=True), 1),
        level_looks.shelf(box("ShelfC", (-31.2, 1.1, -4), (2.5, 2.2, 0.8), "wood", nav=True), 1),
        box("Workbench", (-21, 0.5, -18), (3.0, 1.0, 1.2), "wood_dark", nav=True),
        box("CrateStack", (-19, 0.6, -4), (1.2, 1.2, 1.2), "cardboard", nav=True),
        box("Sign", (-16.78, 4.6, 9), (0.15, 0.9, 6), "neon_pink", collider=False),
        box("WindowSouth", (-16.82, 1.8, -4), (0.05, 1.4, 3), "window_warm", collider=False),
        box("WindowNorth", (-16.82, 4.2, 4), (0.05, 1.2, 3), "window_warm", collider=False),
        ceiling_light("HallLight", (-25, 5.6, 8)),
        ceiling_light("StoreLight", (-29, 2.7, -11)),
        ceiling_light("WorkshopLight", (-21, 2.7, -11), color="#E8F0FF"),
    ]
    return obj("DepartmentStore", children=parts)


def toy_factory():
    """The toy factory in the east: a metal hall with a conveyor the player ducks under, an office and a depot with
    a loading dock up a few steps."""
    x0, x1, z0, z1, h = 17.0, 33.0, -24.0, 16.0, 4.5
    parts = [
        floor("HallFloor", x0, x1, 2, z1, "floor_metal", "Metal"),
        floor("OfficeFloor", x0, 25, z0, 2, "floor_carpet_green", "Carpet"),
        floor("DepotFloor", 25, x1, z0, 2, "floor_concrete", "Concrete"),
        *wall_z("WallWest", z0, z1, x0, h, "wall_stone_dark", doors=[(9, 2.4), (-14, 2.0)]),
        *wall_z("WallEast", z0, z1, x1, h, "wall_stone_dark"),
        *wall_x("WallSouth", x0, x1, z0, h, "wall_stone_dark"),
        *wall_x("WallNorth", x0, x1, z1, h, "wall_stone_dark"),
        *wall_x("WallHall", x0, x1, 2, h, "wall_plaster", doors=[(21, 1.6), (29, 1.6)]),
        *wall_z("WallOffice", z0, 2, 25, h, "wall_wood_panel", doors=[(-9, 1.6)]),
        *roof("Ceiling", x0, x1, z0, z1, h),
        # The conveyor's hood hangs low: under it the player must crouch, guards walk round.
        box("Conveyor", (29, 0.35, 10), (6.0, 0.7, 1.4), "metal", nav=True),
        box("ConveyorHood", (29, 1.35, 7.2), (6.0, 0.25, 2.4), "metal_dark", nav=False),
        box("HoodLegWest", (26.1, 0.6, 6.1), (0.2, 1.2, 0.2), "metal_dark", nav=True),
        box("HoodLegEast", (31.9, 0.6, 6.1), (0.2, 1.2, 0.2), "metal_dark", nav=True),
        *stairs("DockSteps", 27.0, -14.0, 0.0, 5, 0.2, 0.4, 2.0, "metal", "Metal", north=False),
        box("LoadingDock", (29, 0.5, -18), (8.0, 1.0, 4.0), "floor_metal", walkable=True, tag="Metal"),
        box("Desk", (21, 0.4, -6), (2.0, 0.8, 1.0), "wood", nav=True),
        box("Filing", (18, 0.8, -20), (0.8, 1.6, 2.0), "metal", nav=True),
        box("Pallet", (30, 1.4, -19), (1.4, 0.8, 1.4), "cardboard", nav=True),
        box("Sign", (16.78, 3.5, 9), (0.15, 0.8, 5), "neon_gold", collider=False),
        box("WindowSouth", (16.82, 1.8, -4), (0.05, 1.2, 3), "glass", collider=False),
        ceiling_light("HallLight", (25, 4.1, 9), color="#E8F0FF"),
        ceiling_light("OfficeLight", (21, 4.1, -11)),
        ceiling_light("DepotLight", (29, 4.1, -11), color="#E8F0FF"),
    ]
    return obj("ToyFactory", children=parts)


def casino():
    """The casino at the head of the square: one carpeted room behind a wide door."""
    x0, x1, z0, z1, h = -12.0, 12.0, 23.0, 34.0, 5.0
    return obj("Casino", children=[
        floor("Floor", x0, x1, z0, z1, "casino_felt", "Carpet"),
        *wall_x("WallSouth", x0, x1, z0, h, "wall_casino", doors=[(0, 3.0, 2.8)]),
        *wall_x("WallNorth", x0, x1, z1, h, "wall_casino"),
        *wall_z("WallWest", z0, z1, x0, h, "wall_casino"),
        *wall_z("WallEast", z0, z1, x1, h, "wall_casino"),
        *roof("Ceiling", x0, x1, z0, z1, h),
        box("Sign", (0, 3.6, 22.8), (7, 0.9, 0.15), "neon_gold", collider=False),
        box("TableWest", (-6, 0.45, 29), (3.0, 0.9, 1.8), "casino_felt", mesh="Cylinder", nav=True),
        box("TableEast", (6, 0.45, 29), (3.0, 0.9, 1.8), "casino_felt", mesh="Cylinder", nav=True),
        box("Bar", (0, 0.55, 32.8), (8.0, 1.1, 0.8), "wood_dark", nav=True),
        ceiling_light("LightWest", (-6, 4.6, 28), color="#FFC878"),
        ceiling_light("LightEast", (6, 4.6, 28), color="#FFC878"),
    ])


# Stops of the guards' patrols, on the navmesh of the streets and rooms: (name, position, facing yaw).
PATROL_WAYPOINTS = [
    ("PlazaWest", (-6, 0, -32), 90), ("PlazaEast", (6, 0, -32), 270),
    ("StreetSouth", (0, 0, -24), 0), ("StreetMid", (0, 0, -14), 0), ("StreetNorth", (0, 0, -4), 0),
    ("SquareSouthWest", (-8, 0, 1), 45), ("SquareSouthEast", (8, 0, 1), 315),
    ("SquareNorthWest", (-7, 0, 16), 135), ("SquareNorthEast", (7, 0, 16), 225),
    ("CasinoWest", (-8, 0.05, 26), 90), ("CasinoEast", (8, 0.05, 26), 270), ("CasinoBar", (0, 0.05, 31), 180),
    ("SideStreetWest", (-15.5, 0, -11), 0),
    ("StoreHallSouth", (-21, 0.05, 4.5), 0), ("StoreHallNorth", (-23, 0.05, 10), 270),
    ("StoreGallery", (-26, 3.0, 13.7), 90), ("StoreRoom", (-29, 0.05, -11), 180),
    ("StoreWorkshop", (-21, 0.05, -11), 180),
    ("FactoryHallWest", (20, 0.05, 12), 90), ("FactoryHallEast", (31, 0.05, 13.5), 270),
    ("FactoryOffice", (21, 0.05, -12), 0), ("FactoryDepot", (30, 0.05, -7), 180),
]

# Each guard's route, in order or at random. Routes share stops in the square, where the locks keep two guards from
# heading for the same one.
PATROL_ROUTES = {
    "GuardFountain": (["SquareSouthWest", "StreetNorth", "StreetMid", "StreetSouth", "PlazaWest", "PlazaEast",
                       "SquareSouthEast"], False),
    "GuardHunter": (["SquareNorthWest", "CasinoWest", "CasinoBar", "CasinoEast", "SquareNorthEast",
                     "SquareSouthEast"], True),
    "GuardStore": (["StoreHallSouth", "StoreHallNorth", "StoreGallery", "StoreRoom", "SideStreetWest",
                    "StoreWorkshop"], True),
    "GuardFactory": (["FactoryHallWest", "FactoryHallEast", "FactoryDepot", "FactoryOffice"], False),
}


def add_patrol_routes(spawns):
    """Gives each guard's spawn point its route."""
    for spawn in spawns["children"]:
        route = PATROL_ROUTES.get(spawn["name"])
        if route:
            point = spawn["components"][0]
            point["IsRandomPatrol"] = route[1]
            point["PatrolWaypoints"] = ["wp" + stop for stop in route[0]]


def patrol_waypoints():
    return obj("Waypoints", children=[
        obj(name, [{"type": "PatrolWaypoint"}], position=position, rotation=(0, yaw, 0), id="wp" + name)
        for name, position, yaw in PATROL_WAYPOINTS])


def icon(name):
    return "sprites/icons/%s.png" % name


# Emote points: benches to sit at and corners to chat at (two close points make a chat). (name, position, yaw,
# emote, icons of the scene).
EMOTE_POINTS = [
    ("BenchWest", (-9.0, 0, 12), 90, "Coffee", ["emote_coffee", "chat_food"]),
    ("BenchEast", (9.0, 0, 12), 270, "Sleepy", ["emote_sleepy"]),
    ("ChatCasinoA", (10.5, 0, 19), 300, "Happy", ["chat_tree", "emote_happy"]),
    ("ChatCasinoB", (12, 0, 17.5), 120, "Phone", ["emote_phone", "chat_weather"]),
    ("ChatStreetA", (-3.5, 0, -18), 90, "Music", ["emote_music", "chat_music"]),
    ("ChatStreetB", (-1.5, 0, -17), 270, "Coffee", ["emote_coffee"]),
    ("PlazaBench", (8, 0, -34.6), 180, "Happy", ["emote_happy", "chat_gift"]),
    ("StoreCounter", (-27, 0.05, 8.4), 180, "Phone", ["emote_phone"]),
    ("FactoryBreakA", (22, 0.05, 14.5), 90, "Music", ["emote_music"]),
    ("FactoryBreakB", (24, 0.05, 14.5), 270, "Coffee", ["emote_coffee", "chat_money"]),
]


def emote_points():
    return obj("EmotePoints", children=[
        obj(name, [{"type": "EmotePoint", "Data": {
            "EmoteID": "Emote." + emote, "Duration": {"Min": 10, "Max": 20}, "ReuseTime": {"Min": 30, "Max": 60},
            "Icons": [icon(i) for i in icons], "IconSwitchInterval": {"Min": 2, "Max": 4}}}],
            position=position, rotation=(0, yaw, 0))
        for name, position, yaw, emote, icons in EMOTE_POINTS])


DOOR_HEIGHT = 2.25  # m, the leaf; openings are 2.3 m high
# The door kinds by opening: width and height in m.
DOOR_KINDS = {"DoorNarrow": (1.6, DOOR_HEIGHT), "Door": (2.0, DOOR_HEIGHT), "DoorWide": (2.4, DOOR_HEIGHT),
              "DoorCasino": (3.0, 2.75)}


def door_template(kind, width, height):
    """A hinged door filling an opening `width` wide, passage along its z: the leaf (on the "Interaction" layer,
    solid for the player and a gap in the navmesh; the first collider of the door, which it switches off while
    swinging) swings on its hinge, a frame trims the opening, and the guards' link across it belongs to the door."""
    leaf = obj("Hinge", [{"type": "BoxCollider", "Size": [width - 0.04, height, 0.08],
                          "Center": [width / 2, height / 2, 0], "NavStatic": True}], [
        box("Leaf", (width / 2, height / 2, 0), (width - 0.06, height - 0.02, 0.06), "wood_dark", collider=False),
        box("Knob", (width - 0.18, 1.0, 0), (0.08, 0.08, 0.16), "trim_gold", collider=False, mesh="Sphere"),
    ] + level_looks.door_panels(width, height), position=(-width / 2, 0, 0), layer="Interaction")
    frame = obj("Frame", children=[
        box("PostLeft", (-width / 2 - 0.06, height / 2 + 0.03, 0), (0.12, height + 0.06, 0.4), "wood", collider=False),
        box("PostRight", (width / 2 + 0.06, height / 2 + 0.03, 0), (0.12, height + 0.06, 0.4), "wood",
            collider=False),
        box("Lintel", (0, height + 0.09, 0), (width + 0.24, 0.12, 0.4), "wood", collider=False),
    ])
    # The scanner finds the door by this volume in the doorway too, so an open door can be closed again.
    use_volume = obj("UseVolume", [{"type": "BoxCollider", "Size": [width, height, 0.5], "Center": [0, height / 2, 0],
                                    "IsTrigger": True}], layer="Interaction")
    return obj(kind, [
        {"type": "OpenableInteractiveObject", "IsUsableByAI": True, "DisableCollider": True,
         "ControlOffMeshLink": True, "ScanPosition": "scan", "IsTriggerActivation": True,
         "OpenSound": "sounds/doors/door_open.wav", "CloseSound": "sounds/doors/door_close.wav",
         "HighlightEffect": {"Effect": "templates/effects/Highlight.json", "Position": "scan"}},
        {"type": "Animator", "Controller": "animators/Door.json"},
        {"type": "OffMeshLink", "StartPoint": [0, 0, -1.2], "EndPoint": [0, 0, 1.2], "Radius": 0.5},
        {"type": "AudioSource", "PlayOnAwake": False, "SpatialBlend": 1, "Group": "Effects"},
    ], [leaf, use_volume, frame, obj("ScanPoint", position=(0, 1.3, 0), id="scan")])


def door(name, kind, position, yaw, key=None):
    """A door of a kind in an opening; `yaw` 90 for openings in walls along z. A key locks it until used once."""
    o = {"name": name, "template": "templates/doors/%s.json" % kind, "position": list(position),
         "rotation": [0, yaw, 0]}
    if key:
        o["overrides"] = {"OpenableInteractiveObject": {"ActivationItemID": "InventoryItem." + key}}
    return o


def wrapping_machine(name, position, yaw):
    """The toy factory's gift-wrapping press: the player holds the use button to start it, and it hums a while."""
    panel = box("ControlPanel", (0, 1.45, 0.5), (0.8, 0.5, 0.12), "trim_gold", nav=False)
    panel["layer"] = "Interaction"
    return obj(name, [
        {"type": "AnimatedInteractiveObject", "ActivationDuration": 1.5, "Duration": 4,
         "ActivationSound": "sounds/machines/button_press.wav",
         "RunningSound": "sounds/machines/washing_machine_loop.wav",
         "AttractEnemyChance": 0.5, "ScanPosition": "pressScan",
         "HighlightEffect": {"Effect": "templates/effects/Highlight.json", "Position": "pressScan"}},
        {"type": "Animator", "Controller": "animators/Interaction.json"},
        {"type": "AudioSource", "PlayOnAwake": False, "SpatialBlend": 1, "Group": "Effects"},
    ], [
        obj("Model", children=[
            box("Body", (0, 0.6, 0), (1.4, 1.2, 0.9), "metal", nav=True),
            box("Lamp", (0, 1.3, 0), (0.25, 0.2, 0.25), "lamp", collider=False, mesh="Sphere"),
        ]),
        panel,
        obj("ScanPoint", position=(0, 1.45, 0.5), id="pressScan"),
    ], position=position, rotation=(0, yaw, 0))


def exit_gate(name, position):
    """The way out in the south wall: the player uses its bars (on the "Interaction" layer, solid, so nobody walks out
    before the game ends) once enough wishes are fulfilled; before that the HUD shows how many are still missing."""
    rods = [box("Rod%d" % i, (-2.75 + 0.5 * i, 1.5, 0), (0.08, 3, 0.08), "metal_dark", collider=False, mesh="Cylinder")
            for i in range(12)]
    rails = [box("Rail" + n, (0, y, 0), (6, 0.12, 0.12), "metal_dark", collider=False) for n, y in (("Low", 0.3),
                                                                                                   ("High", 2.9))]
    bars = obj("Bars", [{"type": "BoxCollider", "Size": [6, 3, 0.3], "Center": [0, 1.5, 0], "NavStatic": True}],
               rods + rails, layer="Interaction")
    return obj(name, [
        {"type": "ExitInteractiveObject", "Icon": icon("object_exit"), "HintIcon": icon("object_exit"),
         "ItemNameTextID": 1600, "ScanPosition": "exitScan",
         "ActivationSound": "sounds/doors/vip_door_open.wav",
         "HighlightEffect": {"Effect": "templates/effects/Highlight.json", "Position": "exitScan"}},
        {"type": "AudioSource", "PlayOnAwake": False, "SpatialBlend": 1, "Group": "Effects"},
    ], [
        bars,
        box("PostWest", (-3.2, 1.6, 0), (0.4, 3.2, 0.6), "wall_stone_dark", nav=True),
        box("PostEast", (3.2, 1.6, 0), (0.4, 3.2, 0.6), "wall_stone_dark", nav=True),
        box("Arch", (0, 4.3, 0), (7, 1.2, 1.2), "exit_sign", collider=False),
        obj("ScanPoint", position=(0, 1.3, 0.3), id="exitScan"),
    ], position=position)


def interactive_objects():
    """The doors in the buildings' openings, the machines and the exit gate. Two inner doors are locked; the rooms behind them have
    another way in, so nothing lies only behind a lock."""
    return obj("InteractiveObjects", children=[
        door("StoreSouthDoor", "Door", (-17, 0, -11), 90),
        door("StoreHallDoor", "DoorWide", (-17, 0, 9), 90),
        door("StoreroomDoor", "DoorNarrow", (-29, 0, 2), 0),
        door("WorkshopDoor", "DoorNarrow", (-21, 0, 2), 0, key="KeyRed"),
        door("FactoryHallDoor", "DoorWide", (17, 0, 9), 90),
        door("FactorySouthDoor", "Door", (17, 0, -14), 90),
        door("FactoryOfficeDoor", "DoorNarrow", (21, 0, 2), 0),
        door("FactoryDepotDoor", "DoorNarrow", (29, 0, 2), 0),
        door("FactoryInnerDoor", "DoorNarrow", (25, 0, -9), 90, key="KeyBlue"),
        door("CasinoDoor", "DoorCasino", (0, 0, 23), 0),
        wrapping_machine("WrappingMachine", (22, 0, 12.5), 180),
        exit_gate("ExitGate", (0, 0, -40)),
    ])


# The town of Merrowby on the morning of 24 December: the entrance with the exit in the south, a main street of
# shops up to the square with its tree, the department store in the west, the toy factory in the east and the
# casino at the head of the square.
def level():
    spawns = obj("SpawnPoints", children=[
        player_spawn("PlayerStart", (0, 0, -34), 0, (1, 1)),
        player_spawn("PlayerRetry", (2, 0, -34), 0, (2, 100)),
        enemy_spawn("GuardFountain", "Agent.PatrolRobot", (0, 0, 6.5), 180, "Easy"),
        enemy_spawn("GuardStore", "Agent.SentryRobot", (-25, 0, 8), 90, "Normal"),
        enemy_spawn("GuardFactory", "Agent.PatrolRobot", (25, 0, 10), 270, "Normal"),
        enemy_spawn("GuardHunter", "Agent.HunterRobot", (0, 0, 18), 180, "Hard"),
        gift_spawns(),
        tool_spawns(),
    ])
    add_patrol_routes(spawns)
    music = obj("Music", [{"type": "AudioSource", "Clip": "music/level_loop.wav", "Loop": True, "PlayOnAwake": False,
                           "Group": "Music", "Priority": 0}])
    pursuit = obj("MusicPursuit", [{"type": "AudioSource", "Loop": True, "PlayOnAwake": False, "Group": "Music",
                                    "Priority": 0}])
    # The ambience of the ducts and low places, faded in while the player crouches; its volume is where it fades to.
    shaft = obj("BackgroundShaft", [{"type": "AudioSource", "Clip": "sounds/ambience/shaft_loop.wav", "Loop": True,
                                     "Volume": 0.6, "PlayOnAwake": False, "Group": "Effects"}])
    channels = [music, pursuit, shaft] + [obj(name, [{"type": "AudioSource", "PlayOnAwake": False, "Group": "Effects"}])
                                          for name in ("Footsteps", "Effects", "Interactives")]
    managers = obj("Managers", children=[
        obj("SpawnManager", [{"type": "SpawnManager"}]),
        obj("WaypointsManager", [{"type": "WaypointsManager"}]),
        obj("AudioManager", [{"type": "AudioManager", "PursuitSounds": {"Clips": ["music/pursuit_intro.wav",
                                                                                  "music/pursuit_loop.wav"]}}],
            channels),
        obj("MoneyManager", [{"type": "MoneyManager"}]),
        obj("EmotesManager", [{"type": "EmotesManager"}]),
        obj("EffectManager", [{"type": "EffectManager", "Effects": ["templates/effects/PickupSparks.json",
                                                                   "templates/effects/PickupGlow.json",
                                                                   "templates/effects/Highlight.json"]}]),
        obj("GameplayAdsManager", [{"type": "GameplayADsManager"}]),
    ])
    level_abilities.add_to_level(managers, spawns)
    # Low places the player passes only crouched: it crouches on walking in and stands up once clear.
    zones = obj("CrouchZones", children=[
        crouch_zone("StoreDuct", (-25, 0.75, -8), (4.4, 1.5, 2.0)),
        crouch_zone("ConveyorHood", (29, 0.75, 7.2), (7.0, 1.5, 3.6)),
    ])
    director = obj("Director", [{"type": "GameplayDirector", "InitialDifficulty": "Normal"}],
                   [managers, spawns, zones, patrol_waypoints(), emote_points(), interactive_objects()])
    director["children"].append(level_security.security())
    level_guards.add_guards(director)
    director["children"].append(level_machines.machines())
    director["children"].append(level_hiding.hiding_and_noise())
    director["children"].append(level_hides.hides())
    level_objects.furnish(director, PICKUP_MODELS)
    director["children"].append(level_zones.zones())
    town = obj("Town", children=[
        box("Ground", (0, -0.5, -2.5), (70, 1, 75), "snow", walkable=True, tag="Concrete"),
        box("Street", (0, 0.01, -15), (10, 0.02, 26), "floor_cobbles", collider=False),
        box("Square", (0, 0.01, 9), (28, 0.02, 22), "floor_tiles", collider=False),
        box("Plaza", (0, 0.01, -34), (24, 0.02, 12), "floor_cobbles", collider=False),
        level_looks.capped(box("BoundaryWest", (-35, 2.5, -2.5), (1, 5, 75), "wall_stone", nav=True)),
        level_looks.capped(box("BoundaryEast", (35, 2.5, -2.5), (1, 5, 75), "wall_stone", nav=True)),
        level_looks.capped(box("BoundaryNorth", (0, 2.5, 35), (70, 5, 1), "wall_stone", nav=True)),
        level_looks.capped(box("BoundarySouthWest", (-19, 2.5, -40), (32, 5, 1), "wall_stone", nav=True)),
        level_looks.capped(box("BoundarySouthEast", (19, 2.5, -40), (32, 5, 1), "wall_stone", nav=True)),
        shop_front("Bakery", -14, -5, -26, -15, True, "wall_brick", "neon_gold"),
        shop_front("Arcade", -14, -5, -13, -4, True, "wall_plaster", "neon_pink"),
        shop_front("Lifts", 5, 14, -26, -15, False, "wall_stone_dark", "neon_gold"),
        shop_front("ToyShop", 5, 14, -13, -4, False, "wall_wood_panel", "neon_pink"),
        department_store(),
        toy_factory(),
        casino(),
        tree("Tree", (0, 0, 10), 5.0),
        level_looks.capped(box("Fountain", (0, 0.4, 2), (4, 0.8, 4), "wall_stone", mesh="Cylinder", nav=True), "ice",
                           0.9, 0.04),
        tree("ParkTreeWest", (-24, 0, -33), 4.0), tree("ParkTreeEast", (24, 0, -33), 4.0),
        tree("ParkTreeSouth", (-28, 0, -28), 3.5),
        lamp("LampWest", (-8, 3.2, 6)), lamp("LampEast", (8, 3.2, 6)), lamp("LampNorth", (0, 3.2, 18)),
        lamp("LampStreet", (4, 3.2, -20)), lamp("LampPlaza", (-9, 3.2, -33)),
        level_looks.bench(box("BenchWest", (-10, 0.3, 12), (0.8, 0.6, 2.4), "wood", nav=True), -1),
        level_looks.bench(box("BenchEast", (10, 0.3, 12), (0.8, 0.6, 2.4), "wood", nav=True), 1),
        level_looks.bench(box("BenchPlaza", (8, 0.3, -36), (2.4, 0.6, 0.8), "wood", nav=True), -1),
        box("Crate", (-4, 0.5, -30), (1, 1, 1), "cardboard", nav=True),
        level_looks.town_dressing(),
    ])
    world = obj("World", [{"type": "NavMeshSettings", "AgentRadius": 0.35, "AgentHeight": 1.8, "AgentClimb": 0.35,
                           "AgentSlope": 40, "CellSize": 0.15, "CellHeight": 0.1}], [
        # Looks down the main street until the player takes it at its first spawn.
        obj("MainCamera", [{"type": "Camera", "FieldOfView": 65, "Near": 0.05, "Far": 120, "Background": "#D9E2EE"},
                           {"type": "AudioListener"}], position=(0, 2.2, -37), rotation=(6, 0, 0), tag="MainCamera"),
        # A low sun of a winter morning in the south-east, and a pale sky that the fog fades the far streets into.
        obj("Sun", [{"type": "Light", "Type": "Directional", "Color": "#FFE2BC", "Intensity": 1.15, "Shadows": True}],
            rotation=(24, -30, 0)),
        obj("Air", [{"type": "RenderSettings", "AmbientSky": "#AFC3E0", "AmbientGround": "#B4A898",
                     "AmbientIntensity": 0.85, "Fog": True, "FogColor": "#E9E2DE", "FogStart": 22, "FogEnd": 75,
                     "Sky": True, "SkyHorizon": "#E9E2DE", "SkyZenith": "#7FA8DC", "SkyExponent": 0.55,
                     "SunGlow": 1.0}]),
        town,
    ])
    return {"objects": [obj("scene", [{"type": "GameScene"},
                                      {"type": "SceneManager", "LoadingScreen": "templates/LoadingScreen.json"}],
                            [world, director])]}


def name_hash(name):
    """The animator's stable hash of a parameter name (FNV-1a, never 0)."""
    h = 2166136261
    for c in name.encode("utf-8"):
        h = ((h ^ c) * 16777619) & 0xFFFFFFFF
    h = h or 1
    return h - (1 << 32) if h >= (1 << 31) else h


def anim_param(name, kind):
    return {"Name": name, "NameHash": name_hash(name), "Type": {"float": 1, "bool": 4, "trigger": 9}[kind]}


def sounds(folder, names):
    return {"Clips": ["sounds/%s/%s.wav" % (folder, n) for n in names]}


def emote_bubble(height):
    """The bubble over an agent's head, clear of its body: the icon and, under it, the bar of a guard's suspicion."""
    return obj("EmoteBubble", [{"type": "EmoteHUDControl"}], [
        obj("Icon", [{"type": "Billboard", "Size": [1.0, 1.0]}]),
        obj("Fill", [{"type": "Billboard", "Color": "#FFB020", "Size": [1.0, 0.16]}], position=(0, -0.65, 0)),
    ], position=(0, height, 0), active=False)


def voices():
    """The audio sources every agent carries: its own, its emotes' and its voice's."""
    return [obj("Emotes", [{"type": "AudioSource", "PlayOnAwake": False, "SpatialBlend": 1, "Group": "Effects"}]),
            obj("AudioSpeaker", [{"type": "AudioSource", "PlayOnAwake": False, "SpatialBlend": 1, "Group": "Effects"}])]


HEARING_RANGE = 20  # m: a noise draws the guards of its part of the town (and the nearest guard anywhere)


def robot(kind, body, sight_range, sight_angle):
    """A guard robot: a round body, a head and one glowing eye whose colour shows its mood. It sees from the eye
    point in front of its head, along the head's heading."""
    return obj(kind, [
        {"type": "Enemy"}, {"type": "AIStateMachine"}, {"type": "ComponentSensors", "EyesPosition": "eyes"},
        {"type": "AIConfig", "SightRange": sight_range, "SightAngle": sight_angle, "HearingRange": HEARING_RANGE,
         "AnimMapping": {"Move": anim_param("Speed", "float"), "MoveAlerted": anim_param("Speed", "float"),
                         "IdleAlerted": anim_param("Alerted", "bool"), "Attack": anim_param("Attack", "trigger")},
         "AlertEmoteID": "Emote.Alert", "AttackEmoteID": "Emote.Attack",
         "IdleSounds": sounds("guard", ["guard_idle_1", "guard_idle_2", "guard_idle_3"]),
         "PatrolSounds": sounds("guard", ["guard_patrol_1", "guard_patrol_2", "guard_patrol_3"])},
        {"type": "ComponentSpeaker", "SpeakInterval": {"Min": 4, "Max": 12}}, {"type": "ComponentEmotes"},
        {"type": "CapsuleCollider", "Radius": 0.35, "Height": 1.8, "Center": [0, 0.9, 0]},
        {"type": "NavMeshAgent", "Speed": 0, "Acceleration": 8, "AngularSpeed": 240, "StoppingDistance": 0.2,
         "Radius": 0.35, "Height": 1.8},
        {"type": "Animator", "Controller": "animators/Guard.json"},
        {"type": "AudioSource", "PlayOnAwake": False, "SpatialBlend": 1, "Group": "Effects"},
    ], [
        *level_looks.robot_parts(body, "guard_trim"),
        obj("Aim", position=(0, 1.4, 0), id="aim"),
        emote_bubble(3.0),
        obj("EyePoint", position=(0, 1.6, 0.3), id="eyes"),
    ] + voices(), tag="Enemy", layer="Enemy")


def bystander(kind, coat):
    """A person of Merrowby out on Christmas Eve: a coat, a head and a hat."""
    return obj(kind, [
        {"type": "NPC"}, {"type": "ComponentSpeaker", "SpeakInterval": {"Min": 6, "Max": 15}},
        {"type": "ComponentEmotes"},
        {"type": "AIScriptCommandManager"},
        {"type": "CapsuleCollider", "Radius": 0.3, "Height": 1.8, "Center": [0, 0.9, 0]},
        {"type": "NavMeshAgent", "Speed": 0, "Acceleration": 6, "AngularSpeed": 200, "StoppingDistance": 0.2,
         "Radius": 0.3, "Height": 1.8},
        {"type": "Animator", "Controller": "animators/Bystander.json"},
        {"type": "AudioSource", "PlayOnAwake": False, "SpatialBlend": 1, "Group": "Effects"},
    ], [
        *level_looks.bystander_parts(coat),
        emote_bubble(3.0),
    ] + voices())


def footstep_sets():
    def clips(surface, kind):
        return sounds("footsteps", ["%s_%s_%d" % (surface, kind, i) for i in range(1, 5)])
    return [{"SurfaceID": s.capitalize(), "WalkSounds": clips(s, "walk"), "RunSounds": clips(s, "run"),
             "StealthSounds": clips(s, "stealth")} for s in ("concrete", "wood", "carpet", "metal")]


def player():
    """The player: a capsule with the camera rig (the mount that keeps out of walls, the holder that looks up and
    down and sinks when crouching), the footsteps and a low point guards aim at under the box."""
    return obj("Player", [
        {"type": "Player", "RaycastTarget": "aim", "TargetPositionLow": "low",
         "HurtSounds": sounds("pickups", ["hurt_1", "hurt_2", "hurt_3"]),
         "MeleeSounds": sounds("pickups", ["melee_hit"])},
        {"type": "CharacterController", "Height": 1.8, "Radius": 0.35, "Center": [0, 0.9, 0], "StepOffset": 0.35,
         "SlopeLimit": 45},
        {"type": "ComponentPlayerController", "LookClampAngle": {"Min": -80, "Max": 80}},
        {"type": "ComponentFootSteps", "SurfaceData": footstep_sets(), "StandingVolume": 0.25,
         "CrouchingVolume": 0.1},
        {"type": "InteractiveObjectSensor", "ScanInterval": 0.15, "RaycastRadius": 0.15},
        {"type": "PickupSensor", "ScanInterval": 0.15, "PickupDistance": 2.5, "RaycastRadius": 0.15},
        {"type": "AudioSource", "PlayOnAwake": False, "Group": "Effects"},
        level_hiding.pusher(),
        {"type": "AbilityManager"},
    ], [
        obj("CameraMount", [{"type": "CameraCollisionDetector", "Speed": 3, "Radius": 0.2}], [
            obj("CameraHolder", position=(0, 0.7, 0)),
        ], position=(0, 0.9, 0.2)),
        obj("Footsteps", [{"type": "AudioSource", "PlayOnAwake": False, "Group": "Effects"}]),
        obj("Low", position=(0, 0.4, 0), id="low"),
        # Where guards look for the player, its chest; it sinks with the capsule when the player crouches.
        obj("Aim", position=(0, 1.2, 0), id="aim"),
    ] + voices(), tag="Player", layer="Player")


def agent_templates():
    return {
        "templates/agents/Player.json": player(),
        "templates/effects/PickupSparks.json": obj("PickupSparks", [{"type": "GameplayEffect", "Lifetime": 0.8,
                                                                      "PreCacheAmount": 4}], [
            obj("Sparks", [{"type": "ParticleSystem", "Duration": 0.3, "Looping": False, "PlayOnAwake": False,
                            "Lifetime": [0.4, 0.8], "Speed": [1.5, 3.0], "Size": [0.05, 0.12],
                            "ColorStart": "#FFE08A", "ColorEnd": [1.0, 0.5, 0.3, 0.0], "Gravity": 0.6}])]),
        # Golden motes rising round a gift or tool while the player is near and facing it.
        "templates/effects/PickupGlow.json": obj("PickupGlow", [{"type": "GameplayEffect", "Lifetime": 0,
                                                                  "PreCacheAmount": 4}], [
            obj("Motes", [{"type": "ParticleSystem", "Duration": 1.0, "Looping": True, "PlayOnAwake": False,
                           "Lifetime": [0.8, 1.4], "Speed": [0.2, 0.5], "Size": [0.04, 0.08], "Rate": 14,
                           "Shape": "Hemisphere", "Radius": 0.35, "ColorStart": "#FFE08A",
                           "ColorEnd": [1.0, 0.85, 0.4, 0.0], "Gravity": -0.1, "Additive": True}])]),
        # The faint twinkle over a usable object the player is near and facing (its renderers pulse too).
        "templates/effects/Highlight.json": obj("Highlight", [{"type": "GameplayEffect", "Lifetime": 0,
                                                                "PreCacheAmount": 4}], [
            obj("Twinkle", [{"type": "ParticleSystem", "Duration": 1.0, "Looping": True, "PlayOnAwake": False,
                             "Lifetime": [0.5, 0.9], "Speed": [0.1, 0.3], "Size": [0.03, 0.07],
                             "ColorStart": "#FFF1C0", "ColorEnd": [1.0, 0.8, 0.4, 0.0], "Gravity": -0.1,
                             "Rate": 8}])]),
        **level_abilities.templates(),
        "templates/agents/PatrolRobot.json": robot("PatrolRobot", "guard_body", 12, 60),
        "templates/agents/SentryRobot.json": robot("SentryRobot", "metal", 15, 45),
        "templates/agents/HunterRobot.json": robot("HunterRobot", "metal_dark", 16, 70),
        "templates/agents/Shopper.json": bystander("Shopper", "bystander_coat_red"),
        "templates/agents/Caretaker.json": bystander("Caretaker", "bystander_coat_green"),
    }


def part(mesh, position, size, material, rotation=None):
    return (mesh, position, size, material, rotation)


def pair(parts_at, dx):
    """The same parts mirrored left and right by dx."""
    return parts_at(-dx) + parts_at(dx)


# The model of every gift and tool, built from primitives: (mesh, position, size, material, rotation) on the
# ground around the pickup's origin, front toward +z. Sizes are larger than life where life would not read on a
# phone (a watch, a key).
PICKUP_MODELS = {
    "Teddy": [
        part("Sphere", (0, 0.22, 0), (0.34, 0.38, 0.3), "toy_fur"),
        part("Sphere", (0, 0.22, 0.08), (0.22, 0.26, 0.16), "toy_fur_dark"),
        part("Sphere", (0, 0.5, 0), (0.27, 0.25, 0.25), "toy_fur"),
        part("Sphere", (0, 0.47, 0.11), (0.12, 0.09, 0.08), "toy_fur_dark"),
        part("Sphere", (0, 0.49, 0.155), (0.045, 0.035, 0.03), "toy_black"),
    ] + pair(lambda x: [
        part("Sphere", (x, 0.63, 0), (0.1, 0.1, 0.06), "toy_fur_dark"),
        part("Sphere", (x * 0.45, 0.55, 0.11), (0.035, 0.035, 0.02), "toy_black"),
        part("Sphere", (x * 1.6, 0.27, 0.03), (0.11, 0.2, 0.11), "toy_fur", (0, 0, 25 if x > 0 else -25)),
        part("Sphere", (x * 0.9, 0.07, 0.09), (0.14, 0.12, 0.18), "toy_fur"),
    ], 0.11),
    "Doll": [
        part("Cone", (0, 0.18, 0), (0.32, 0.36, 0.32), "toy_pink"),
        part("Cylinder", (0, 0.4, 0), (0.13, 0.14, 0.12), "toy_pink"),
        part("Sphere", (0, 0.56, 0), (0.2, 0.2, 0.2), "toy_skin"),
        part("Sphere", (0, 0.6, -0.03), (0.23, 0.17, 0.21), "toy_yellow"),
        part("Box", (0, 0.48, 0), (0.05, 0.05, 0.05), "toy_skin"),
    ] + pair(lambda x: [
        part("Sphere", (x, 0.56, 0.09), (0.03, 0.035, 0.02), "toy_black"),
        part("Capsule", (x * 3.6, 0.34, 0), (0.05, 0.09, 0.05), "toy_skin", (0, 0, 20 if x > 0 else -20)),
        part("Sphere", (x * 4.2, 0.5, -0.05), (0.07, 0.16, 0.07), "toy_yellow"),
    ], 0.04),
    "Dinosaur": [
        part("Capsule", (0, 0.45, 0), (0.42, 0.3, 0.42), "fabric_green", (90, 0, 0)),
        part("Capsule", (0, 0.75, 0.3), (0.16, 0.22, 0.16), "fabric_green", (-30, 0, 0)),
        part("Sphere", (0, 0.95, 0.42), (0.26, 0.22, 0.34), "fabric_green"),
        part("Cone", (0, 0.42, -0.6), (0.22, 0.55, 0.22), "fabric_green", (-100, 0, 0)),
    ] + pair(lambda x: [
        part("Sphere", (x * 0.4, 1.0, 0.52), (0.05, 0.06, 0.04), "toy_black"),
        part("Cylinder", (x, 0.15, 0.18), (0.14, 0.3, 0.14), "fabric_green"),
        part("Cylinder", (x, 0.15, -0.2), (0.15, 0.3, 0.15), "fabric_green"),
    ], 0.15) + [
        part("Cone", (0, 0.7, z), (0.12, 0.14, 0.12), "toy_yellow") for z in (0.12, -0.08, -0.28)
    ],
    "SnowGlobe": [
        part("Cylinder", (0, 0.06, 0), (0.34, 0.12, 0.34), "wood_dark"),
        part("Cylinder", (0, 0.13, 0), (0.28, 0.03, 0.28), "toy_gold"),
        part("Cone", (0.04, 0.25, 0), (0.1, 0.18, 0.1), "tree_green"),
        part("Sphere", (-0.06, 0.19, 0.03), (0.08, 0.08, 0.08), "toy_white"),
        part("Sphere", (-0.06, 0.25, 0.03), (0.055, 0.055, 0.055), "toy_white"),
        part("Sphere", (0, 0.29, 0), (0.34, 0.34, 0.34), "glass"),
    ],
    "Xylophone": pair(lambda x: [part("Box", (x, 0.05, 0), (0.04, 0.05, 0.5), "wood_dark")], 0.16) + [
        part("Box", (0, 0.09, 0.2 - i * 0.08), (0.46 - i * 0.05, 0.03, 0.065), m)
        for i, m in enumerate(["fabric_red", "toy_orange", "toy_yellow", "fabric_green", "fabric_blue",
                               "toy_purple"])
    ] + [
        part("Cylinder", (0.1, 0.14, 0.05), (0.02, 0.3, 0.02), "wood", (80, 30, 0)),
        part("Sphere", (0.17, 0.16, 0.18), (0.06, 0.06, 0.06), "fabric_red"),
    ],
    "PaintSet": [
        part("RoundedBox", (0, 0.04, 0), (0.5, 0.08, 0.34), "toy_fur"),
    ] + [
        part("Cylinder", (-0.18 + (i % 4) * 0.12, 0.085, 0.07 - (i // 4) * 0.12), (0.09, 0.02, 0.09), m)
        for i, m in enumerate(["fabric_red", "toy_yellow", "fabric_blue", "fabric_green", "toy_purple",
                               "toy_orange", "toy_pink", "toy_black"])
    ] + [
        part("Cylinder", (0, 0.1, 0.16), (0.025, 0.4, 0.025), "wood", (0, 0, 88)),
        part("Cone", (0.22, 0.1, 0.16), (0.035, 0.06, 0.035), "toy_black", (0, 0, -90)),
    ],
    "Puzzle": [
        part("RoundedBox", (0, 0.04, 0), (0.46, 0.08, 0.46), "toy_paper"),
    ] + [
        part("Box", (-0.1 + (i % 2) * 0.2, 0.085, -0.1 + (i // 2) * 0.2), (0.18, 0.02, 0.18), m)
        for i, m in enumerate(["fabric_red", "fabric_blue", "toy_yellow", "fabric_green"])
    ] + [
        part("Box", (0, 0.26, -0.12), (0.26, 0.26, 0.06), "toy_orange", (-10, 0, 0)),
        part("Cylinder", (0, 0.41, -0.145), (0.1, 0.06, 0.1), "toy_orange", (80, 0, 0)),
        part("Cylinder", (0.15, 0.26, -0.12), (0.1, 0.06, 0.1), "toy_orange", (80, 0, 0)),
    ],
    "ToyRocket": [
        part("Cylinder", (0, 0.32, 0), (0.2, 0.42, 0.2), "rocket_body"),
        part("Cone", (0, 0.64, 0), (0.2, 0.22, 0.2), "rocket_fin"),
        part("Sphere", (0, 0.4, 0.09), (0.09, 0.09, 0.04), "fabric_blue"),
        part("Cone", (0, 0.06, 0), (0.12, 0.12, 0.12), "rocket_flame", (180, 0, 0)),
    ] + [
        part("Box", (0.12 * dx, 0.18, 0.12 * dz), (0.03 if dx else 0.1, 0.2, 0.1 if dx else 0.03), "rocket_fin")
        for dx, dz in ((1, 0), (-1, 0), (0, 1), (0, -1))
    ],
    "ToyRobot": [
        part("RoundedBox", (0, 0.3, 0), (0.28, 0.26, 0.18), "metal"),
        part("Box", (0, 0.32, 0.095), (0.12, 0.08, 0.02), "screen"),
        part("RoundedBox", (0, 0.54, 0), (0.22, 0.18, 0.18), "metal"),
        part("Cylinder", (0, 0.68, 0), (0.02, 0.1, 0.02), "metal_dark"),
        part("Sphere", (0, 0.74, 0), (0.05, 0.05, 0.05), "fabric_red"),
    ] + pair(lambda x: [
        part("Sphere", (x, 0.56, 0.09), (0.05, 0.05, 0.03), "guard_eye_idle"),
        part("Capsule", (x * 3.7, 0.3, 0), (0.07, 0.11, 0.07), "metal_dark"),
        part("Box", (x * 1.6, 0.09, 0), (0.09, 0.18, 0.12), "metal_dark"),
    ], 0.05),
    "ToyCar": [
        part("RoundedBox", (0, 0.12, 0), (0.28, 0.12, 0.5), "fabric_red"),
        part("RoundedBox", (0, 0.22, -0.03), (0.24, 0.11, 0.26), "fabric_red"),
        part("Box", (0, 0.22, 0.1), (0.2, 0.08, 0.01), "glass"),
        part("Box", (0, 0.13, 0.251), (0.2, 0.04, 0.01), "toy_gold"),
    ] + [
        part("Cylinder", (0.15 * sx, 0.07, 0.16 * sz), (0.14, 0.06, 0.14), "toy_black", (0, 0, 90))
        for sx in (-1, 1) for sz in (-1, 1)
    ],
    "Train": [
        part("Box", (0, 0.14, 0), (0.22, 0.06, 0.56), "toy_black"),
        part("Cylinder", (0, 0.26, 0.07), (0.2, 0.34, 0.2), "fabric_green", (90, 0, 0)),
        part("RoundedBox", (0, 0.3, -0.17), (0.24, 0.28, 0.2), "fabric_red"),
        part("Box", (0, 0.46, -0.17), (0.28, 0.04, 0.24), "toy_black"),
        part("Cylinder", (0, 0.43, 0.16), (0.08, 0.14, 0.08), "toy_black"),
        part("Cone", (0, 0.53, 0.16), (0.12, 0.06, 0.12), "toy_black", (180, 0, 0)),
        part("Cylinder", (0, 0.26, 0.245), (0.16, 0.02, 0.16), "toy_gold", (90, 0, 0)),
    ] + [
        part("Cylinder", (0.12 * sx, 0.08, z), (0.15, 0.04, 0.15), "fabric_red", (0, 0, 90))
        for sx in (-1, 1) for z in (-0.16, 0.0, 0.16)
    ],
    "Football": [
        part("Sphere", (0, 0.17, 0), (0.34, 0.34, 0.34), "toy_white"),
    ] + [
        part("Sphere", (0.16 * x, 0.17 + 0.16 * y, 0.16 * z), (0.09, 0.09, 0.09), "toy_black")
        for x, y, z in ((1, 0, 0), (-1, 0, 0), (0, 1, 0), (0, 0, 1), (0, 0, -1), (0.58, 0.58, 0.58),
                        (-0.58, 0.58, 0.58), (0.58, 0.58, -0.58), (-0.58, 0.58, -0.58), (0.7, -0.4, 0.6),
                        (-0.7, -0.4, -0.6))
    ],
    "Sledge": pair(lambda x: [
        part("Box", (x, 0.03, -0.05), (0.05, 0.05, 1.0), "fabric_red"),
        part("Box", (x, 0.12, 0.51), (0.05, 0.05, 0.26), "fabric_red", (-50, 0, 0)),
        part("Box", (x, 0.13, -0.3), (0.04, 0.2, 0.04), "fabric_red"),
        part("Box", (x, 0.13, 0.2), (0.04, 0.2, 0.04), "fabric_red"),
    ], 0.22) + [
        part("Box", (0, 0.25, z), (0.56, 0.04, 0.16), "wood") for z in (-0.4, -0.2, 0.0, 0.2)
    ] + [part("Cylinder", (0, 0.22, 0.6), (0.03, 0.46, 0.03), "toy_gold", (0, 0, 90))],
    "Drone": [
        part("RoundedBox", (0, 0.1, 0), (0.18, 0.08, 0.18), "toy_orange"),
        part("Sphere", (0, 0.06, 0.08), (0.06, 0.06, 0.06), "toy_black"),
    ] + [
        p for sx in (-1, 1) for sz in (-1, 1) for p in (
            part("Box", (0.11 * sx, 0.12, 0.11 * sz), (0.2, 0.025, 0.03), "toy_grey", (0, 45 * sx * sz, 0)),
            part("Cylinder", (0.19 * sx, 0.14, 0.19 * sz), (0.04, 0.04, 0.04), "toy_black"),
            part("Cylinder", (0.19 * sx, 0.165, 0.19 * sz), (0.2, 0.01, 0.2), "glass"),
            part("Cylinder", (0.19 * sx, 0.166, 0.19 * sz), (0.2, 0.005, 0.02), "fabric_blue", (0, 30, 0)),
            part("Cylinder", (0.12 * sx, 0.03, 0.12 * sz), (0.02, 0.06, 0.02), "toy_grey"))
    ],
    "Scarf": [
        part("RoundedBox", (0.16 * math.cos(a), 0.42 + 0.16 * math.sin(a), 0), (0.14, 0.08, 0.1),
             "fabric_red" if i % 2 else "toy_white", (0, 0, math.degrees(a) + 90))
        for i, a in ((i, i * math.pi / 4) for i in range(8))
    ] + [
        part("RoundedBox", (x, 0.15, 0.05), (0.1, 0.3, 0.04), "fabric_red", (0, 0, 8 if x < 0 else -8))
        for x in (-0.07, 0.07)
    ] + [
        part("Box", (x, 0.17, 0.072), (0.101, 0.04, 0.005), "fabric_green", (0, 0, 8 if x < 0 else -8))
        for x in (-0.07, 0.07)
    ] + [
        part("Box", (x + dx, 0.0, 0.05), (0.012, 0.05, 0.012), "toy_white")
        for x in (-0.09, 0.09) for dx in (-0.03, 0.0, 0.03)
    ],
    "Mittens": pair(lambda x: [
        part("RoundedBox", (x, 0.2, 0), (0.18, 0.26, 0.1), "fabric_green" if x < 0 else "fabric_red",
             (0, 0, -10 if x > 0 else 10)),
        part("Capsule", (x * 1.75, 0.22, 0), (0.06, 0.05, 0.06), "fabric_green" if x < 0 else "fabric_red",
             (0, 0, 50 if x > 0 else -50)),
        part("Cylinder", (x * 1.05, 0.05, 0), (0.2, 0.1, 0.12), "toy_white"),
        part("Sphere", (x, 0.22, 0.05), (0.06, 0.06, 0.01), "toy_white"),
    ], 0.12),
    "BobbleHat": [
        part("Sphere", (0, 0.15, 0), (0.32, 0.32, 0.32), "fabric_blue"),
        part("Cylinder", (0, 0.06, 0), (0.34, 0.12, 0.34), "toy_white"),
        part("Cylinder", (0, 0.2, 0), (0.325, 0.03, 0.325), "toy_white"),
        part("Cylinder", (0, 0.26, 0), (0.27, 0.03, 0.27), "toy_white"),
        part("Sphere", (0, 0.34, 0), (0.14, 0.14, 0.14), "fabric_red"),
    ],
    "Book": [
        part("Box", (0, 0.22, 0), (0.32, 0.44, 0.08), "fabric_red", (-8, 0, 0)),
        part("Box", (0.012, 0.22, 0), (0.31, 0.42, 0.06), "toy_paper", (-8, 0, 0)),
        part("Box", (0, 0.27, 0.046), (0.2, 0.1, 0.005), "toy_gold", (-8, 0, 0)),
        part("Box", (0, 0.15, 0.036), (0.16, 0.025, 0.005), "toy_gold", (-8, 0, 0)),
        part("Box", (0.05, 0.01, 0.02), (0.04, 0.06, 0.01), "toy_yellow"),
    ],
    "BoardGame": [
        part("Box", (0, 0.04, 0), (0.5, 0.08, 0.5), "fabric_green"),
    ] + [
        part("Box", (-0.15 + (i % 4) * 0.1, 0.082, -0.15 + (i // 4) * 0.1), (0.1, 0.005, 0.1),
             "toy_white" if (i + i // 4) % 2 == 0 else "fabric_red")
        for i in range(16)
    ] + [
        part("Cone", (0.08, 0.14, 0.06), (0.07, 0.1, 0.07), "fabric_blue"),
        part("Sphere", (0.08, 0.2, 0.06), (0.05, 0.05, 0.05), "fabric_blue"),
        part("RoundedBox", (-0.12, 0.12, -0.1), (0.08, 0.08, 0.08), "toy_white", (0, 20, 0)),
    ],
    "Chocolate": [
        part("Box", (0, 0.03, 0), (0.3, 0.05, 0.5), "wood_dark"),
    ] + [
        part("Box", (-0.07 + (i % 2) * 0.14, 0.06, -0.2 + (i // 2) * 0.1), (0.12, 0.02, 0.08), "wood_dark")
        for i in range(6)
    ] + [
        part("Box", (0, 0.035, 0.14), (0.32, 0.07, 0.24), "fabric_red"),
        part("Box", (0, 0.071, 0.14), (0.1, 0.005, 0.24), "toy_gold"),
    ],
    "Sweets": [
        part("Cylinder", (0, 0.2, 0), (0.025, 0.4, 0.025), "toy_white"),
        part("Cylinder", (0, 0.42, 0), (0.26, 0.05, 0.26), "toy_pink", (90, 0, 0)),
        part("Cylinder", (0, 0.42, 0.005), (0.16, 0.05, 0.16), "toy_white", (90, 0, 0)),
        part("Cylinder", (0, 0.42, 0.01), (0.07, 0.05, 0.07), "fabric_red", (90, 0, 0)),
    ] + [
        p for x, m in ((-0.2, "toy_yellow"), (0.2, "fabric_green")) for p in (
            part("Sphere", (x, 0.06, 0.08), (0.12, 0.1, 0.1), m),
            part("Cone", (x - 0.09, 0.06, 0.08), (0.08, 0.08, 0.08), m, (0, 0, 90)),
            part("Cone", (x + 0.09, 0.06, 0.08), (0.08, 0.08, 0.08), m, (0, 0, -90)))
    ],
    "Telescope": [
        part("Cylinder", (0, 0.5, 0), (0.12, 0.5, 0.12), "fabric_blue", (60, 0, 0)),
        part("Cylinder", (0, 0.63, 0.22), (0.15, 0.08, 0.15), "toy_gold", (60, 0, 0)),
        part("Cylinder", (0, 0.37, -0.22), (0.07, 0.12, 0.07), "toy_black", (60, 0, 0)),
        part("Sphere", (0, 0.46, 0), (0.06, 0.06, 0.06), "toy_gold"),
    ] + [
        part("Cylinder", (0.13 * sx, 0.22, 0.13 * sz), (0.025, 0.5, 0.025), "wood_dark", (-25 * sz, 0, 25 * sx))
        for sx, sz in ((1, 0.6), (-1, 0.6), (0, -1))
    ],
    "Camera": [
        part("RoundedBox", (0, 0.14, 0), (0.36, 0.22, 0.14), "toy_black"),
        part("Box", (0, 0.2, 0), (0.36, 0.04, 0.145), "metal"),
        part("Cylinder", (0, 0.13, 0.1), (0.15, 0.1, 0.15), "metal_dark", (90, 0, 0)),
        part("Cylinder", (0, 0.13, 0.151), (0.1, 0.01, 0.1), "camera_lens", (90, 0, 0)),
        part("Box", (-0.11, 0.28, 0), (0.09, 0.06, 0.08), "metal"),
        part("Cylinder", (0.12, 0.27, 0), (0.05, 0.03, 0.05), "fabric_red"),
        part("Box", (0.13, 0.17, 0.072), (0.06, 0.04, 0.005), "glass"),
    ],
    "Guitar": [
        part("Cylinder", (0, 0.28, 0), (0.5, 0.1, 0.5), "toy_orange", (90, 0, 0)),
        part("Cylinder", (0, 0.6, 0), (0.38, 0.1, 0.38), "toy_orange", (90, 0, 0)),
        part("Cylinder", (0, 0.5, 0.051), (0.13, 0.01, 0.13), "toy_black", (90, 0, 0)),
        part("Box", (0, 0.2, 0.052), (0.18, 0.04, 0.02), "wood_dark"),
        part("Box", (0, 1.0, 0.02), (0.07, 0.7, 0.04), "wood_dark"),
        part("Box", (0, 1.4, 0.02), (0.11, 0.16, 0.04), "wood_dark"),
    ] + [part("Box", (x, 0.75, 0.06), (0.006, 0.95, 0.006), "metal") for x in (-0.02, 0, 0.02)],
    "Headphones": [
        part("Box", (0, 0.46, 0), (0.2, 0.04, 0.06), "toy_black"),
    ] + pair(lambda x: [
        part("Box", (x * 0.6, 0.42, 0), (0.12, 0.04, 0.06), "toy_black", (0, 0, -35 if x > 0 else 35)),
        part("Box", (x * 0.95, 0.32, 0), (0.04, 0.16, 0.06), "toy_black"),
        part("Cylinder", (x, 0.16, 0), (0.18, 0.08, 0.18), "fabric_red", (0, 0, 90)),
        part("Cylinder", (x * 0.8, 0.16, 0), (0.14, 0.03, 0.14), "toy_black", (0, 0, 90)),
    ], 0.16),
    "Skates": pair(lambda x: [
        part("RoundedBox", (x, 0.25, -0.04), (0.12, 0.28, 0.14), "toy_white"),
        part("RoundedBox", (x, 0.14, 0.06), (0.12, 0.1, 0.2), "toy_white"),
        part("Box", (x, 0.045, 0.02), (0.015, 0.05, 0.36), "metal"),
        part("Box", (x, 0.33, 0.03), (0.09, 0.02, 0.02), "fabric_blue"),
    ], 0.1),
    "RollerSkates": pair(lambda x: [
        part("RoundedBox", (x, 0.29, -0.04), (0.12, 0.26, 0.14), "toy_pink"),
        part("RoundedBox", (x, 0.18, 0.05), (0.12, 0.1, 0.2), "toy_pink"),
        part("Box", (x, 0.12, 0.0), (0.1, 0.03, 0.3), "toy_white"),
        part("Cylinder", (x, 0.06, -0.1), (0.09, 0.1, 0.09), "toy_yellow", (0, 0, 90)),
        part("Cylinder", (x, 0.06, 0.1), (0.09, 0.1, 0.09), "toy_yellow", (0, 0, 90)),
    ], 0.1),
    "Phone": [
        part("RoundedBox", (0, 0.22, 0), (0.2, 0.4, 0.03), "toy_black", (-15, 0, 0)),
        part("Box", (0, 0.225, 0.019), (0.17, 0.32, 0.005), "screen", (-15, 0, 0)),
        part("Box", (0, 0.02, 0.02), (0.22, 0.04, 0.12), "toy_grey"),
    ],
    "GameConsole": [
        part("RoundedBox", (0, 0.1, 0), (0.36, 0.1, 0.18), "toy_teal"),
        part("Sphere", (-0.16, 0.08, -0.05), (0.14, 0.12, 0.2), "toy_teal"),
        part("Sphere", (0.16, 0.08, -0.05), (0.14, 0.12, 0.2), "toy_teal"),
        part("Box", (-0.1, 0.155, 0.0), (0.08, 0.02, 0.025), "toy_black"),
        part("Box", (-0.1, 0.155, 0.0), (0.025, 0.02, 0.08), "toy_black"),
    ] + [
        part("Sphere", (0.1 + dx, 0.155, dz), (0.03, 0.02, 0.03), m)
        for dx, dz, m in ((0.035, 0, "fabric_red"), (-0.035, 0, "fabric_blue"), (0, 0.035, "fabric_green"),
                          (0, -0.035, "toy_yellow"))
    ],
    "Perfume": [
        part("RoundedBox", (0, 0.14, 0), (0.18, 0.22, 0.1), "toy_purple"),
        part("RoundedBox", (0, 0.14, 0), (0.2, 0.24, 0.12), "glass"),
        part("Cylinder", (0, 0.28, 0), (0.06, 0.06, 0.06), "toy_gold"),
        part("Sphere", (0, 0.34, 0), (0.09, 0.08, 0.09), "toy_gold"),
    ],
    "Watch": [
        part("Box", (0, 0.01, 0), (0.13, 0.02, 0.56), "toy_fur_dark"),
        part("Cylinder", (0, 0.04, 0), (0.3, 0.06, 0.3), "toy_gold"),
        part("Cylinder", (0, 0.072, 0), (0.25, 0.005, 0.25), "toy_white"),
        part("Box", (0, 0.077, 0.04), (0.016, 0.005, 0.09), "toy_black"),
        part("Box", (0.03, 0.077, 0), (0.07, 0.005, 0.016), "toy_black"),
        part("Cylinder", (0.165, 0.04, 0), (0.04, 0.04, 0.04), "toy_gold", (0, 0, 90)),
    ],
    "Tablet": [
        part("RoundedBox", (0, 0.22, 0), (0.42, 0.3, 0.03), "toy_grey", (-20, 0, 0)),
        part("Box", (0, 0.225, 0.019), (0.37, 0.25, 0.005), "screen", (-20, 0, 0)),
        part("Box", (0, 0.04, -0.06), (0.3, 0.08, 0.1), "toy_black"),
    ],
    "Bike": pair(lambda z: [
        part("Cylinder", (0, 0.32, z), (0.64, 0.06, 0.64), "toy_black", (0, 0, 90)),
        part("Cylinder", (0, 0.32, z), (0.5, 0.065, 0.5), "metal", (0, 0, 90)),
        part("Cylinder", (0, 0.32, z), (0.1, 0.08, 0.1), "metal_dark", (0, 0, 90)),
    ], 0.42) + [
        part("Box", (0, 0.5, 0.02), (0.05, 0.05, 0.7), "fabric_red", (12, 0, 0)),
        part("Box", (0, 0.42, -0.2), (0.05, 0.5, 0.05), "fabric_red", (-20, 0, 0)),
        part("Box", (0, 0.48, 0.34), (0.05, 0.4, 0.05), "fabric_red", (20, 0, 0)),
        part("Box", (0, 0.34, -0.24), (0.05, 0.05, 0.4), "fabric_red"),
        part("RoundedBox", (0, 0.72, -0.27), (0.12, 0.05, 0.2), "toy_black"),
        part("Box", (0, 0.72, 0.4), (0.4, 0.04, 0.04), "metal_dark"),
        part("Sphere", (-0.2, 0.72, 0.4), (0.06, 0.06, 0.06), "toy_black"),
        part("Sphere", (0.2, 0.72, 0.4), (0.06, 0.06, 0.06), "toy_black"),
    ],
    # Tools and other things for the inventory.
    "Coin": [
        part("Cylinder", (0, 0.17, 0), (0.3, 0.05, 0.3), "toy_gold", (90, 0, 0)),
        part("Cylinder", (0, 0.17, 0), (0.2, 0.07, 0.2), "ornament_gold", (90, 0, 0)),
    ],
    "Keycard": [
        part("RoundedBox", (0, 0.18, 0), (0.34, 0.22, 0.02), "fabric_blue", (-10, 0, 0)),
        part("Box", (0, 0.12, 0.012), (0.34, 0.04, 0.005), "toy_navy", (-10, 0, 0)),
        part("Box", (-0.09, 0.16, 0.012), (0.08, 0.06, 0.005), "toy_gold", (-10, 0, 0)),
    ],
    "Ticket": [
        part("Box", (0, 0.16, 0), (0.36, 0.18, 0.01), "toy_yellow", (-10, 0, 12)),
        part("Sphere", (-0.04, 0.15, 0.006), (0.07, 0.07, 0.005), "fabric_red", (-10, 0, 12)),
        part("Box", (0.1, 0.18, 0.006), (0.01, 0.16, 0.003), "toy_orange", (-10, 0, 12)),
    ],
    "Hammer": [
        part("Cylinder", (0, 0.3, 0), (0.05, 0.5, 0.05), "wood", (0, 0, -20)),
        part("Box", (0.09, 0.55, 0), (0.3, 0.09, 0.09), "metal_dark", (0, 0, -20)),
        part("Box", (0.17, 0.565, 0), (0.05, 0.1, 0.1), "metal", (0, 0, -20)),
    ],
    "Wrench": [
        part("RoundedBox", (0, 0.3, 0), (0.06, 0.5, 0.025), "metal", (0, 0, -20)),
        part("Box", (0.09, 0.56, 0), (0.04, 0.1, 0.03), "metal", (0, 0, -45)),
        part("Box", (0.17, 0.54, 0), (0.04, 0.1, 0.03), "metal", (0, 0, 10)),
        part("Cylinder", (-0.09, 0.06, 0), (0.1, 0.03, 0.1), "metal", (90, 0, 0)),
    ],
    "Screwdriver": [
        part("Capsule", (0, 0.13, 0), (0.08, 0.1, 0.08), "toy_yellow"),
        part("Cylinder", (0, 0.14, 0), (0.085, 0.1, 0.085), "fabric_red"),
        part("Cylinder", (0, 0.38, 0), (0.025, 0.32, 0.025), "metal"),
        part("Box", (0, 0.55, 0), (0.04, 0.03, 0.01), "metal"),
    ],
    "Crowbar": [
        part("Cylinder", (0, 0.3, 0), (0.04, 0.6, 0.04), "fabric_red", (0, 0, -10)),
        part("Cylinder", (0.08, 0.64, 0), (0.04, 0.2, 0.04), "fabric_red", (0, 0, -60)),
        part("Cylinder", (0.16, 0.6, 0), (0.04, 0.12, 0.04), "fabric_red", (0, 0, 20)),
        part("Box", (-0.07, 0.02, 0), (0.12, 0.03, 0.04), "metal_dark", (0, 0, 20)),
    ],
    "Fuse": [
        part("Cylinder", (0, 0.12, 0), (0.1, 0.24, 0.1), "glass", (0, 0, 90)),
        part("Cylinder", (0, 0.12, 0), (0.015, 0.24, 0.015), "toy_copper", (0, 0, 90)),
        part("Cylinder", (-0.15, 0.12, 0), (0.12, 0.07, 0.12), "metal", (0, 0, 90)),
        part("Cylinder", (0.15, 0.12, 0), (0.12, 0.07, 0.12), "metal", (0, 0, 90)),
    ],
    "Battery": [
        part("Cylinder", (0, 0.14, 0), (0.16, 0.28, 0.16), "fabric_green"),
        part("Cylinder", (0, 0.33, 0), (0.161, 0.1, 0.161), "toy_copper"),
        part("Cylinder", (0, 0.39, 0), (0.06, 0.03, 0.06), "metal"),
        part("Box", (0, 0.2, 0.081), (0.05, 0.012, 0.005), "toy_white"),
    ],
    "Scanner": [
        part("RoundedBox", (0, 0.2, 0), (0.18, 0.32, 0.06), "toy_orange"),
        part("Box", (0, 0.26, 0.031), (0.13, 0.1, 0.005), "screen"),
        part("Cylinder", (0.06, 0.42, 0), (0.02, 0.14, 0.02), "metal"),
        part("Sphere", (0.06, 0.5, 0), (0.04, 0.04, 0.04), "guard_eye_patrol"),
        part("Sphere", (0, 0.14, 0.031), (0.04, 0.04, 0.02), "fabric_red"),
    ],
    "MusicBox": [
        part("Box", (0, 0.09, 0), (0.32, 0.18, 0.24), "toy_pink"),
        part("Box", (0, 0.19, -0.02), (0.34, 0.03, 0.26), "toy_gold"),
        part("Box", (0, 0.185, 0.121), (0.32, 0.015, 0.005), "toy_gold"),
        part("Cylinder", (0.19, 0.1, 0), (0.02, 0.06, 0.02), "toy_gold", (0, 0, 90)),
        part("Box", (0.22, 0.13, 0), (0.015, 0.07, 0.015), "toy_gold"),
        part("Cylinder", (0, 0.25, 0), (0.02, 0.1, 0.02), "toy_gold"),
        part("Sphere", (0, 0.34, 0), (0.06, 0.1, 0.06), "toy_white"),
        part("Cone", (0, 0.27, 0), (0.14, 0.05, 0.14), "toy_white"),
    ],
}


def key_model(material):
    return [
        part("Cylinder", (0, 0.4, 0), (0.2, 0.04, 0.2), material, (90, 0, 0)),
        part("Cylinder", (0, 0.4, 0), (0.08, 0.05, 0.08), "toy_black", (90, 0, 0)),
        part("Box", (0, 0.17, 0), (0.045, 0.3, 0.03), material),
        part("Box", (0.05, 0.07, 0), (0.06, 0.04, 0.03), material),
        part("Box", (0.045, 0.14, 0), (0.05, 0.035, 0.03), material),
    ]


for _key, _material in (("KeyRed", "fabric_red"), ("KeyBlue", "fabric_blue"), ("KeyGreen", "fabric_green"),
                        ("KeyGold", "toy_gold")):
    PICKUP_MODELS[_key] = key_model(_material)


def pickup_sound(record):
    if record.get("IsHeavyObject"):
        return "pickup_heavy_lift"
    kind = record["ID"]
    if kind == "Coin":
        return "pickup_coin"
    if kind.startswith("Key") or kind == "Ticket":
        return "pickup_key"
    if record.get("IsHidden"):
        return "pickup_ability_item"
    return "pickup_tool" if record["type"] == "InventoryItemSettings" else "pickup_gift"


def pickup(record):
    """The gift or tool lying in the level: its model turns slowly over the ground under its icon, and when taken
    it jumps up and shrinks away in sparks."""
    parts = PICKUP_MODELS[record["ID"]]
    half = [max(abs(p[1][i]) + p[2][i] / 2 for p in parts) for i in range(3)]
    height = max(p[1][1] + p[2][1] / 2 for p in parts)
    size = [round(2 * half[0], 3), round(height, 3), round(2 * half[2], 3)]
    return obj(record["ID"], [
        {"type": "Pickup", "DeactivationDelay": 0.6, "TakeEffect": "templates/effects/PickupSparks.json",
         "EffectOffset": [0, round(height / 2, 3), 0], "PickupSound": "sounds/pickups/%s.wav" % pickup_sound(record),
         "FailedIcon": record.get("Icon", ""), "FailedTextID": record.get("NameID", 0)},
        {"type": "Animator", "Controller": "animators/Pickup.json"},
        {"type": "BoxCollider", "Size": size, "Center": [0, round(height / 2, 3), 0]},
    ], [
        obj("Model", children=[box("%s%d" % (mesh, i + 1), position, size, material, collider=False, mesh=mesh,
                                   rotation=rotation)
                               for i, (mesh, position, size, material, rotation) in enumerate(parts)]),
        obj("Icon", [{"type": "Billboard", "Sprite": record.get("Icon", ""), "Size": [0.5, 0.5]}],
            position=(0, round(height + 0.45, 3), 0)),
    ], layer="Pickup")


def pickup_templates():
    """One pickup template per item record."""
    templates = {}
    for category in ("Items", "InventoryItems"):
        with open(os.path.join(ROOT, "Settings", "Settings_%s.json" % category), encoding="utf-8") as f:
            for record in json.load(f)["records"]:
                if record.get("Template"):
                    templates[record["Template"]] = pickup(record)
    return templates


def main():
    write("scenes/Merrowby.json", level())
    doors = {"templates/doors/%s.json" % kind: door_template(kind, *size) for kind, size in DOOR_KINDS.items()}
    for path, data in {**agent_templates(), **pickup_templates(), **doors}.items():
        write(path, data)


if __name__ == "__main__":
    main()
