"""The in-game HUD's controls, laid out for a phone held in landscape at the reference 1920 x 1080 (the canvas
expands on wider screens, so everything is anchored to the corner or the edge it belongs to).

Thumb-sized buttons sit in the lower right corner within reach of the right thumb (the left one steers); the status
controls line the top corners, clear of the safe margins of a phone's rounded corners and notch (40 units at least);
texts that come and go (item names, hints, messages) keep to the middle of the screen."""
from scene_data import write
from make_ui_scenes import CREAM, GOLD, INK, WHITE, image, label, obj, plain_text, rect, stretch

MARGIN = 40               # units kept clear along every edge
BACKING = [0.05, 0.07, 0.12, 0.6]
PANEL = [0.05, 0.07, 0.12, 0.8]
BIG_BUTTON = 220           # units: the use and take buttons
BUTTON = 180               # units: hide, crouch, drop and pause
RIGHT_COLUMN = -60         # units from the right edge
SECOND_COLUMN = RIGHT_COLUMN - BIG_BUTTON - 40
DISK = "sprites/icons/hud_joystick_base.png"  # a plain white disk: button faces, the ring, the crosshair


def icon(name, sprite, size, active=True, pos=(0, 0)):
    return obj(name, [rect(pos=pos, size=(size, size)), image(sprite="sprites/icons/%s.png" % sprite)], active=active)


def round_button(name, control, pos, size, images, active=True, corner=(1, 0)):
    """A control that is one round button, in the lower right corner unless told otherwise, its pictures inside."""
    return obj(control.replace("Control", ""), [rect(corner, pos=pos, size=(size, size), pivot=corner),
                                               {"type": control}], [
        obj(name, [stretch(), image(BACKING, sprite="sprites/icons/hud_joystick_base.png", raycast=True),
                   {"type": "Button", "Transition": "ColorTint", "Navigation": "None"}],
            [icon(n, s, int(size * 0.68), a) for n, s, a in images]),
    ], active=active)


def item_info(y, id):
    """The name and picture of what is offered, at the bottom middle left of the ability buttons; it pops open
    sideways and fades away."""
    tween = {"type": "TweenSequence", "SequenceName": "InfoShow", "Steps": [
        {"Kind": "Scale", "Target": id, "To": [1, 1, 1], "Duration": 0.2, "Ease": "OutBack"},
        {"Kind": "Alpha", "Target": id, "ToAlpha": 1.0, "Duration": 0.15, "Join": True}]}
    hide = {"type": "TweenSequence", "SequenceName": "InfoHide", "Steps": [
        {"Kind": "Alpha", "Target": id, "ToAlpha": 0.0, "Duration": 0.2}]}
    return obj("ItemInfo", [rect((0.5, 0), pos=(-150, y), size=(700, 110), pivot=(0.5, 0)), {"type": "CanvasGroup"},
                            {"type": "HUDItemInfo"}], [
        obj("Body", [stretch(), image(BACKING)], [
            obj("Image", [rect((0, 0.5), pos=(60, 0), size=(86, 86)), image()]),
            obj("Name", [rect((0, 0), (1, 1), pos=(50, 0), size=(-140, 0))], [
                obj("TextName", [stretch(), label(0, 44, CREAM, "MiddleCenter", True, shrink_to=26)]),
            ]),
            obj("Description", [rect((0, 0), (1, 0), pos=(0, -30), size=(0, 50), pivot=(0.5, 1))], [
                obj("TextDescription", [stretch(), label(0, 30, CREAM)]),
            ], active=False),
        ]),
        obj("TweenShow", [tween]),
        obj("TweenHide", [hide]),
    ], active=False, id=id)


HINT_LINE_TEMPLATE = "templates/hud/HintItem.json"


def hint_line(i, active=False):
    """One missing thing: its icon and its name; the panel makes more of them from the template for long lists."""
    return obj("Line%d" % i, [rect(size=(680, 60)), {"type": "HUDHintItem"}], [
        obj("Icon", [rect((0, 0.5), pos=(34, 0), size=(54, 54)), image()]),
        obj("Text", [rect((0, 0), (1, 1), pos=(36, 0), size=(-88, 0)),
                     label(0, 32, CREAM, "MiddleLeft", shrink_to=20)]),
    ], active=active)


