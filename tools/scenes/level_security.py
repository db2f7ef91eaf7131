"""The level's security: cameras on the walls of the department store, the toy factory and the casino and one over
the square, and the console in the factory office that switches them off for a while."""
import make_level as level  # its helpers are looked up when called: make_level imports this module

ALARM = "sounds/alarms/camera_alarm_loop.wav"
WATCHED_AREA = 2  # navmesh area of the floor a camera watches: the bot keeps off it while the cameras are on


def camera(name, position, yaw, view_min, view_max, surface, pitch=25):
    """A camera on a wall at `position`, its head looking along `yaw` (0 north, 90 east) tilted down by `pitch`
    degrees; it sweeps about that heading. Its view is the box from `view_min` to `view_max` (world corners): kept
    inside the room, so it never sees through a wall, and a part of it only, so a careful player can go round. The
    view stays put while the head turns; its floor is painted red, so the player sees what the camera watches, and
    sounds as the `surface` under the paint."""
    centre = [(a + b) / 2 - p for a, b, p in zip(view_min, view_max, position)]
    size = [b - a for a, b in zip(view_min, view_max)]
    head_id, on_id, off_id = name + "Head", name + "LightOn", name + "LightOff"
    head = level.obj("Head", children=[
        level.box("Housing", (0, 0, 0.1), (0.4, 0.32, 0.65), "camera_body", collider=False),
        level.box("Lens", (0, 0, 0.45), (0.24, 0.24, 0.06), "camera_lens", collider=False, mesh="Cylinder",
            rotation=(90, 0, 0)),
        level.obj("LightOn", [{"type": "MeshRenderer", "Mesh": "Sphere", "Material": "materials/camera_light_on"}],
            position=(0.12, 0.19, 0.3), scale=(0.12, 0.12, 0.12), id=on_id),
        level.obj("LightOff", [{"type": "MeshRenderer", "Mesh": "Sphere", "Material": "materials/camera_light_off"}],
            position=(0.12, 0.19, 0.3), scale=(0.12, 0.12, 0.12), active=False, id=off_id),
    ], rotation=(pitch, yaw, 0), id=head_id)
    view = level.obj("ViewVolume",
                     [{"type": "Trigger"}, {"type": "BoxCollider", "Size": [1, 1, 1], "IsTrigger": True}],
                     position=centre, scale=size, layer="Ignore Raycast")
    return level.obj(name, [
        {"type": "SecurityCamera", "Rotator": head_id, "SensorActive": on_id, "SensorPassive": off_id},
        {"type": "AudioSource", "Clip": ALARM, "Loop": True, "PlayOnAwake": False, "SpatialBlend": 1,
         "Group": "Effects", "MinDistance": 3, "MaxDistance": 40},
    ], [level.box("Mount", (0, 0.2, 0), (0.12, 0.4, 0.12), "camera_body", collider=False), head, view,
         watched_floor(view_min, view_max, position, surface)], position=position)


PAINT_MARGIN = 0.6  # m the paint reaches beyond the view: a player off the paint is out of view, body and all


def watched_floor(view_min, view_max, position, surface):
    """The see-through red paint on the floor of a camera's view, a walkable navmesh area of its own."""
    floor = level.box("WatchedFloor", ((view_min[0] + view_max[0]) / 2 - position[0],
                                       view_min[1] + 0.06 - position[1],
                                       (view_min[2] + view_max[2]) / 2 - position[2]),
                      (view_max[0] - view_min[0] + 2 * PAINT_MARGIN, 0.02,
                       view_max[2] - view_min[2] + 2 * PAINT_MARGIN), "camera_watch", walkable=True,
                      tag=surface)
    floor["components"][1]["NavArea"] = WATCHED_AREA
    return floor


def console(name, position, yaw):
    """The security console: the player holds the use button on its screen to switch the cameras off."""
    panel = level.box("Screen", (0, 1.25, 0.22), (0.9, 0.5, 0.06), "screen", nav=False)
    panel["layer"] = "Interaction"
    return level.obj(name, [
        {"type": "SecurityControlInteractiveObject", "ActivationDuration": 1.5, "ItemNameTextID": 6650,
         "ActivationSound": "sounds/machines/button_press.wav", "ScanPosition": name + "Scan",
         "HighlightEffect": {"Effect": "templates/effects/Highlight.json", "Position": name + "Scan"}},
        {"type": "AudioSource", "PlayOnAwake": False, "SpatialBlend": 1, "Group": "Effects"},
    ], [
        level.box("Desk", (0, 0.45, 0), (1.2, 0.9, 0.6), "metal_dark", nav=True),
        panel,
        level.obj("ScanPoint", position=(0, 1.25, 0.3), id=name + "Scan"),
    ], position=position, rotation=(0, yaw, 0))


def security():
    return level.obj("Security", children=[
        # Store hall, from the west wall over the floor in front of it.
        camera("CameraStore", (-32.6, 4.2, 6.5), 90, (-32.7, 0, 3.0), (-25.7, 2.6, 9.0), "Carpet"),
        # Factory hall, from the north wall over the middle of the floor.
        camera("CameraFactory", (25, 3.8, 15.6), 180, (23.5, 0, 8.7), (30.0, 2.6, 15.7), "Metal"),
        # Casino, from above the bar over the floor before it.
        camera("CameraCasino", (0, 4.2, 33.6), 180, (-3.5, 0, 28.5), (3.5, 2.6, 33.7), "Carpet"),
        # On the casino's front over the west side of the square.
        camera("CameraSquare", (-7, 4.2, 22.6), 200, (-11, 0, 11), (-5.5, 2.6, 19), "Concrete"),
        # At the office's quiet north end: its south end is a stop of both factory guards.
        console("SecurityConsole", (17.6, 0, -1), 90),
    ])
