#!/usr/bin/env python3
"""Writes the consent screen Assets/Resource/UI/UI_GDPR.prefab: the dialog with the ads and analytics switches and
its confirm button, and the strip at the bottom of the screen that reopens it. It uses the look and helpers of
make-screens.py; edit the layout here and run the script again (it rewrites the file it owns)."""

import importlib.util
import os

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("make_screens", os.path.join(HERE, "make-screens.py"))
s = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(s)

ROOT = "UI_GDPR"
WIN = ROOT + "/Dialog/SafeArea/Window"
PREFAB = "Assets/Resource/UI/UI_GDPR.prefab"


def switch(path):
    """An on/off switch like the settings dialog's."""
    knob = 96

    def look(name, on, active):
        color = s.GREEN if on else s.SLATE
        return s.obj(name, [s.stretch()], [
            s.obj("Track", [s.stretch(), s.image(color, 60)]),
            s.obj("Knob", [s.rect((1 if on else 0, 0.5), (1 if on else 0, 0.5), (1 if on else 0, 0.5),
                                  (-12 if on else 12, 0), (knob, knob)), s.image(s.WHITE, knob / 2)]),
            s.obj("Text", [s.rect((0, 0), (1, 1), (0.5, 0.5), (-48 if on else 48, 0), (-110, 0)),
                           s.text("", 42, s.WHITE, s.MIDDLE), s.localized("TOGGLE_ON" if on else "TOGGLE_OFF")]),
        ], active=active)

    return s.obj("Toggle", [
        s.rect((1, 0.5), (1, 0.5), (1, 0.5), (-28, 0), (240, 120)),
        s.image("#00000000", 60, True),
        {"type": "Game.UIAppButton", "fields": {"_transition": 1, "_colors": {
            "Normal": s.WHITE, "Highlighted": "#F4F4F4", "Pressed": "#C4C4C4", "Selected": s.WHITE,
            "Disabled": "#C8C8C880", "ColorMultiplier": 1, "FadeDuration": 0.08}}},
        {"type": "Game.UIToggle", "fields": {"_onObject": path + "/Toggle/On", "_offObject": path + "/Toggle/Off"}},
    ], [look("On", True, True), look("Off", False, False)])


def choice(name, y, icon, label_key, detail_key, icon_color):
    path = WIN + "/" + name
    return s.obj(name, [s.rect((0.5, 1), (0.5, 1), (0.5, 1), (0, y), (760, 200)), s.image(s.PAPER, 48)], [
        s.obj("Badge", [s.rect((0, 0.5), (0, 0.5), (0, 0.5), (28, 0), (104, 104)), s.image(icon_color, 52)], [
            s.obj("Mark", [s.stretch(), s.text(icon, 60, s.WHITE, s.MIDDLE)]),
        ]),
        s.obj("Label", [s.rect((0, 1), (1, 1), (0, 1), (156, -34), (-440, 70)),
                        s.text("", 50, s.INK, 3, minimum=32), s.localized(label_key)]),
        s.obj("Detail", [s.rect((0, 0), (1, 0), (0, 0), (156, 26), (-440, 80)),
                         s.text("", 32, "#3D405BB3", 3, True, 24), s.localized(detail_key)]),
        switch(path),
    ])


def dialog():
    w, h = 880, 1260
    window = s.obj("Window", [s.rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 10), (w, h))], [
        s.obj("Shadow", [s.rect((0, 0), (1, 1), (0.5, 0.5), (0, -18), (12, 12)), s.image(s.SHADOW, 78)]),
        s.obj("Panel", [s.stretch(), s.image(s.CREAM, 72, True)]),
        s.obj("Ribbon", [s.rect((0.5, 1), (0.5, 1), (0.5, 0.5), (0, -10), (w * 0.84, 150))], [
            s.obj("Edge", [s.rect((0, 0), (1, 1), (0.5, 0.5), (0, -12), (0, 0)), s.image("#1E7268", 60)]),
            s.obj("Face", [s.stretch(), s.image(s.GREEN, 60)]),
            # The title names the prompt: the code fills it in.
            s.obj("Title", [s.stretch(10), s.text("", 66, s.WHITE, s.MIDDLE, minimum=38)]),
        ]),
        s.obj("Message", [s.rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -120), (760, 250)),
                          s.text("", 42, s.INK, s.MIDDLE, True, 28), s.localized("GDPR_MESSAGE")]),
        choice("AdRow", -390, "\u2605", "GDPR_ADS", "GDPR_ADS_DETAIL", s.GOLD),
        choice("AnalyticsRow", -610, "\u2248", "GDPR_ANALYTICS", "GDPR_ANALYTICS_DETAIL", "#4EA8DE"),
        s.obj("Note", [s.rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 250), (760, 90)),
                       s.text("", 34, "#3D405B99", s.MIDDLE, True, 24), s.localized("GDPR_NOTE")]),
        s.button("ConfirmButton", "GDPR_CONFIRM", s.GREEN, s.GREEN_DARK, (620, 164), (0, 70), font=64),
    ])
    comps = s.bound_canvas(20000, {"_alpha": 0, "_bInteractable": False, "_bBlocksPointer": False}) + [
        {"type": "Engine.StateAnimator", "fields": {"_controller": s.ANIMS + "/Dialog.asset", "_bUnscaledTime": True}},
    ]
    return s.obj("Dialog", comps, [s.obj("Dim", [s.stretch(), s.image(s.DIM, 0, True)]), s.safe_area([window])],
                 layer="UI")


def banner():
    strip = s.obj("Strip", [
        s.rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 28), (1000, 150)),
        s.image("#2B2D42", 44, True),
        {"type": "Game.UIAppButton", "fields": {"_transition": 1, "_colors": {
            "Normal": s.WHITE, "Highlighted": "#F4F4F4", "Pressed": "#BDBDBD", "Selected": s.WHITE,
            "Disabled": "#C8C8C880", "ColorMultiplier": 1, "FadeDuration": 0.08}}},
    ], [
        s.obj("Icon", [s.rect((0, 0.5), (0, 0.5), (0, 0.5), (30, 0), (92, 92)), s.image(s.GOLD, 46)], [
            s.obj("Mark", [s.stretch(), s.text("!", 62, "#2B2D42", s.MIDDLE)]),
        ]),
        s.obj("Text", [s.rect((0, 0), (1, 1), (0, 0.5), (146, 0), (-250, -20)),
                       s.text("", 38, s.WHITE, 3, True, 26), s.localized("GDPR_BANNER")]),
        s.obj("Arrow", [s.rect((1, 0.5), (1, 0.5), (1, 0.5), (-34, 0), (70, 70)),
                        s.text("\u25B6", 44, s.GOLD, s.MIDDLE)]),
    ])
    comps = s.bound_canvas(19990, {"_alpha": 1, "_bInteractable": True, "_bBlocksPointer": False})
    return s.obj("Banner", comps, [s.safe_area([strip])], active=False, layer="UI")


def screen():
    component = {"type": "Game.UIGdpr", "fields": {
        "_dialogAnimator": ROOT + "/Dialog",
        "_title": WIN + "/Ribbon/Title",
        "_adToggle": WIN + "/AdRow/Toggle",
        "_analyticsToggle": WIN + "/AnalyticsRow/Toggle",
        "_confirmButton": WIN + "/ConfirmButton",
        "_banner": ROOT + "/Banner",
        "_bannerButton": ROOT + "/Banner/SafeArea/Strip"}}
    return {"objects": [s.obj(ROOT, [component], [dialog(), banner()], layer="UI")]}


def main():
    s.write(PREFAB, screen())


if __name__ == "__main__":
    main()