def hint_panel():
    """Why a take or a use was refused: a header and up to four missing things, between the message line and the
    item names at the bottom."""
    return obj("Hint", [rect(pos=(0, -50), size=(760, 330)), image(PANEL), {"type": "HUDHintControl",
                                                                           "Sound": "sounds/ui/hint.wav",
                                                                           "ItemTemplate": HINT_LINE_TEMPLATE}], [
        obj("TextHeader", [rect((0.5, 1), pos=(0, -10), size=(700, 56), pivot=(0.5, 1)),
                           label(0, 40, GOLD, bold=True, shrink_to=24)]),
        obj("Lines", [rect((0.5, 1), pos=(0, -70), size=(680, 258), pivot=(0.5, 1)),
                      {"type": "GridLayoutGroup", "CellSize": [680, 60], "Spacing": [0, 6],
                       "Constraint": "FixedColumnCount", "ConstraintCount": 1}],
            [hint_line(i) for i in range(4)]),
    ], active=False)


def use_control():
    """The use button over its hold ring; the control spans the screen so its info and hints can sit mid-screen,
    while only its pictures take touches."""
    return obj("HUDInteraction", [stretch(), {"type": "HUDInteractionControl", "ActivationProgress": "useRing"}], [
        obj("ImageProgress", [rect((1, 0), pos=(RIGHT_COLUMN + 20, 280), size=(BIG_BUTTON + 40, BIG_BUTTON + 40),
                                   pivot=(1, 0)),
                              image(GOLD, sprite="sprites/icons/hud_joystick_base.png", Type="Filled",
                                    FillMethod="Radial360", FillOrigin=2, FillAmount=0.0)],
            active=False, id="useRing"),
        obj("ButtonUse", [rect((1, 0), pos=(RIGHT_COLUMN, 300), size=(BIG_BUTTON, BIG_BUTTON), pivot=(1, 0)),
                          image(BACKING, sprite="sprites/icons/hud_joystick_base.png", raycast=True),
                          {"type": "EventButton", "Transition": "ColorTint", "Navigation": "None"}], [
            icon("ImageUse", "hud_use", 150),
        ], active=False),
        item_info(210, "useInfo"),
        hint_panel(),
    ])


def take_control():
    return obj("HUDPickup", [stretch(), {"type": "HUDPickupControl", "InventoryItemSound": "sounds/ui/click.wav",
                                         "WishItemSound": "sounds/ui/wish_tick.wav"}], [
        obj("ButtonTake", [rect((1, 0), pos=(RIGHT_COLUMN, 60), size=(BIG_BUTTON, BIG_BUTTON), pivot=(1, 0)),
                           image(BACKING, sprite="sprites/icons/hud_joystick_base.png", raycast=True),
                           {"type": "EventButton", "Transition": "ColorTint", "Navigation": "None"}], [
            icon("ImageTake", "hud_take", 150),
        ], active=False),
        item_info(80, "takeInfo"),
        hint_panel(),
    ])


def hud_lives():
    """The lives in the upper left corner: one heart per life a game can give, the lost ones empty."""
    return obj("HUDLives", [rect((0, 1), pos=(40, -40), size=(5 * 96, 88), pivot=(0, 1)), {"type": "HUDLivesControl"}], [
        obj("Life%d" % i, [rect((0, 0.5), pos=(44 + 96 * i, 0), size=(88, 88)), {"type": "HUDLifeItem"}], [
            obj("ImageFilled", [stretch(), image(sprite="sprites/icons/hud_lives.png")]),
            obj("ImageEmpty", [stretch(), image(sprite="sprites/icons/hud_life_empty.png")], active=False),
        ]) for i in range(5)])


