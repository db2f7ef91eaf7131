#!/usr/bin/env python3
"""Writes the menu scene, the in-game screen and the loading-screen template from the layout below.

The files it writes are committed and are what the game loads; change the layout here and run it again:
    python3 tools/scenes/make_ui_scenes.py
"""
import json
import os

import ui_abilities
import ui_offers
from scene_data import ROOT, write

NIGHT = "#1B2A41"
CREAM = "#F4E9D8"
RED = "#D94F3D"
GREEN = "#3E8E5E"
GOLD = "#F2B544"
INK = "#2B2118"
WHITE = "#FFFFFF"
SHADE = [0.05, 0.07, 0.12, 0.85]


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "AnchorMin": list(anchor_min), "AnchorMax": list(anchor_max or anchor_min),
            "Pivot": list(pivot), "AnchoredPosition": list(pos), "SizeDelta": list(size)}


def stretch():
    return rect((0, 0), (1, 1))


def obj(name, components, children=None, active=True, id=None):
    o = {"name": name}
    if id:
        o["id"] = id
    if not active:
        o["active"] = False
    o["components"] = components
    if children:
        o["children"] = children
    return o


def image(color=WHITE, sprite=None, raycast=False, **extra):
    c = {"type": "Image", "Color": color, "RaycastTarget": raycast}
    if sprite:
        c["Sprite"] = sprite
    c.update(extra)
    return c


def label(text_id, size=48, color=INK, align="MiddleCenter", bold=False, shrink_to=None):
    """A localized label that wraps in its box; `shrink_to` lets it shrink down to that size where its box is fixed."""
    c = {"type": "LocalizedText", "TextID": text_id, "FontSize": size, "Color": color, "Alignment": align,
         "RaycastTarget": False}
    if bold:
        c["Font"] = "fonts/DejaVuSans-Bold.ttf"
    if shrink_to:
        c.update({"BestFit": True, "MinSize": shrink_to, "MaxSize": size})
    return c


def text_object(name, text_id, pos, size, font=48, color=INK, bold=False, align="MiddleCenter", anchor=(0.5, 0.5)):
    return obj(name, [rect(anchor, pos=pos, size=size), label(text_id, font, color, align, bold)])


def plain_text(name, pos, size, font=48, color=INK, text="", anchor=(0.5, 0.5), bold=False, align="MiddleCenter"):
    c = {"type": "Text", "Text": text, "FontSize": font, "Color": color, "Alignment": align,
         "RaycastTarget": False}
    if bold:
        c["Font"] = "fonts/DejaVuSans-Bold.ttf"
    return obj(name, [rect(anchor, pos=pos, size=size), c])


def button(name, text_id, pos, size=(560, 120), color=RED, text_color=WHITE, anchor=(0.5, 0.5), id=None, icon=None,
           pivot=None):
    children = []
    if text_id:
        # A button cannot grow: its label wraps inside a margin and shrinks when two lines do not fit either.
        children.append(obj("Label", [rect((0, 0), (1, 1), size=(-28, -12)), label(text_id, 46, text_color, bold=True,
                                                                                    shrink_to=24)]))
    if icon:
        children.append(obj("Icon", [rect(size=(size[1] - 24, size[1] - 24)), image(sprite=icon)]))
    return obj(name, [rect(anchor, pos=pos, size=size, pivot=pivot or anchor), image(color, raycast=True),
                      {"type": "Button", "Transition": "ColorTint"}], children, id=id)


def panel(size, color=CREAM):
    return obj("Panel", [rect(size=size), image(color, raycast=True)])


def canvas(name, sort, components, children, id=None):
    return obj(name, [stretch(), {"type": "Canvas", "RenderMode": "ScreenSpaceOverlay", "SortOrder": sort},
                      {"type": "CanvasScaler", "ScaleMode": "ScaleWithScreenSize", "ReferenceResolution": [1920, 1080],
                       "ScreenMatchMode": "Expand"}] + components, children, id=id)


def view(name, view_type, children, fields=None, id=None, extra=None):
    comp = {"type": view_type}
    comp.update(fields or {})
    return obj(name, [stretch()] + (extra or []) + [comp], children, id=id)


def dialog(title_id, body_id, buttons, panel_size=(1100, 720), body_bottom=-50):
    """A dialog panel: its title at the top, its text below down to `body_bottom` and its buttons under that."""
    p = panel(panel_size)
    top = panel_size[1] / 2
    body_top = top - 150
    p["children"] = [
        text_object("TextHeader", title_id, (0, top - 80), (panel_size[0] - 80, 100), 60, INK, True),
        text_object("TextDescription", body_id, (0, (body_top + body_bottom) / 2), (panel_size[0] - 120,
                                                                                    body_top - body_bottom), 38, INK),
    ] + buttons
    return [obj("Shade", [stretch(), image(SHADE, raycast=True)]), p]


