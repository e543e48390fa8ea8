#!/usr/bin/env python3
"""Writes the local test ads' cards, Assets/Services/AdMediation/AdTestCards.prefab: the interstitial card, the
rewarded card with its countdown, the banner strip and the mediation debugger card, drawn over every screen of
the game while the desktop ad mediation shows them. Run it again after editing (it rewrites the file it owns)."""

import importlib.util
import os

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("make_screens", os.path.join(HERE, "make-screens.py"))
s = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(s)

PREFAB = "Assets/Services/AdMediation/AdTestCards.prefab"
ROOT = "AdTestCards"
NIGHT = "#14172A"
BACKDROP = "#0B0D1AF0"
LEFT, MID = 3, 4


def area(children):
    """The whole screen: the mediation draws over the game's safe area fitting, as a phone's ad view does."""
    return s.obj("SafeArea", [s.stretch()], children)


def close_button(name, amin=(1, 1), pos=(-30, -30), size=112, color="#2B2D42"):
    return s.obj(name, [
        s.rect(amin, amin, (0.5, 0.5), pos, (size, size)),
        s.image(color, size / 2, True),
        {"type": "Engine.ScreenButton", "fields": {"_transition": 1, "_colors": {
            "Normal": s.WHITE, "Highlighted": "#F4F4F4", "Pressed": "#BDBDBD", "Selected": s.WHITE,
            "Disabled": "#C8C8C880", "ColorMultiplier": 1, "FadeDuration": 0.08}}},
    ], [s.obj("Cross", [s.stretch(), s.text("\u2715", size * 0.5, s.WHITE, MID)])])


def info_line(name, y):
    return s.obj(name, [s.rect((0, 1), (1, 1), (0.5, 1), (0, y), (-120, 60)), s.text("", 40, s.INK, LEFT, minimum=26)])


def card(name, kind, creative_color, glyph, extra, height=1380):
    path = ROOT + "/" + name
    body = [
        s.obj("Backdrop", [s.stretch(), s.image(BACKDROP, 0, True)]),
        s.obj("Card", [s.rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (900, height))], [
            s.obj("Shadow", [s.rect((0, 0), (1, 1), (0.5, 0.5), (0, -18), (12, 12)), s.image("#00000066", 64)]),
            s.obj("Panel", [s.stretch(), s.image(s.CREAM, 60, True)]),
            s.obj("Badge", [s.rect((0, 1), (0, 1), (0, 1), (50, -50), (250, 76)), s.image(s.GOLD, 38)], [
                s.obj("Text", [s.stretch(), s.text("TEST AD", 36, "#2B2D42", MID)]),
            ]),
            s.obj("Kind", [s.rect((0, 1), (1, 1), (0.5, 1), (0, -150), (-120, 90)),
                           s.text(kind, 70, s.INK, LEFT, minimum=40)]),
            s.obj("Creative", [s.rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -270), (780, 560)),
                               s.image(creative_color, 44)], [
                s.obj("Glow", [s.rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 50), (420, 420)),
                               s.image("#FFFFFF2A", 210)]),
                s.obj("Glyph", [s.rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 60), (300, 300)),
                                s.text(glyph, 220, s.WHITE, MID)]),
                s.obj("Network", [s.rect((0, 0), (1, 0), (0.5, 0), (0, 40), (-60, 70)),
                                  s.text("", 44, s.WHITE, MID, minimum=28)]),
            ]),
            info_line("Unit", -870),
            info_line("Placement", -940),
        ] + extra + [close_button("CloseButton")]),
    ]
    return s.obj(name, [s.stretch()], [area(body)], active=False), path + "/SafeArea/Card"


def interstitial():
    note = s.obj("Note", [s.rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 56), (780, 100)),
                          s.text("", 38, "#3D405BB3", MID, True, 26)])
    return card("Interstitial", "Interstitial", "#4EA8DE", "\u25A3", [note], height=1200)


