"""The menus' views: the main menu's options list, the rate-us, yes/no and more-games views in the menu scene, and
the pause menu, the options and the leave-the-game dialog in the level's screen.

Called from make_ui_scenes.py, which writes the scenes."""
# Imported by make_ui_scenes.main(), once this file's helpers there exist.
from make_ui_scenes import CREAM, GOLD, GREEN, INK, RED, SHADE, WHITE, button, dialog, image, label, obj, panel, \
    rect, stretch, text_object, view

ICONS = "sprites/icons/"
TRACK = [0.17, 0.13, 0.09, 0.25]


def shade():
    return obj("Shade", [stretch(), image(SHADE, raycast=True)])


def options_item(name, kind, icon, name_id, description_id, y, active=True):
    """One entry of the options list, 1100 x 150: its icon on the left, its name and what it does beside it."""
    return obj(name, [rect(pos=(0, y), size=(1100, 150)), image(WHITE, raycast=True),
                      {"type": "Button", "Transition": "ColorTint"},
                      {"type": "OptionsListItem", "Type": kind, "Icon": ICONS + icon, "NameID": name_id,
                       "DescriptionID": description_id}], [
        obj("Image", [rect((0, 0.5), pos=(85, 0), size=(110, 110)), image(sprite=ICONS + icon)]),
        obj("TextHeader", [rect((0, 0.5), pos=(590, 28), size=(820, 70)), label(name_id, 44, INK, "MiddleLeft", True,
                                                                                 shrink_to=28)]),
        obj("TextDescription", [rect((0, 0.5), pos=(590, -34), size=(820, 70)), label(description_id, 30, INK,
                                                                                       "MiddleLeft", shrink_to=20)]),
    ], active=active)


def main_menu_options():
    p = panel((1300, 1000))
    p["children"] = [
        text_object("TextHeader", 310, (0, 420), (1100, 100), 64, INK, True),
        # Only one of the two consent entries is shown: the one that changes the stored choice.
        options_item("ItemAdsOn", "EnablePersonalisedAds", "hud_ads_on.png", 550, 551, 260),
        options_item("ItemAdsOff", "DisablePersonalisedAds", "hud_ads_off.png", 552, 553, 260, active=False),
        options_item("ItemTerms", "TermsAndConditions", "hud_terms.png", 318, 554, 90),
        options_item("ItemPrivacy", "PrivacyPolicy", "hud_privacy.png", 319, 555, -80),
        options_item("ItemContact", "ContactUs", "hud_contact.png", 320, 556, -250),
        button("ButtonBack", 321, (0, -405), (460, 110), RED),
    ]
    return view("MainMenuOptionsView", "MainMenuOptionsView", [shade(), p])


def rate_us():
    return view("RateUsView", "RateUsView", dialog(340, 341, [
        obj("Icon", [rect(pos=(0, 20), size=(120, 120)), image(sprite=ICONS + "hud_rate_us.png")]),
        button("ButtonRateUs", 342, (0, -130), (620, 110), RED),
        button("ButtonLater", 343, (0, -260), (620, 100), GREEN),
    ], body_bottom=90))


def yes_no():
    p = panel((1100, 720))
    p["children"] = [
        # The caller's texts: a question of up to two lines, then what the answer means.
        obj("HeaderText", [rect(pos=(0, 250), size=(1020, 160)), label(0, 56, INK, bold=True, shrink_to=34)]),
        obj("DescriptionText", [rect(pos=(0, 20), size=(980, 260)), label(0, 38, INK, shrink_to=26)]),
        button("ButtonDecline", 181, (-250, -240), (440, 110), GREEN),
        button("ButtonAccept", 180, (250, -240), (440, 110), RED),
    ]
    return view("YesNoView", "YesNoView", [shade(), p])


def more_games():
    return view("MoreGamesView", "MoreGamesView", [
        # Above the snow bar, which covers the lowest 200 of the screen.
        text_object("TextHeader", 557, (0, 400), (1600, 120), 80, GOLD, True),
        obj("Icon", [rect(pos=(0, 200), size=(220, 220)), image(sprite=ICONS + "hud_more_games.png")]),
        text_object("TextDescription", 558, (0, 10), (1300, 120), 44, CREAM),
        button("ButtonLink", 559, (0, -130), (620, 120), RED),
        button("ButtonBack", 122, (0, -260), (460, 100), GREEN),
    ])