def difficulty_item(name, difficulty, label_id, icon, x):
    """A card 380 x 500: the difficulty's picture and name, then its robots and its share of the wish list, each
    an icon at the card's left with its words beside it."""
    return obj(name, [rect(pos=(x, 70), size=(380, 500)), image(CREAM, raycast=True),
                      {"type": "Toggle", "Group": "difficultyGroup", "IsOn": difficulty == "Easy"},
                      {"type": "DifficultyItem", "Difficulty": difficulty}], [
        obj("ImageHighlightPanel", [stretch(), image([0.95, 0.71, 0.27, 0.45])], active=False),
        obj("Icon", [rect(pos=(0, 140), size=(160, 160)), image(sprite=icon)]),
        text_object("TextName", label_id, (0, 20), (360, 80), 44, INK, True),
        obj("Robots", [rect(pos=(-140, -85), size=(64, 64)), image(sprite="sprites/icons/hud_alert@64.png")]),
        plain_text("TextRobotsCounter", (40, -85), (270, 70), 34, INK, align="MiddleLeft"),
        obj("Gifts", [rect(pos=(-140, -180), size=(64, 64)), image(sprite="sprites/icons/hud_wish_counter@64.png")]),
        plain_text("TextGiftsCounter", (40, -180), (270, 110), 34, INK, align="MiddleLeft"),
    ])


def start_scene():
    # The screen is the reference 1920 x 1080 or more of it (the canvas expands): the title and the main buttons
    # stay in the middle above the snow bar; the social buttons sit in the bar's left end and the small buttons in
    # its right end, anchored to the screen's corners.
    start_view = view("StartView", "StartView", [
        obj("Logo", [rect(pos=(0, 410), size=(170, 170)), image(sprite="sprites/icons/gift_wrapped.png")]),
        text_object("Title", 105, (0, 240), (1400, 150), 110, GOLD, True),
        text_object("Subtitle", 106, (0, 110), (1300, 110), 44, CREAM),
        button("ButtonStart", 100, (0, -20), (620, 120), RED),
        button("ButtonOptions", 101, (0, -150), (520, 100), GREEN),
        button("ButtonRateUs", 102, (0, -270), (520, 100), GOLD, INK),
        button("ButtonInstagram", 0, (40, 45), (110, 110), CREAM, anchor=(0, 0), icon="sprites/icons/social_instagram@64.png"),
        button("ButtonYouTube", 0, (170, 45), (110, 110), CREAM, anchor=(0, 0), icon="sprites/icons/social_youtube@64.png"),
        button("ButtonCredits", 107, (-380, 50), (320, 100), GREEN, anchor=(1, 0)),
        button("ButtonMoreGames", 103, (-40, 50), (320, 100), GREEN, anchor=(1, 0)),
    ], id="startView")
    items = [difficulty_item("Practice", "Practice", 1500, "sprites/icons/difficulty_practice.png", -630),
             difficulty_item("Easy", "Easy", 1501, "sprites/icons/difficulty_easy.png", -210),
             difficulty_item("Normal", "Normal", 1502, "sprites/icons/difficulty_normal.png", 210),
             difficulty_item("Hard", "Hard", 1503, "sprites/icons/difficulty_hard.png", 630)]
    difficulty_view = view("DifficultySelectionView", "DifficultySelectionView", [
        text_object("TextHeader", 120, (0, 440), (1600, 100), 76, GOLD, True),
        obj("Items", [rect(size=(1920, 1080)), {"type": "ToggleGroup"}], items, id="difficultyGroup"),
        button("ButtonBack", 122, (-360, -270), (460, 110), GREEN),
        button("ButtonStart", 121, (360, -270), (560, 110), RED),
    ])
    legal = view("LegalView", "LegalView", dialog(140, 141, [
        button("ButtonTermsOfUse", 143, (-250, -120), (440, 90), GREEN, id="legalTerms"),
        button("ButtonPrivacyPolicy", 144, (250, -120), (440, 90), GREEN, id="legalPrivacy"),
        button("ButtonAccept", 142, (0, -260), (560, 120), RED, id="legalAccept"),
    ]), {"ButtonAccept": "legalAccept", "ButtonPrivacyPolicy": "legalPrivacy", "ButtonTermsOfUse": "legalTerms"})
    consent = view("AdsConsentView", "AdsConsentView", dialog(160, 161, [
        button("ButtonAccept", 162, (0, -130), (760, 110), RED),
        button("ButtonReject", 163, (0, -260), (760, 100), GREEN),
    ], body_bottom=-60))
    # The licence is longer than its box: it scrolls (drag, wheel, keys) at a size that reads on a phone.
    credits_panel = panel((1500, 1000))
    credits_panel["children"] = [
        text_object("TextHeader", 107, (0, 430), (1200, 90), 60, INK, True),
        text_object("TextDescription", 108, (0, 330), (1360, 100), 34, INK),
        obj("TextLicence", [rect(pos=(0, -20), size=(1360, 560)),
                            {"type": "Text", "FontSize": 30, "Color": INK, "Alignment": "UpperLeft",
                             "RaycastTarget": True}, {"type": "TextScroller"}]),
        # Where the reader is in the licence: the thumb spans the lines on show.
        obj("ScrollBar", [rect(pos=(712, -20), size=(14, 560)), image([0.17, 0.13, 0.09, 0.15])], [
            obj("Thumb", [stretch(), image([0.17, 0.13, 0.09, 0.6])]),
        ]),
        button("ButtonBack", 122, (0, -420), (420, 100), RED),
    ]
    credits = view("CreditsView", "CreditsView", [obj("Shade", [stretch(), image(SHADE, raycast=True)]),
                                                   credits_panel])
    menu = canvas("Menu", 0, [{"type": "AudioSource", "PlayOnAwake": False, "Group": "Effects"},
                              {"type": "Frontend", "DefaultView": "startView"}, {"type": "StartScreen"}], [
        obj("Background", [stretch(), image(NIGHT)]),
        obj("Snow", [rect((0, 0), (1, 0), (0, 0), (0, 200), (0.5, 0)), image(CREAM)]),
        start_view, difficulty_view, legal, consent, credits,
    ])
    music = obj("Music", [{"type": "AudioSource", "Clip": "music/menu.wav", "Loop": True, "PlayOnAwake": True,
                           "Group": "Music", "Priority": 0, "Volume": 0.6}])
    return {"objects": [obj("scene", [{"type": "StartScene", "SceneName": "Merrowby"},
                                      {"type": "SceneManager", "LoadingScreen": "templates/LoadingScreen.json"}],
                            [menu, music])]}