def rewarded():
    ring = s.obj("Countdown", [s.rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 160), (200, 200)),
                               s.image(s.CORAL, 100)], [
        s.obj("Inner", [s.rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (-24, -24)), s.image(s.WHITE, 88)]),
        s.obj("Seconds", [s.stretch(), s.text("5", 96, s.CORAL, MID)]),
    ])
    status = s.obj("Status", [s.rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 40), (840, 100)),
                              s.text("", 40, s.INK, MID, True, 26)])
    return card("Rewarded", "Rewarded video", "#9B5DE5", "\u2605", [ring, status])


def banner():
    strip = s.obj("Strip", [s.rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 0), (1000, 156)), s.image(s.WHITE, 0, True)], [
        s.obj("Edge", [s.rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 4)), s.image("#0000001F", 0)]),
        s.obj("Badge", [s.rect((0, 0.5), (0, 0.5), (0, 0.5), (24, 0), (96, 56)), s.image(s.GOLD, 14)], [
            s.obj("Text", [s.stretch(), s.text("AD", 34, "#2B2D42", MID)]),
        ]),
        s.obj("Label", [s.rect((0, 0), (1, 1), (0, 0.5), (140, 0), (-170, -20)),
                        s.text("", 40, "#2B2D42", LEFT, minimum=26)]),
    ])
    return s.obj("Banner", [s.stretch()], [area([strip])], active=False)


def debugger():
    body = [
        s.obj("Backdrop", [s.stretch(), s.image(BACKDROP, 0, True)]),
        s.obj("Card", [s.rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (920, 880))], [
            s.obj("Panel", [s.stretch(), s.image(NIGHT, 56, True)]),
            s.obj("Title", [s.rect((0, 1), (1, 1), (0.5, 1), (0, -60), (-120, 90)),
                            s.text("Mediation debugger", 62, s.WHITE, LEFT, minimum=36)]),
            s.obj("Summary", [s.rect((0, 1), (1, 1), (0.5, 1), (0, -160), (-120, 120)),
                              s.text("", 36, "#FFFFFFB3", LEFT, True, 24)]),
            s.obj("Units", [s.rect((0, 0), (1, 1), (0.5, 1), (0, -310), (-120, -380)),
                            s.text("", 40, s.WHITE, 0, True, 24)]),
            close_button("CloseButton", color=s.CORAL),
        ]),
    ]
    return s.obj("Debugger", [s.stretch()], [area(body)], active=False)


def main():
    inter, inter_card = interstitial()
    rv, rv_card = rewarded()
    dbg_card = ROOT + "/Debugger/SafeArea/Card"
    strip = ROOT + "/Banner/SafeArea/Strip"
    component = {"type": "Services.AdMediation.AdTestCards", "fields": {
        "_interstitial": ROOT + "/Interstitial",
        "_interstitialNetwork": inter_card + "/Creative/Network",
        "_interstitialUnit": inter_card + "/Unit",
        "_interstitialPlacement": inter_card + "/Placement",
        "_interstitialNote": inter_card + "/Note",
        "_interstitialClose": inter_card + "/CloseButton",
        "_rewarded": ROOT + "/Rewarded",
        "_rewardedNetwork": rv_card + "/Creative/Network",
        "_rewardedUnit": rv_card + "/Unit",
        "_rewardedPlacement": rv_card + "/Placement",
        "_rewardedSeconds": rv_card + "/Countdown/Seconds",
        "_rewardedCountdown": rv_card + "/Countdown",
        "_rewardedStatus": rv_card + "/Status",
        "_rewardedClose": rv_card + "/CloseButton",
        "_banner": ROOT + "/Banner",
        "_bannerStrip": strip,
        "_bannerLabel": strip + "/Label",
        "_debugger": ROOT + "/Debugger",
        "_debuggerSummary": dbg_card + "/Summary",
        "_debuggerUnits": dbg_card + "/Units",
        "_debuggerClose": dbg_card + "/CloseButton",
    }}
    comps = [s.rect(), {"type": "Engine.Canvas", "fields": {"_space": 0, "_sortingOrder": 30000}},
             {"type": "Engine.ResolutionScaler", "fields": {"_referenceResolution": [1080, 1920], "_match": 0.5}},
             component]
    s.write(PREFAB, {"objects": [s.obj(ROOT, comps, [banner(), inter, rv, debugger()], layer="UI")]})


if __name__ == "__main__":
    main()