def hud_wish_counter():
    """Under the lives: the wishes fulfilled of those needed, and the exit sign once they are enough. A tap opens
    the pause view with the wish list; until the first tap a pointer beside it beckons."""
    pulse = {"type": "TweenSequence", "Steps": [
        {"Kind": "Scale", "To": [1.12, 1.12, 1], "Duration": 0.12, "Ease": "OutQuad"},
        {"Kind": "Scale", "To": [1, 1, 1], "Duration": 0.18, "Ease": "InQuad"}]}
    return obj("HUDWishCounter", [rect((0, 1), pos=(40, -150), size=(420, 96), pivot=(0, 1)),
                                  image([0.05, 0.07, 0.12, 0.6], raycast=True), {"type": "HUDWishCounterControl"},
                                  pulse], [
        obj("ImageHint", [rect((1, 0.5), pos=(56, 0), size=(72, 72)), image(sprite="sprites/icons/hud_hint.png"),
                          {"type": "Tween", "Kind": "Scale", "To": [1.25, 1.25, 1], "Duration": 0.5, "Loops": -1,
                           "LoopType": "Yoyo", "Ease": "InOutQuad"}], active=False),
        obj("Icon", [rect((0, 0.5), pos=(52, 0), size=(80, 80)), image(sprite="sprites/icons/hud_wish_counter.png")]),
        plain_text("TextCurrent", (-20, 0), (90, 80), 56, CREAM, "0", (0.5, 0.5), True, "MiddleRight"),
        plain_text("Slash", (40, 0), (30, 80), 56, CREAM, "/", (0.5, 0.5), True),
        plain_text("TextMax", (100, 0), (90, 80), 56, CREAM, "0", (0.5, 0.5), True, "MiddleLeft"),
        obj("IconExit", [rect((1, 0.5), pos=(-48, 0), size=(72, 72)), image(sprite="sprites/icons/hud_exit.png")],
            active=False),
    ])


def crosshair():
    return obj("HUDCrosshair", [rect(size=(96, 96)), {"type": "HUDCrosshairControl"}], [
        obj("ImageBasic", [rect(size=(22, 22)), image([0.05, 0.07, 0.12, 0.5], sprite=DISK)], [
            obj("Dot", [rect(size=(14, 14)), image([1, 1, 1, 0.9], sprite=DISK)]),
        ]),
        obj("ImageInteraction", [rect(size=(72, 72)), image(sprite="sprites/icons/hud_use.png")], active=False),
    ], active=False)


def alert():
    """While a guard gives chase: red bars along the edges and the alert sign at the top middle."""
    red = [0.85, 0.2, 0.15, 0.75]
    bars = [obj("Top", [rect((0, 1), (1, 1), size=(0, 16), pivot=(0.5, 1)), image(red)]),
            obj("Bottom", [rect((0, 0), (1, 0), size=(0, 16), pivot=(0.5, 0)), image(red)]),
            obj("Left", [rect((0, 0), (0, 1), size=(16, 0), pivot=(0, 0.5)), image(red)]),
            obj("Right", [rect((1, 0), (1, 1), size=(16, 0), pivot=(1, 0.5)), image(red)])]
    return obj("HUDAlert", [stretch(), {"type": "HUDAlertControl"}], [
        obj("Frame", [stretch()], bars + [
            obj("ImageAlert", [rect((0.5, 1), pos=(0, -MARGIN), size=(110, 110), pivot=(0.5, 1)),
                               image(sprite="sprites/icons/hud_alert.png")]),
        ], active=False),
    ], active=False)


def coin_counter():
    """Under the wish counter: the coins the player carries."""
    return obj("HUDCoinCounter", [rect((0, 1), pos=(MARGIN, -260), size=(250, 96), pivot=(0, 1)), image(BACKING),
                                  {"type": "HUDItemCounter", "ItemID": "InventoryItem.Coin"}], [
        obj("Icon", [rect((0, 0.5), pos=(52, 0), size=(76, 76)), image(sprite="sprites/icons/coin.png")]),
        plain_text("Text", (40, 0), (140, 80), 56, CREAM, "0", bold=True, align="MiddleLeft"),
    ])


def message_line():
    """What the characters say and the game tells, at the top middle under the alert sign (and under the frame
    statistics of the development start)."""
    return obj("HUDMessage", [rect((0.5, 1), pos=(0, -280), size=(700, 130), pivot=(0.5, 1)),
                              {"type": "HUDMessageControl", "TextFadeTime": 0.5}], [
        obj("Backing", [stretch(), image(BACKING)]),
        obj("Text", [rect((0, 0), (1, 1), size=(-40, -16)),
                     {"type": "Text", "Text": "", "FontSize": 42, "Color": WHITE, "Font": "fonts/DejaVuSans-Bold.ttf",
                      "Alignment": "MiddleCenter", "RaycastTarget": False,
                      "BestFit": True, "MinSize": 24, "MaxSize": 42}]),
    ])  # it finds its label and then switches itself off


