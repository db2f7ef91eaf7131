"""The in-game screen's offer of the vending machines and the desktop's rewarded advertisement."""
# The screen writer imports this module while it is being read itself: its helpers are looked up when used.
import make_ui_scenes as ui


def views():
    """The offer dialog and the advertisement, last on the screen so that they cover everything else."""
    buy = ui.obj("BuyButton", [ui.rect(pos=(-220, -200), size=(400, 120)), {"type": "HUDBuyButton"}], [
        ui.obj("ButtonBuy", [ui.stretch(), ui.image(ui.GOLD, raycast=True),
                             {"type": "Button", "Transition": "ColorTint"}], [
            ui.plain_text("Text", (60, 0), (180, 90), 56, ui.INK, "0", bold=True, align="MiddleLeft"),
            ui.obj("Image", [ui.rect(pos=(-80, 0), size=(84, 84)), ui.image(sprite="sprites/icons/coin.png")]),
            ui.obj("ImageDisabled", [ui.stretch(), ui.image([0.3, 0.3, 0.3, 0.6])], active=False),
        ]),
    ])
    offer = ui.view("OfferView", "OfferView", [
        ui.obj("Shade", [ui.stretch(), ui.image(ui.SHADE, raycast=True)]),
        ui.obj("Panel", [ui.rect(size=(1100, 760)), ui.image(ui.CREAM, raycast=True)], [
            ui.obj("TextTitle", [ui.rect(pos=(0, 300), size=(1000, 100)),
                                 ui.label(0, 64, ui.INK, bold=True, shrink_to=32)]),
            ui.obj("ImageBoost", [ui.rect(pos=(0, 150), size=(200, 200)),
                                  ui.image(sprite="sprites/icons/hud_lives.png")]),
            ui.plain_text("TextDescription", (0, -10), (1000, 90), 44, ui.INK, bold=True),
            ui.text_object("TextAdNotAvailable", 702, (0, -90), (1000, 60), 32, ui.RED),
            buy,
            ui.button("ButtonPlayAd", 700, (220, -200), (400, 120), ui.GREEN),
            ui.button("ButtonCancel", 701, (0, -315), (420, 80), ui.RED),
        ]),
    ])
    advertisement = ui.view("AdvertisementView", "AdvertisementView", [
        ui.obj("Background", [ui.stretch(), ui.image(ui.NIGHT, raycast=True)]),
        ui.text_object("TextHeader", 703, (0, 380), (1600, 110), 84, ui.GOLD, True),
        ui.obj("Poster", [ui.rect(pos=(0, 40), size=(1300, 420)), ui.image(ui.RED)], [
            ui.obj("Gift", [ui.rect(pos=(-470, 0), size=(260, 260)),
                            ui.image(sprite="sprites/icons/gift_wrapped.png")]),
            ui.text_object("TextPoster", 704, (150, 0), (880, 360), 60, ui.WHITE, True),
        ]),
        ui.plain_text("TextCountdown", (0, -260), (300, 180), 110, ui.CREAM, "5", bold=True),
        ui.text_object("TextReward", 705, (0, -400), (1400, 70), 40, ui.CREAM),
        ui.button("ButtonClose", 706, (-60, -60), (300, 100), ui.GREEN, anchor=(1, 1)),
    ])
    return [offer, advertisement]