def loading_screen():
    return obj("LoadingScreen", [{"type": "LoadingScreen"}], [
        canvas("Canvas", 100, [], [
            obj("Background", [stretch(), image(NIGHT, raycast=True)]),
            text_object("TextLoading", 200, (0, 120), (1200, 120), 80, GOLD, True),
            obj("ProgressPanel", [rect(pos=(0, -60), size=(1000, 140))], [
                obj("ImageProgressBack", [rect(pos=(0, 20), size=(1000, 56)), image([1, 1, 1, 0.2])]),
                obj("ImageProgressBar", [rect(pos=(0, 20), size=(1000, 56)),
                                         image(GOLD, Type="Filled", FillMethod="Horizontal", FillAmount=0.0)]),
                plain_text("TextProgress", (0, -50), (400, 60), 44, CREAM, "00 %"),
            ]),
            text_object("TextTouchToStart", 201, (0, -300), (1000, 80), 48, CREAM),
            obj("ImageTouchToStart", [rect(pos=(0, -380), size=(96, 96)), image(sprite="sprites/icons/hud_use@64.png")]),
        ]),
    ])


def hud_canvas():
    import ui_hud
    start = view("GameplayStartView", "GameplayStartView", [
        obj("Shade", [stretch(), image([0.05, 0.07, 0.12, 0.6])]),
        text_object("Text", 220, (0, 40), (1600, 220), 70, GOLD, True),
    ], {"FadeOutDuration": 0.5}, extra=[{"type": "CanvasGroup"}])
    busted = view("BustedView", "BustedView", [
        obj("Shade", [stretch(), image([0.55, 0.08, 0.06, 0.55], raycast=True)]),
        text_object("Text", 230, (0, 40), (1600, 200), 140, WHITE, True),
    ], {"OpenSound": {"Clip": "sounds/stingers/busted.wav", "Delay": 0.0}})
    respawn = view("RespawnView", "RespawnView", [
        obj("Shade", [stretch(), image(NIGHT, raycast=True)]),
        text_object("Text", 240, (0, 0), (1600, 120), 64, CREAM, True),
    ], extra=[{"type": "CanvasGroup"}])
    game_over = view("GameOverView", "GameOverView", dialog(260, 0, [
        text_object("TextAdNotAvailable", 0, (0, 40), (900, 60), 34, RED),
        button("ButtonRevive", 261, (0, -90), (760, 110), GREEN),
        button("ButtonExit", 262, (0, -220), (560, 110), RED),
    ]))
    trophies = obj("Trophies", [rect(pos=(0, 120), size=(600, 160))], [
        obj("Trophy%d" % i, [rect(pos=(x, 0), size=(150, 150)), {"type": "SimpleToggleItem"}], [
            obj("ImageOn", [stretch(), image(sprite="sprites/icons/hud_lives.png")]),
            obj("ImageOff", [stretch(), image(sprite="sprites/icons/hud_life_empty.png")]),
        ]) for i, x in ((1, -190), (2, 0), (3, 190))])
    success = view("GameSuccessView", "GameSuccessView", [
        obj("Shade", [stretch(), image(SHADE, raycast=True)]),
        obj("Panel", [rect(size=(1100, 760)), image(CREAM, raycast=True)], [
            text_object("TextHeader", 280, (0, 300), (1000, 100), 70, INK, True),
            plain_text("TextDifficulty", (0, 220), (800, 60), 40, GREEN, bold=True),
            trophies,
            plain_text("TextCounter", (0, -30), (800, 60), 44, INK),
            plain_text("TextPlayTime", (0, -110), (900, 60), 40, INK),
            button("Button", 283, (0, -270), (620, 120), RED),
        ]),
    ])
    boosts = obj("Boosts", [rect((1, 1), pos=(-200, -40), size=(600, 80), pivot=(1, 1)),
                            {"type": "HUDBoostsControl", "ItemTemplate": "templates/hud/BoostItem.json",
                             "Sound": "sounds/ui/boost_added.wav"}], [
        obj("Frame", [stretch(), {"type": "HorizontalLayoutGroup", "Spacing": 12, "ChildAlignment": "MiddleRight",
                                  "ChildControlWidth": False, "ChildControlHeight": False}]),
    ])
    # The touch controls: the look pad on the right half, the joystick on the left; the HUD draws the joystick where
    # the finger went down (it waits in the lower left corner), only on a touch screen.
    pad = obj("TouchPad", [stretch(), {"type": "TouchPad"}])
    joystick = obj("Joystick", [stretch(), {"type": "TouchJoystick", "JoystickRect": "joystickBase",
                                            "Knob": "joystickKnob"}], [
        # The stick's reach only: the HUD's joystick control draws it.
        obj("Base", [rect((0, 0), pos=(260, 260), size=(300, 300))], [
            obj("Knob", [rect(size=(130, 130))], id="joystickKnob"),
        ], id="joystickBase"),
    ])
    return canvas("Screen", 10, [{"type": "AudioSource", "PlayOnAwake": False, "Group": "Effects"},
                                 {"type": "Frontend", "WaitForMissionStart": False},
                                 {"type": "InputController"}, {"type": "InGameScreen"}],
                  [pad, joystick, ui_abilities.hud_radar(), boosts, ui_abilities.hud_abilities()] +
                  ui_hud.hud_controls() + [start, busted, respawn, game_over, success] +
                  ui_offers.views())