def quick_info():
    """A few seconds' notice at the right, under the boosts: what was taken, the security switched off."""
    pop = {"type": "TweenSequence", "Steps": [
        {"Kind": "Scale", "To": [0.6, 0.6, 1], "From": True, "Duration": 0.25, "Ease": "OutBack"}]}
    return obj("HUDQuickInfo", [rect((1, 1), pos=(-MARGIN, -200), size=(560, 170), pivot=(1, 1)), image(PANEL),
                                {"type": "HUDQuickInfo"}, pop], [
        obj("Text", [rect((0.5, 1), pos=(0, -14), size=(520, 64), pivot=(0.5, 1)),
                     {"type": "Text", "Text": "", "FontSize": 44, "Color": GOLD, "Font": "fonts/DejaVuSans-Bold.ttf",
                      "Alignment": "MiddleCenter", "RaycastTarget": False, "BestFit": True, "MinSize": 24,
                      "MaxSize": 44}]),
        obj("TextDescription", [rect((0.5, 0), pos=(0, 12), size=(520, 84), pivot=(0.5, 0)),
                                {"type": "Text", "Text": "", "FontSize": 32, "Color": CREAM,
                                 "Alignment": "MiddleCenter", "RaycastTarget": False, "BestFit": True,
                                 "MinSize": 20, "MaxSize": 32}]),
    ], active=False)


def joystick():
    """The drawn joystick: its base and thumb, placed and moved by the control."""
    return obj("HUDJoystick", [rect((0, 0), pos=(250, 250), size=(300, 300)),
                               {"type": "HUDJoystickControl", "ThumbOffset": 10}], [
        obj("ImagePivot", [stretch(), image(sprite=DISK)], active=False),
        obj("ImageThumb", [rect(size=(130, 130)), image(sprite="sprites/icons/hud_joystick_knob.png")], active=False),
    ], active=False)


def fps_counter():
    return obj("HUDFPSCounter", [rect((0, 0), pos=(MARGIN, MARGIN), size=(160, 50), pivot=(0, 0)),
                                 {"type": "HUDFPSCounter"}], [
        plain_text("Text", (0, 0), (160, 50), 30, WHITE),
    ])  # it switches itself off


def hud_controls():
    """Every HUD control, in drawing order: the status controls, then the buttons over them, then what pops up.
    There is no crouch button: the player crouches by itself in low places and stands up where there is room."""
    return [
        joystick(),
        crosshair(),
        alert(),
        hud_lives(),
        hud_wish_counter(),
        coin_counter(),
        round_button("ButtonPause", "HUDPauseControl", (-MARGIN, -MARGIN), 130, [("Image", "hud_pause", True)],
                     corner=(1, 1)),
        round_button("ButtonHide", "HUDHideControl", (SECOND_COLUMN, 280), BUTTON,
                     [("ImageHide", "hud_hide", True), ("ImageUnhide", "hud_unhide", False)], active=False),
        round_button("ButtonDrop", "HUDDropControl", (SECOND_COLUMN, 500), BUTTON, [("Image", "hud_drop", True)],
                     active=False),
        round_button("ButtonAttack", "HUDAttackControl", (SECOND_COLUMN - BUTTON - 40, 60), BUTTON,
                     [("Image", "hud_attack", True)], active=False),
        take_control(),
        use_control(),
        message_line(),
        quick_info(),
        fps_counter(),
    ]


WISH_TEMPLATE = "templates/hud/WishListItem.json"
INVENTORY_TEMPLATE = "templates/hud/InventoryItem.json"
SIDE = 430  # units: the width of each list beside the pause menu's 900-unit panel


