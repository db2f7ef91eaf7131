"""The HUD's ability buttons and radar, and the templates of one button and one radar mark."""
from scene_data import write

ABILITY_BUTTON = "templates/hud/AbilityButton.json"
RADAR_ITEM = "templates/hud/RadarItem.json"


def _tween(name, kind, to, duration, ease, from_=False, loops=None, loop_type=None, target="Body"):
    from make_ui_scenes import obj
    c = {"type": "Tween", "Kind": kind, "Target": target, "To": to, "From": from_, "Duration": duration, "Ease": ease}
    if loops:
        c.update({"Loops": loops, "LoopType": loop_type})
    return obj(name, [c])


def hud_abilities():
    """The ability buttons in a row left of the take and use buttons, within the right thumb's reach."""
    from make_ui_scenes import obj, rect
    return obj("HUDAbilities", [rect((1, 0), pos=(-320, 60), size=(400, 180), pivot=(1, 0)),
                                {"type": "HorizontalLayoutGroup", "Spacing": 20, "ChildAlignment": "LowerRight",
                                 "ChildControlWidth": False, "ChildControlHeight": False},
                                {"type": "HUDAbilitiesControl", "ControlTemplate": ABILITY_BUTTON}])


def hud_radar():
    """The radar's marks float over the whole screen; they never take a tap."""
    from make_ui_scenes import obj, stretch
    return obj("HUDRadar", [stretch(), {"type": "HUDRadar", "Contact": "sounds/ui/radar_contact.wav",
                                        "ScreenOffset": [0, 0], "ItemTemplate": RADAR_ITEM}])


def ability_button():
    """One ability: its icon on a dark disc, darkened by a ring that runs down with the cooldown; it pops when the
    ability is ready again and shakes when tapped too early."""
    from make_ui_scenes import obj, rect, stretch, image
    return obj("AbilityButton", [rect(size=(180, 180)), {
        "type": "HUDAbilityControl", "SoundAbilityReady": "sounds/ui/ability_ready.wav",
        "SoundAbilityCooldown": "sounds/ui/ability_cannot_use.wav", "TweenCooldownEnd": "Tweens/CooldownEnd",
        "TweenCanNotUse": "Tweens/CanNotUse"}], [
        obj("Body", [stretch()], [
            obj("Button", [stretch(), image([0.05, 0.07, 0.12, 0.6], raycast=True),
                           {"type": "EventButton", "Transition": "ColorTint"}], [
                obj("Image", [rect(size=(130, 130)), image()]),
                obj("ImageFill", [rect(size=(170, 170)), image([0.05, 0.07, 0.12, 0.75], Type="Filled",
                                                               FillMethod="Radial360", FillAmount=0.0)]),
            ]),
        ]),
        obj("Tweens", [], [
            _tween("CooldownEnd", "Scale", [1.3, 1.3, 1], 0.35, "OutBack", from_=True),
            _tween("CanNotUse", "Rotate", [0, 0, 12], 0.06, "InOutSine", loops=4, loop_type="Yoyo"),
        ]),
    ])


def radar_item():
    """One mark: the contact sign over the guard with the distance under it; it pops in and shrinks away."""
    from make_ui_scenes import obj, rect, image, plain_text, CREAM
    return obj("RadarItem", [rect(size=(150, 150)), {"type": "HUDRadarItem", "TweenStart": "Tweens/Start",
                                                     "TweenEnd": ["Tweens/End"]}], [
        obj("Body", [rect(size=(150, 150))], [
            obj("Icon", [rect(pos=(0, 22), size=(96, 96)), image(sprite="sprites/icons/hud_radar.png")]),
            obj("Backing", [rect(pos=(0, -50), size=(150, 46)), image([0.05, 0.07, 0.12, 0.6])]),
            plain_text("Distance", (0, -50), (150, 46), 32, CREAM, "", bold=True),
        ]),
        obj("Tweens", [], [
            _tween("Start", "Scale", [0, 0, 1], 0.25, "OutBack", from_=True),
            _tween("End", "Scale", [0, 0, 1], 0.25, "InBack"),
        ]),
    ])


def write_templates():
    write(ABILITY_BUTTON, ability_button())
    write(RADAR_ITEM, radar_item())
