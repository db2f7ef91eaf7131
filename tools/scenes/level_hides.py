"""More hiding places, so that from every stop of the guards' rounds a chased player reaches one within a short run:
wardrobes, cupboards and lockers against the walls of the rooms, hedges and a dark corner against the walls
outdoors, none of them in a doorway, a narrow way or in front of a gift's place."""
import level_hiding
import make_level  # its helpers are looked up when called: make_level imports this module

# The kinds of hiding furniture: the name's text, the material and the sound of the doors.
KINDS = {
    "Wardrobe": (6600, "wood_dark", "wardrobe_open"),
    "Locker": (6601, "metal", "locker_open"),
    "Cupboard": (6602, "wood", "wardrobe_open"),
}


def hedge(name, position, along_z=False):
    """A hedge against a wall; `along_z` for a wall that runs north to south."""
    h = level_hiding.hedge(name, position)
    if along_z:
        h["rotation"] = [0, 90, 0]
    return h


def furniture(kind, name, position, yaw):
    """A wardrobe, locker or cupboard; `yaw` turns its doors from the north (0) to face the room."""
    return level_hiding.hiding_object(name, position, yaw, *KINDS[kind])


def hides():
    return make_level.obj("Hides", children=[
        # Outdoors, against the blocks' and buildings' walls, clear of the ways between them.
        hedge("StreetHedge", (-4.3, 0, -24.4), along_z=True),  # under the bakery's window, at the street's south end
        hedge("PlazaHedge", (9.5, 0, -26.7)),  # behind the lift shop, by the plaza
        hedge("SquareHedgeWest", (-9.5, 0, -3.3)),  # behind the arcade, where the street opens on the square
        hedge("SquareHedgeEast", (9.5, 0, -3.3)),  # behind the toy shop
        hedge("FactoryHedge", (16.15, 0, 14), along_z=True),  # by the factory's west wall, north of its door
        level_hiding.dark_corner("CasinoBackCorner", (-13, 0, 31.5)),  # behind the casino, out of the square's view
        # Indoors, each against a wall of a room the guards walk through, its doors to the room.
        furniture("Wardrobe", "GalleryWardrobe", (-30.8, 3.0, 15.45), 180),
        furniture("Cupboard", "StoreroomCupboard", (-25.5, 0.05, -15), 270),
        furniture("Locker", "WorkshopLocker", (-17.5, 0.05, -15), 270),
        furniture("Locker", "OfficeLocker", (17.5, 0.05, -16.5), 90),
        furniture("Locker", "DepotLocker", (32.5, 0.05, -10.5), 270),
        furniture("Wardrobe", "CasinoWardrobe", (11.45, 0.05, 27), 270),
    ])