def boost_item():
    """One running boost on the HUD: its icon and the seconds left, popping in and shrinking away."""
    tween = lambda name, to, duration, from_=False: obj(name, [{"type": "Tween", "Kind": "Scale", "Target": "Body",
                                                               "To": to, "From": from_, "Duration": duration,
                                                               "Ease": "OutBack" if from_ else "InBack"}])
    return obj("BoostItem", [rect(size=(180, 72)), {"type": "HUDBoostItemControl", "TweenShow": "Tweens/Show",
                                                    "TweenHide": "Tweens/Hide"}], [
        obj("Body", [rect(size=(180, 72)), image([0.05, 0.07, 0.12, 0.7])], [
            obj("Icon", [rect((0, 0.5), pos=(40, 0), size=(60, 60)), image()]),
            plain_text("Time", (40, 0), (110, 60), 36, CREAM, "0:00", bold=True),
        ]),
        obj("Tweens", [], [tween("Show", [0, 0, 1], 0.25, True), tween("Hide", [0, 0, 1], 0.35)]),
    ])


def main():
    import ui_hud  # the HUD's controls, built with the helpers above
    import ui_menus  # the menus' views, built with the helpers above
    write("scenes/StartScene.json", ui_menus.with_menu_views(start_scene()))
    write("templates/LoadingScreen.json", loading_screen())
    import ui_zones  # the trap-escape control, under the views
    write("scenes/InGameScreen.json",
          {"objects": [ui_zones.with_trap_escape(ui_hud.with_pause_lists(ui_menus.with_game_views(hud_canvas())))]})
    write("templates/hud/BoostItem.json", boost_item())
    ui_abilities.write_templates()
    ui_hud.write_templates()


if __name__ == "__main__":
    main()
