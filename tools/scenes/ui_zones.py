"""The HUD's trap-escape control: a round button low in the middle of the screen, shown when a trap catches the
player; its gold ring fills while it is held."""
# The screen writer imports this module while it is being read itself: its helpers are looked up when used.
import make_ui_scenes as ui


def trap_escape_control():
    obj, rect, image, stretch, label = ui.obj, ui.rect, ui.image, ui.stretch, ui.label
    return obj("HUDTrapEscape", [rect((0.5, 0), pos=(0, 140), size=(260, 260), pivot=(0.5, 0)),
                                 image([0.05, 0.07, 0.12, 0.7], raycast=True), {"type": "HUDTrapEscapeControl"}], [
        obj("Progress", [stretch(), image(ui.GOLD, Type="Filled", FillMethod="Radial360", FillAmount=0.0)]),
        obj("Inner", [rect(size=(210, 210)), image([0.05, 0.07, 0.12, 0.9])]),
        obj("Icon", [rect(pos=(0, 20), size=(130, 130)), image(sprite="sprites/icons/hud_trap_escape.png")]),
        obj("Label", [rect(pos=(0, -70), size=(240, 50)), label(680, 30, ui.CREAM, bold=True, shrink_to=18)]),
    ], active=False)


def with_trap_escape(hud):
    """The control goes under the screen's views, so that the busted view or an offer covers it."""
    children = hud["children"]
    views = [i for i, c in enumerate(children) if any(k["type"].endswith("View") for k in c["components"])]
    children.insert(views[0] if views else len(children), trap_escape_control())
    return hud