def pause():
    p = panel((900, 760))
    p["children"] = [
        obj("Icon", [rect(pos=(0, 275), size=(110, 110)), image(sprite=ICONS + "hud_pause.png")]),
        text_object("TextHeader", 300, (0, 160), (800, 100), 70, INK, True),
        button("ButtonBack", 301, (0, 20), (620, 120), RED),
        button("ButtonOptions", 302, (0, -120), (620, 110), GREEN),
        button("ButtonExit", 303, (0, -255), (620, 110), GREEN),
    ]
    return view("PauseView", "PauseView", [shade(), p])


def slider(name, id, pos):
    """A slider 720 wide: a gold fill over a dark track and a handle that stays inside the track."""
    return obj(name, [rect(pos=pos, size=(720, 36)), image(TRACK, raycast=True),
                      {"type": "Slider", "MinValue": 0, "MaxValue": 1, "Value": 0.5, "Transition": "ColorTint",
                       "FillRect": id + "Fill", "HandleRect": id + "Handle"}], [
        obj("Fill Area", [stretch()], [obj("Fill", [rect(size=(0, 0)), image(GOLD)], id=id + "Fill")]),
        obj("Handle Area", [rect((0, 0), (1, 1), size=(-56, 0))], [
            obj("Handle", [rect(size=(56, 70)), image(RED)], id=id + "Handle"),
        ]),
    ])


def option_row(icon, text_id, y):
    """The icon and name of one setting, left of its control."""
    return [obj("Icon" + str(text_id), [rect(pos=(-600, y), size=(90, 90)), image(sprite=ICONS + icon)]),
            obj("Text" + str(text_id), [rect(pos=(-320, y), size=(440, 110)),
                                        label(text_id, 42, INK, "MiddleLeft", True, shrink_to=26)])]


def quality_button(name, text_id):
    return button(name, text_id, (0, 0), (230, 100), WHITE, INK)


def options():
    quality = obj("QualityButtons", [rect(pos=(260, -110), size=(720, 100)),
                                     {"type": "HorizontalLayoutGroup", "Spacing": 15, "ChildAlignment": "MiddleCenter",
                                      "ChildControlWidth": False, "ChildControlHeight": False,
                                      "ChildForceExpandWidth": False, "ChildForceExpandHeight": False}],
                  [quality_button("ButtonLow", 314), quality_button("ButtonNormal", 315),
                   quality_button("ButtonHigh", 316)])
    p = panel((1500, 900))
    p["children"] = [text_object("TextHeader", 310, (0, 360), (1300, 100), 70, INK, True)] + \
        option_row("hud_sensitivity.png", 312, 190) + [slider("SliderSensitivity", "optionsSensitivity", (260, 190))] + \
        option_row("hud_music.png", 311, 40) + [slider("SliderMusicVolume", "optionsMusic", (260, 40))] + \
        option_row("hud_quality.png", 313, -110) + [quality,
                                                     button("ButtonExit", 303, (-300, -320), (560, 110), GREEN),
                                                     button("ButtonBack", 321, (300, -320), (560, 110), RED)]
    return view("OptionsView", "OptionsView", [shade(), p])


def exit_game():
    return view("ExitGameView", "ExitGameView", dialog(330, 331, [
        button("ButtonBack", 122, (-250, -240), (440, 110), GREEN),
        button("ButtonExit", 560, (250, -240), (440, 110), RED),
    ], body_bottom=-150))


def find(o, name):
    """The object of this name at or below `o`."""
    if o["name"] == name:
        return o
    for child in o.get("children", []):
        found = find(child, name)
        if found:
            return found
    return None


def with_menu_views(scene):
    """The menu scene with its options list and more-games view under the start menu's other views (the dialogs
    they open are drawn over them), and the rate-us and yes/no dialogs on top."""
    children = find(scene["objects"][0], "Menu")["children"]
    first_dialog = next(i for i, o in enumerate(children) if o["name"] == "LegalView")
    children[first_dialog:first_dialog] = [main_menu_options(), more_games()]
    children += [rate_us(), yes_no()]
    return scene


def with_game_views(screen):
    """The level's screen with the pause menu, the options and the leave dialog over everything else."""
    screen["children"] += [pause(), options(), exit_game()]
    return screen