def wish_list_item():
    """One wish: the gift's picture on a card, a tick in its corner once it is fulfilled."""
    return obj("WishListItem", [rect(size=(120, 120)), image(CREAM, raycast=True),
                                {"type": "Button", "Transition": "ColorTint"}, {"type": "WishListItemControl"}], [
        obj("Image", [rect(size=(96, 96)), image(sprite="sprites/icons/gift_wrapped.png")]),
        obj("ImageCheckBox", [rect((1, 0), pos=(-6, 6), size=(48, 48), pivot=(1, 0)),
                              image(sprite="sprites/icons/hud_check.png")], active=False),
    ])


def inventory_item():
    """One carried item: its picture and its name under it."""
    return obj("InventoryItem", [rect(size=(130, 150)), image(CREAM, raycast=True),
                                 {"type": "Button", "Transition": "ColorTint"}, {"type": "InventoryItemControl"}], [
        obj("Image", [rect((0.5, 1), pos=(0, -8), size=(90, 90), pivot=(0.5, 1)), image()]),
        obj("TextName", [rect((0.5, 0), pos=(0, 6), size=(124, 44), pivot=(0.5, 0)),
                         {"type": "Text", "Text": "", "FontSize": 22, "Color": INK, "Alignment": "MiddleCenter",
                          "RaycastTarget": False, "BestFit": True, "MinSize": 14, "MaxSize": 22}]),
    ])


def side_panel(name, control, header_id, template, x, children):
    grid = obj("Grid", [rect((0.5, 1), pos=(0, -100), size=(SIDE - 30, 330), pivot=(0.5, 1)),
                        {"type": "GridLayoutGroup", "CellSize": [130 if control == "InventoryControl" else 120,
                                                                 150 if control == "InventoryControl" else 120],
                         "Spacing": [12, 12], "Constraint": "FixedColumnCount", "ConstraintCount": 3,
                         "ChildAlignment": "UpperCenter"}])
    return obj(name, [rect(pos=(x, 0), size=(SIDE, 760)), image(PANEL),
                      {"type": control, "ItemTemplate": template}], [
        obj("TextHeader", [rect((0.5, 1), pos=(0, -20), size=(SIDE - 30, 64), pivot=(0.5, 1)),
                           label(header_id, 42, GOLD, bold=True, shrink_to=26)]),
        grid,
    ] + children, active=False)


def pause_lists():
    """Left of the pause menu the wish list, right of it the bag with the chosen item's name and description."""
    wishes = side_panel("HUDWishList", "HUDWishListControl", 6510, WISH_TEMPLATE, -(450 + SIDE / 2 + 20), [])
    details = [
        obj("DetailName", [rect((0.5, 0), pos=(0, 250), size=(SIDE - 30, 60), pivot=(0.5, 0))], [
            obj("TextDetailName", [stretch(), {"type": "Text", "Text": "", "FontSize": 36, "Color": CREAM,
                                               "Font": "fonts/DejaVuSans-Bold.ttf", "Alignment": "MiddleCenter",
                                               "RaycastTarget": False, "BestFit": True, "MinSize": 22,
                                               "MaxSize": 36}])]),
        obj("DetailDescription", [rect((0.5, 0), pos=(0, 30), size=(SIDE - 40, 210), pivot=(0.5, 0))], [
            obj("TextDetailDescription", [stretch(), {"type": "Text", "Text": "", "FontSize": 28, "Color": CREAM,
                                                      "Alignment": "UpperCenter", "RaycastTarget": False,
                                                      "BestFit": True, "MinSize": 18, "MaxSize": 28}])]),
        obj("TextEmpty", [rect(pos=(0, 40), size=(SIDE - 40, 120)), label(6512, 32, CREAM, shrink_to=20)]),
    ]
    bag = side_panel("Inventory", "InventoryControl", 6511, INVENTORY_TEMPLATE, 450 + SIDE / 2 + 20, details)
    return [wishes, bag]


def with_pause_lists(screen):
    """The level's screen with the wish list and the bag placed in its pause view, which shows them with itself."""
    for child in screen["children"]:
        if child["name"] == "PauseView":
            child["children"] += pause_lists()
    return screen


def write_templates():
    write(HINT_LINE_TEMPLATE, hint_line(0, True))
    write(WISH_TEMPLATE, wish_list_item())
    write(INVENTORY_TEMPLATE, inventory_item())
