"""The guards each difficulty adds to the first four, so that every difficulty has as many as its card promises
(Easy 3, Normal 5, Hard 7). Easy already watches the store's back rooms and the factory's office and depot besides
the square; Hard adds a guard who walks the street's alleys and the east side street. The west side street stays
the quiet way round for a careful player."""
import make_level as level  # its helpers are looked up when called: make_level imports this module

# New stops of the patrols: (name, position, facing yaw), on the navmesh of the rooms and streets.
WAYPOINTS = [
    ("StoreRoomSouth", (-28, 0.05, -20), 90), ("StoreWorkshopSouth", (-19.5, 0.05, -21), 270),
    ("FactoryOfficeSouth", (21, 0.05, -20), 0), ("SideStreetEast", (15.5, 0, -11), 180),
    ("AlleyWest", (-9.5, 0, -14), 270), ("AlleyEast", (9.5, 0, -14), 90), ("SideStreetEastNorth", (15.5, 0, 0), 0),
]

# (name, agent, position, yaw, from which difficulty on, route, random order). The rooms' guards start at the far
# ends of their rooms, out of a scan's reach from the plaza where the player begins.
GUARDS = [
    ("GuardStoreRooms", "Agent.PatrolRobot", (-31, 0, 0), 180, "Easy",
     ["StoreRoom", "StoreRoomSouth", "StoreWorkshopSouth", "StoreWorkshop"], False),
    ("GuardFactoryRooms", "Agent.PatrolRobot", (31, 0, 0), 180, "Easy",
     ["FactoryOfficeSouth", "FactoryOffice", "FactoryDepot", "SideStreetEast"], True),
    ("GuardAlleys", "Agent.PatrolRobot", (9.5, 0, -14), 90, "Hard",
     ["AlleyEast", "SideStreetEast", "SideStreetEastNorth", "SquareSouthEast", "StreetNorth", "StreetMid",
      "AlleyWest"], False),
]


def _child(parent, name):
    return next(child for child in parent["children"] if child["name"] == name)


def add_guards(director):
    """Adds the guards' spawn points with their routes and the new stops to the director's spawn points and
    waypoints."""
    waypoints = _child(director, "Waypoints")
    waypoints["children"] += [
        level.obj(name, [{"type": "PatrolWaypoint"}], position=position, rotation=(0, yaw, 0), id="wp" + name)
        for name, position, yaw in WAYPOINTS]
    spawns = _child(director, "SpawnPoints")
    for name, agent, position, yaw, min_difficulty, route, random in GUARDS:
        spawn = level.enemy_spawn(name, agent, position, yaw, min_difficulty)
        point = spawn["components"][0]
        point["IsRandomPatrol"] = random
        point["PatrolWaypoints"] = ["wp" + stop for stop in route]
        spawns["children"].append(spawn)
