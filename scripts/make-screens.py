#!/usr/bin/env python3
"""Writes the game's screens: the prefabs of the dialogs, header, toast, curtain, tutorial and confetti, and the
animator controllers behind them, into Assets/_Game/UI. The screens are laid out for 1080 x 1920 and scale with
the window; edit the layout here and run the script again (it rewrites every file it owns)."""

import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
PREFABS = "Assets/_Game/UI/Prefabs"
ANIMS = "Assets/_Game/UI/Animations"

# ---- the palette ----
INK = "#3D405B"        # titles and body text
CREAM = "#FFF8EE"      # dialog panels
PAPER = "#F3E9DA"      # wells and tracks inside panels
CORAL = "#E76F51"      # ribbons, retry
CORAL_DARK = "#B9503A"
GREEN = "#2A9D8F"      # the main action
GREEN_DARK = "#1E7268"
GOLD = "#F4B942"
GOLD_DARK = "#C98A1C"
SLATE = "#8D99AE"
SLATE_DARK = "#66728A"
WHITE = "#FFFFFF"
SHADOW = "#1B1E2E40"
DIM = "#1B1E2EA6"

TOP, MIDDLE = 1, 4  # text alignments: top centre, middle centre


# ---- object helpers ----

def rect(amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100)):
    return {"type": "Engine.LayoutRect", "fields": {
        "_anchorMin": list(amin), "_anchorMax": list(amax if amax else amin), "_pivot": list(pivot),
        "_anchoredPosition": list(pos), "_sizeDelta": list(size)}}


def stretch(inset=0):
    return rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (-2 * inset, -2 * inset))


def image(color, radius=0, target=False):
    return {"type": "Engine.ScreenImage", "fields": {"_color": color, "_cornerRadius": radius,
                                                       "_bPointerTarget": target}}


def text(value, size, color=INK, align=MIDDLE, wrap=False, minimum=0):
    f = {"_text": value, "_fontSize": size, "_color": color, "_alignment": align, "_bWrap": wrap,
         "_bPointerTarget": False}
    if minimum:
        f["_minFontSize"] = minimum
    return {"type": "Engine.ScreenText", "fields": f}


def localized(key):
    return {"type": "QuillfenTeamKo7.TextLocalizer", "fields": {"_key": key}}


def obj(name, components, children=None, active=True, **extra):
    o = {"name": name, "components": components}
    if children:
        o["children"] = children
    if not active:
        o["active"] = False
    o.update(extra)
    return o


def root_canvas(order, group=None):
    """The components of a screen's top object: a canvas shown by the screen camera, scaled to the window."""
    comps = [rect(), {"type": "Engine.Canvas", "fields": {"_space": 1, "_planeDistance": 15, "_sortingOrder": order}},
             {"type": "Engine.ResolutionScaler", "fields": {"_referenceResolution": [1080, 1920], "_match": 0.5}}]
    if group is not None:
        comps.append({"type": "Engine.CanvasGroup", "fields": group})
    return comps


def bound_canvas(order, group=None):
    return root_canvas(order, group) + [{"type": "Game.UICanvasCamera"}]


def safe_area(children):
    return obj("SafeArea", [stretch(), {"type": "Game.UI.SafeAreaFitter"}], children)


def button(name, label_key, face, edge, size, pos, amin=(0.5, 0), font=64, icon=None, pivot=(0.5, 0)):
    """A chunky button: a rounded face standing on a darker edge, the label on the face. A press tints every part
    of it together."""
    w, h = size
    radius = h / 2
    lift = 14
    content = [obj("Label", [stretch(), text("", font, WHITE, MIDDLE, minimum=font * 0.6), localized(label_key)])]
    if icon:
        content = [obj("Label", [rect((0, 0), (1, 1), (0.5, 0.5), (34, 0), (-120, 0)),
                                 text("", font, WHITE, MIDDLE, minimum=font * 0.6), localized(label_key)]),
                   obj("Icon", [rect((0, 0.5), (0, 0.5), (0.5, 0.5), (radius + 6, 0), (h * 0.7, h * 0.7)),
                                text(icon, font * 1.05, WHITE, MIDDLE)])]
    return obj(name, [
        rect(amin, amin, pivot, pos, size),
        image(edge, radius, True),
        {"type": "Game.UIAppButton", "fields": {
            "_transition": 1,
            "_colors": {"Normal": WHITE, "Highlighted": "#F4F4F4", "Pressed": "#BDBDBD", "Selected": WHITE,
                        "Disabled": "#C8C8C880", "ColorMultiplier": 1, "FadeDuration": 0.08}}},
    ], [
        obj("Face", [rect((0, 0), (1, 1), (0.5, 0.5), (0, lift / 2), (0, -lift)), image(face, radius - 2)], [
            obj("Gloss", [rect((0, 1), (1, 1), (0.5, 1), (0, -10), (-2 * radius, (h - lift) * 0.22)),
                          image("#FFFFFF30", (h - lift) * 0.11)]),
        ] + content),
    ])


def window(size, pos, title_key, ribbon, body):
    w, h = size
    return obj("Window", [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), pos, size)], [
        obj("Shadow", [rect((0, 0), (1, 1), (0.5, 0.5), (0, -18), (12, 12)), image(SHADOW, 78)]),
        obj("Panel", [stretch(), image(CREAM, 72, True)]),
        obj("Ribbon", [rect((0.5, 1), (0.5, 1), (0.5, 0.5), (0, -10), (w * 0.78, 150))], [
            obj("Edge", [rect((0, 0), (1, 1), (0.5, 0.5), (0, -12), (0, 0)), image(CORAL_DARK, 60)]),
            obj("Face", [stretch(), image(ribbon, 60)]),
            obj("Title", [stretch(30), text("", 76, WHITE, MIDDLE, minimum=44), localized(title_key)]),
        ]),
    ] + body)


def dialog(name, component, body, window_size, window_pos=(0, 30), title_key="", ribbon=CORAL, extra=None):
    comps = root_canvas(100, {"_alpha": 0, "_bInteractable": False, "_bBlocksPointer": False}) + [
        {"type": "Engine.StateAnimator", "fields": {"_controller": ANIMS + "/Dialog.asset"}},
        {"type": "Game.UISimpleDialog"},
        component,
    ]
    children = [obj("Dim", [stretch(), image(DIM, 0, True)]),
                safe_area([window(window_size, window_pos, title_key, ribbon, body)])]
    if extra:
        children += extra
    return {"objects": [obj(name, comps, children, layer="UI")]}


# ---- the dialogs ----

def stars():
    big = [("StarLeft", -230, -20, 150, -12), ("StarMiddle", 0, 10, 200, 0), ("StarRight", 230, -20, 150, 12)]
    out = []
    for name, x, y, size, angle in big:
        out.append(obj(name, [rect((0.5, 1), (0.5, 1), (0.5, 0.5), (x, -260 + y), (size * 1.3, size * 1.3))], [
            obj("Back", [rect((0, 0), (1, 1), (0.5, 0.5), (0, -8), (0, 0)), text("\u2605", size * 1.25, GOLD_DARK)]),
            obj("Front", [stretch(), text("\u2605", size * 1.25, GOLD)]),
        ], rotation=[0, 0, angle]))
    return out


def result():
    star_burst = obj("StarParticle", [rect((0.5, 1), (0.5, 1), (0.5, 0.5), (0, -250), (10, 10)), {
        "type": "Engine.ParticleEffect", "fields": {"_settings": {
            "Duration": 0.6, "Loop": False, "Seed": 7, "MaxParticles": 80, "Space": 0,
            "StartLifetime": [0.7, 1.2], "StartSpeed": [380, 900], "StartSize": [34, 70],
            "StartRotation": [0, 360], "AngularVelocity": [-180, 180],
            "StartColor": GOLD, "StartColorAlt": "#FFE8A3", "Gravity": [0, -900, 0], "Drag": 1.6,
            "Bursts": [{"Time": 0, "Count": [26, 30], "Cycles": 1, "Interval": 0.1}],
            "Shape": 3, "Radius": 60,
            "ColorOverLife": [[0, 1, 1, 1, 1], [0.7, 1, 1, 1, 1], [1, 1, 1, 1, 0]],
            "SizeOverLife": [[0, 0.4], [0.2, 1], [1, 0.6]],
            "Look": 2, "SortingOrder": 102}}}])
    body = stars() + [
        obj("Message", [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, -40), (720, 200)),
                        text("", 54, INK, MIDDLE, True, 34), localized("RESULT_MESSAGE")]),
        button("NextButton", "BUTTON_NEXT", GREEN, GREEN_DARK, (560, 176), (0, 70), font=72),
        star_burst,
    ]
    return dialog("UIResult", {"type": "Game.UIResult", "fields": {
        "_dialog": "UIResult", "_nextButton": "UIResult/SafeArea/Window/NextButton",
        "_starParticle": "UIResult/SafeArea/Window/StarParticle"}}, body, (860, 900), title_key="RESULT_TITLE")


def toggle():
    knob = 96

    def look(name, on, active):
        color = GREEN if on else SLATE
        return obj(name, [stretch()], [
            obj("Track", [stretch(), image(color, 60)]),
            obj("Knob", [rect((1 if on else 0, 0.5), (1 if on else 0, 0.5), (1 if on else 0, 0.5),
                              (-12 if on else 12, 0), (knob, knob)), image(WHITE, knob / 2)]),
            obj("Text", [rect((0, 0), (1, 1), (0.5, 0.5), (-48 if on else 48, 0), (-110, 0)),
                         text("", 42, WHITE, MIDDLE), localized("TOGGLE_ON" if on else "TOGGLE_OFF")]),
        ], active=active)

    return obj("HapticToggle", [
        rect((1, 0.5), (1, 0.5), (1, 0.5), (-24, 0), (240, 120)),
        image("#00000000", 60, True),
        {"type": "Game.UIAppButton", "fields": {"_transition": 1, "_colors": {
            "Normal": WHITE, "Highlighted": "#F4F4F4", "Pressed": "#C4C4C4", "Selected": WHITE,
            "Disabled": "#C8C8C880", "ColorMultiplier": 1, "FadeDuration": 0.08}}},
        {"type": "Game.UIToggle", "fields": {
            "_onObject": "UISetting/SafeArea/Window/HapticRow/HapticToggle/On",
            "_offObject": "UISetting/SafeArea/Window/HapticRow/HapticToggle/Off"}},
    ], [look("On", True, True), look("Off", False, False)])


def setting():
    body = [
        obj("CloseButton", [rect((1, 1), (1, 1), (0.5, 0.5), (-26, -26), (124, 124)), image(CORAL, 62, True),
                            {"type": "Game.UIAppButton", "fields": {"_transition": 1, "_colors": {
                                "Normal": WHITE, "Highlighted": "#F4F4F4", "Pressed": "#BDBDBD", "Selected": WHITE,
                                "Disabled": "#C8C8C880", "ColorMultiplier": 1, "FadeDuration": 0.08}}}], [
            obj("Ring", [rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (-16, -16)), image("#FFFFFF22", 54)]),
            obj("Cross", [stretch(), text("\u2715", 60, WHITE, MIDDLE)]),
        ]),
        obj("HapticRow", [rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -150), (740, 170)), image(PAPER, 44)], [
            obj("Icon", [rect((0, 0.5), (0, 0.5), (0, 0.5), (40, 0), (90, 100))], [
                obj("Body", [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (50, 88)), image(INK, 12)], [
                    obj("Glass", [stretch(7), image(PAPER, 6)]),
                ]),
                obj("BuzzLeft", [rect((0, 0.5), (0, 0.5), (0, 0.5), (2, 0), (8, 44)), image(INK, 4)]),
                obj("BuzzRight", [rect((1, 0.5), (1, 0.5), (1, 0.5), (-2, 0), (8, 44)), image(INK, 4)]),
            ]),
            obj("Label", [rect((0, 0), (1, 1), (0, 0.5), (160, 0), (-440, 0)),
                          text("", 58, INK, 3, minimum=36), localized("SETTING_HAPTICS")]),
            toggle(),
        ]),
        button("ResumeButton", "BUTTON_RESUME", GREEN, GREEN_DARK, (620, 164), (0, 430), font=64, icon="\u25B6"),
        button("RetryButton", "BUTTON_RETRY", CORAL, CORAL_DARK, (620, 164), (0, 240), font=64, icon="\u21BB"),
        button("QuitButton", "BUTTON_QUIT", SLATE, SLATE_DARK, (620, 164), (0, 50), font=64),
    ]
    return dialog("UISetting", {"type": "Game.UISetting", "fields": {
        "_resumeButton": "UISetting/SafeArea/Window/ResumeButton",
        "_quitButton": "UISetting/SafeArea/Window/QuitButton",
        "_closeButton": "UISetting/SafeArea/Window/CloseButton",
        "_retryButton": "UISetting/SafeArea/Window/RetryButton",
        "_hapticToggle": "UISetting/SafeArea/Window/HapticRow/HapticToggle"}}, body, (860, 1000),
        title_key="SETTING_TITLE", ribbon=CORAL)


# Where the parked items stand in the stock-full dialog: four on top, three below, like the stock's two shelves.
SLOT_TILE = 176
SLOT_SCALE = 340


def slot_places():
    top = [(-285 + 190 * i, 70) for i in range(4)]
    bottom = [(-190 + 190 * i, -130) for i in range(3)]
    return top + bottom


def stock_full():
    places = slot_places()
    tiles = []
    slots = []
    for i, (x, y) in enumerate(places):
        locked = i >= 5
        tiles.append(obj("Tile%d" % i, [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (x, y), (SLOT_TILE, SLOT_TILE)),
                                       image("#E7DCCB" if locked else WHITE, 34)], [
            obj("Lip", [rect((0, 0), (1, 0), (0.5, 0), (0, 0), (0, 24)), image("#00000014", 12)]),
        ] + ([obj("Plus", [stretch(), text("+", 90, "#C9BBA5", MIDDLE)])] if locked else [])))
        # The copy stands on the tile's lower part, turned a little to show its side and top, in front of the panel.
        slots.append(obj("Slot%d" % i, [], position=[x, y - 62, -260], rotation=[-18, 28, 0],
                         scale=[SLOT_SCALE, SLOT_SCALE, SLOT_SCALE]))
    body = [
        obj("Message", [rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -110), (800, 130)),
                        text("", 48, INK, MIDDLE, True, 32), localized("STOCK_FULL_MESSAGE")]),
        obj("Tray", [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 80), (800, 440)), image(PAPER, 48)], tiles),
        obj("Items", [stretch()]),
        obj("Slots", [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 80), (800, 440))], slots),
        button("ExpandButton", "BUTTON_EXPAND", GOLD, GOLD_DARK, (620, 164), (0, 240), font=64, icon="\u25A3"),
        button("RetryButton", "BUTTON_RETRY", CORAL, CORAL_DARK, (620, 164), (0, 50), font=64, icon="\u21BB"),
    ]
    return dialog("UIStockFull", {"type": "Game.UIStockFull", "fields": {
        "_expandButton": "UIStockFull/SafeArea/Window/ExpandButton",
        "_retryButton": "UIStockFull/SafeArea/Window/RetryButton",
        "_inventoryParent": "UIStockFull/SafeArea/Window/Items",
        "_inventoryPositions": ["UIStockFull/SafeArea/Window/Slots/Slot%d" % i for i in range(7)]}},
        body, (900, 1120), window_pos=(0, 10), title_key="STOCK_FULL_TITLE")


# ---- the transient screens ----

def loading():
    dots = []
    for i in range(3):
        dots.append(obj("Dot%d" % i, [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (-70 + 70 * i, 0), (40, 40)),
                                      image(WHITE, 20)]))
    curtain = obj("Curtain", root_canvas(10000, {"_alpha": 1}) + [{"type": "Game.UICanvasCamera"}], [
        obj("Backdrop", [stretch(), image("#9ED2D6", 0, True)]),
        obj("Glow", [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 120), (1500, 1500)), image("#FFFFFF26", 750)]),
        safe_area([
            obj("Logo", [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 180), (900, 320))], [
                obj("Box", [rect((0.5, 1), (0.5, 1), (0.5, 1), (0, 0), (220, 170)), image("#D9A066", 26)], [
                    obj("Tape", [rect((0.5, 0), (0.5, 1), (0.5, 0.5), (0, 0), (44, 0)), image("#F1C98F", 6)]),
                    obj("Lid", [rect((0, 1), (1, 1), (0.5, 1), (0, 0), (24, 36)), image("#C48A52", 14)]),
                ]),
                obj("Name", [rect((0, 0), (1, 0), (0.5, 0), (0, 0), (0, 140)),
                             text("ShelfPack", 118, INK, MIDDLE)]),
            ]),
            obj("Dots", [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, -120), (260, 60)),
                         {"type": "Engine.StateAnimator", "fields": {"_controller": ANIMS + "/LoadingDots.asset",
                                                                       "_bUnscaledTime": True}}], dots),
            obj("Label", [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, -210), (800, 90)),
                          text("", 48, "#3D405BCC", MIDDLE), localized("LOADING")]),
        ]),
    ], layer="UI")
    return {"objects": [obj("UILoading", [{"type": "Game.UILoading", "fields": {
        "_canvas": "UILoading/Curtain", "_canvasGroup": "UILoading/Curtain"}}], [curtain], layer="UI")]}


def toast():
    box = obj("Toast", [
        rect((0.5, 1), (0.5, 1), (0.5, 1), (0, 220), (940, 156)),
        {"type": "Engine.CanvasGroup", "fields": {"_alpha": 0, "_bInteractable": False, "_bBlocksPointer": False}},
        {"type": "Engine.StateAnimator", "fields": {"_controller": ANIMS + "/Toast.asset", "_bUnscaledTime": True}},
    ], [
        obj("Shadow", [rect((0, 0), (1, 1), (0.5, 0.5), (0, -10), (8, 8)), image("#1B1E2E33", 78)]),
        obj("Panel", [stretch(), image("#2B2D42F0", 78)]),
        obj("Icon", [rect((0, 0.5), (0, 0.5), (0.5, 0.5), (86, 0), (96, 96)), image(GOLD, 48)], [
            obj("Mark", [stretch(), text("!", 66, "#2B2D42", MIDDLE)]),
        ]),
        obj("Text", [rect((0, 0), (1, 1), (0.5, 0.5), (60, 0), (-200, -24)), text("", 44, WHITE, MIDDLE, True, 30)]),
    ])
    comps = bound_canvas(5000, {"_alpha": 1, "_bInteractable": False, "_bBlocksPointer": False}) + [
        {"type": "Game.UIGlobalToast", "fields": {
            "_toastAnimator": "UIGlobalToast/SafeArea/Toast", "_toastText": "UIGlobalToast/SafeArea/Toast/Text"}}]
    return {"objects": [obj("UIGlobalToast", comps, [safe_area([box])], layer="UI")]}


def header():
    gauge_w = 370
    bar = obj("Bar", [rect((0, 1), (1, 1), (0.5, 1), (0, -28), (-56, 176))], [
        obj("Shadow", [rect((0, 0), (1, 1), (0.5, 0.5), (0, -10), (0, 0)), image("#1B1E2E2E", 64)]),
        obj("Panel", [stretch(), image("#FFFFFFEB", 64)]),
        obj("LevelPill", [rect((0, 0.5), (0, 0.5), (0, 0.5), (22, 0), (300, 132)), image(CORAL, 66)], [
            obj("Edge", [rect((0, 0), (1, 0), (0.5, 1), (0, 10), (0, 20)), image(CORAL_DARK, 10)]),
            obj("LevelText", [stretch(10), text("Level 1", 64, WHITE, MIDDLE, minimum=36)]),
        ]),
        obj("Gauge", [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (82, 0), (gauge_w + 104, 132))], [
            obj("BoxIcon", [rect((0, 0.5), (0, 0.5), (0, 0.5), (0, 0), (86, 70)), image("#D9A066", 14)], [
                obj("Tape", [rect((0.5, 0), (0.5, 1), (0.5, 0.5), (0, 0), (22, 0)), image("#F1C98F", 4)]),
                obj("Lid", [rect((0, 1), (1, 1), (0.5, 1), (0, 0), (14, 20)), image("#C48A52", 8)]),
            ]),
            obj("Track", [rect((1, 0.5), (1, 0.5), (1, 0.5), (0, 0), (gauge_w, 64)), image(PAPER, 32),
                          {"type": "Engine.ScreenSlider", "fields": {
                              "_min": 0, "_max": 1, "_value": 0, "_fill": "UIHeader/SafeArea/Bar/Gauge/Track/Fill"}}], [
                obj("Fill", [rect((0, 0), (0, 1), (0, 0.5), (0, 0), (0, 0)), image(GREEN, 32)], [
                    obj("Shine", [rect((0, 1), (1, 1), (0.5, 1), (0, -8), (-24, 14)), image("#FFFFFF40", 7)]),
                ]),
                obj("GaugeText", [stretch(), text("0/0", 44, INK, MIDDLE)]),
            ]),
        ]),
        obj("Timer", [rect((1, 0.5), (1, 0.5), (1, 0.5), (-26, 0), (150, 100))], [
            obj("TimerText", [stretch(), text("0:00", 50, "#7A8C99", MIDDLE)]),
        ]),
    ])
    settings = obj("SettingButton", [
        rect((1, 1), (1, 1), (1, 1), (-32, -230), (132, 132)), image(WHITE, 66, True),
        {"type": "Game.UIAppButton", "fields": {"_transition": 1, "_colors": {
            "Normal": WHITE, "Highlighted": "#F4F4F4", "Pressed": "#C4C4C4", "Selected": WHITE,
            "Disabled": "#C8C8C880", "ColorMultiplier": 1, "FadeDuration": 0.08}}},
    ], [
        obj("Gear", [stretch(), text("\u2699", 84, INK, MIDDLE)]),
    ])
    comps = bound_canvas(10, {"_alpha": 1}) + [{"type": "Game.UIHeader", "fields": {
        "_levelText": "UIHeader/SafeArea/Bar/LevelPill/LevelText",
        "_timerText": "UIHeader/SafeArea/Bar/Timer/TimerText",
        "_gaugeSlider": "UIHeader/SafeArea/Bar/Gauge/Track",
        "_gaugeText": "UIHeader/SafeArea/Bar/Gauge/Track/GaugeText"}}]
    return {"objects": [obj("UIHeader", comps, [safe_area([bar, settings])], layer="UI")]}


def hand():
    """A cartoon glove pointing up, its fingertip at the top centre of the finger's rectangle."""
    def part(name, x, y, w, h, r, angle=0):
        # An ink outline under a white shape.
        return [obj(name + "Line", [rect((0.5, 1), (0.5, 1), (0.5, 1), (x, y + 9), (w + 18, h + 18)), image(INK, r + 9)],
                    rotation=[0, 0, angle]),
                obj(name, [rect((0.5, 1), (0.5, 1), (0.5, 1), (x, y), (w, h)), image(WHITE, r)], rotation=[0, 0, angle])]
    lines = (part("Thumb", -64, -150, 62, 120, 31, 38) + part("Palm", 14, -120, 170, 160, 56) +
             part("Knuckle1", 62, -118, 56, 96, 28) + part("Knuckle2", 104, -132, 50, 84, 25) +
             part("Index", 0, -8, 64, 200, 32))
    outlines = [o for o in lines if o["name"].endswith("Line")]
    fills = [o for o in lines if not o["name"].endswith("Line")]
    return obj("Hand", [rect((0.5, 1), (0.5, 1), (0.5, 1), (-4, 0), (10, 10))], outlines + fills + [
        obj("Cuff", [rect((0.5, 1), (0.5, 1), (0.5, 1), (18, -262), (150, 46)), image(CORAL, 20)]),
    ])


def tutorial():
    panels = []
    for name, r in [("Left", rect((0, 0), (0, 1), (0, 0.5), (0, 0), (0, 0))),
                    ("Right", rect((1, 0), (1, 1), (1, 0.5), (0, 0), (0, 0))),
                    ("Top", stretch()), ("Bottom", stretch())]:
        panels.append(obj(name, [r, image("#000000B3", 0, False)]))
    panels.append(obj("Center", [stretch()]))
    highlight = obj("HighlightLayer", [
        stretch(), {"type": "Engine.Canvas", "fields": {"_space": 1}},
        {"type": "Engine.CanvasGroup", "fields": {"_alpha": 1, "_bBlocksPointer": False}},
        {"type": "Game.UIHighlightLayer", "fields": {
            "_canvas": "UITutorial/HighlightLayer", "_canvasRect": "UITutorial/HighlightLayer",
            "_canvasGroup": "UITutorial/HighlightLayer",
            "_left": "UITutorial/HighlightLayer/Left", "_right": "UITutorial/HighlightLayer/Right",
            "_top": "UITutorial/HighlightLayer/Top", "_bottom": "UITutorial/HighlightLayer/Bottom",
            "_center": "UITutorial/HighlightLayer/Center"}}], panels)
    message = obj("MidMessage", [
        rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -400), (860, 190)),
        {"type": "Engine.CanvasGroup", "fields": {"_alpha": 0, "_bBlocksPointer": False}},
        {"type": "Engine.StateAnimator", "fields": {"_controller": ANIMS + "/TutorialMessage.asset"}},
    ], [
        obj("Shadow", [rect((0, 0), (1, 1), (0.5, 0.5), (0, -10), (8, 8)), image(SHADOW, 60)]),
        obj("Bubble", [stretch(), image("#FFFFFFF5", 60)]),
        obj("Tail", [rect((0.5, 0), (0.5, 0), (0.5, 0.5), (0, 0), (64, 64)), image("#FFFFFFF5", 10)],
            rotation=[0, 0, 45]),
        obj("Text", [stretch(24), text("", 56, INK, MIDDLE, True, 34)]),
    ])
    finger = obj("Finger", [
        rect((0.5, 0.5), (0.5, 0.5), (0.5, 1), (0, 0), (200, 200)),
        {"type": "Engine.StateAnimator", "fields": {"_controller": ANIMS + "/TutorialFinger.asset"}},
    ], [
        obj("Ripple", [rect((0.5, 1), (0.5, 1), (0.5, 0.5), (0, 0), (150, 150)), image("#FFFFFF99", 75)]),
        hand(),
    ], active=False)
    item_message = obj("ItemMessage", [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, -200), (800, 160))], [
        obj("Bubble", [stretch(), image("#FFFFFFF0", 50)]),
    ], active=False)
    item_finger = obj("ItemFinger", [rect((0.5, 0.5), (0.5, 0.5), (0.5, 1), (0, 0), (160, 160))], active=False)
    comps = bound_canvas(60, {"_alpha": 1, "_bInteractable": False, "_bBlocksPointer": False}) + [
        {"type": "Game.UITutorial", "fields": {
            "_canvas": "UITutorial", "_highlightLayer": "UITutorial/HighlightLayer",
            "_finger": "UITutorial/Finger", "_fingerAnimator": "UITutorial/Finger",
            "_midMessage": "UITutorial/MidMessage", "_midMessageAnimator": "UITutorial/MidMessage",
            "_midMessageText": "UITutorial/MidMessage/Text", "_itemMessage": "UITutorial/ItemMessage",
            "_itemFinger": "UITutorial/ItemFinger"}}]
    return {"objects": [obj("UITutorial", comps, [highlight, message, finger, item_message, item_finger],
                            layer="UI")]}


def confetti():
    def shower(name, a, b, seed):
        return obj(name, [{"type": "Engine.ParticleEffect", "fields": {"_settings": {
            "Duration": 2.2, "Loop": False, "Seed": seed, "MaxParticles": 200, "Space": 0,
            "StartLifetime": [2.4, 3.4], "StartSpeed": [150, 420], "StartSize": [26, 40],
            "StartRotation": [0, 360], "AngularVelocity": [-360, 360],
            "StartColor": a, "StartColorAlt": b, "Aspect": [1, 0.55],
            "Gravity": [0, -520, 0], "Drag": 0.7, "RatePerSecond": 34,
            "Shape": 4, "Direction": [0, -1, 0], "Angle": 20, "Radius": 620,
            "ColorOverLife": [[0, 1, 1, 1, 1], [0.85, 1, 1, 1, 1], [1, 1, 1, 1, 0]],
            "Look": 0, "SortingOrder": 900}}}])

    def cannon(name, x, direction, a, b, seed):
        return obj(name, [rect((0.5 + x, 0), (0.5 + x, 0), (0.5, 0.5), (0, -40), (10, 10)),
                          {"type": "Engine.ParticleEffect", "fields": {"_settings": {
                              "Duration": 0.3, "Loop": False, "Seed": seed, "MaxParticles": 160, "Space": 0,
                              "StartLifetime": [2.0, 3.0], "StartSpeed": [1700, 2600], "StartSize": [26, 42],
                              "StartRotation": [0, 360], "AngularVelocity": [-540, 540],
                              "StartColor": a, "StartColorAlt": b, "Aspect": [1, 0.55],
                              "Gravity": [0, -1500, 0], "Drag": 1.4,
                              "Bursts": [{"Time": 0, "Count": [60, 70], "Cycles": 1, "Interval": 0.1}],
                              "Shape": 0, "Direction": direction, "Angle": 18,
                              "ColorOverLife": [[0, 1, 1, 1, 1], [0.85, 1, 1, 1, 1], [1, 1, 1, 1, 0]],
                              "Look": 0, "SortingOrder": 900}}}])

    top = obj("Shower", [rect((0.5, 1), (0.5, 1), (0.5, 0.5), (0, 60), (10, 10)), {
        "type": "Engine.ParticleEffect", "fields": {"_settings": {"Duration": 0.1, "MaxParticles": 1}}}], [
        shower("Warm", CORAL, GOLD, 3), shower("Cool", GREEN, "#4EA8DE", 5), shower("Sweet", "#F28AB2", "#9B5DE5", 9),
    ])
    cannons = obj("Cannon", [rect((0.5, 0), (0.5, 0), (0.5, 0.5), (0, 0), (10, 10)), {
        "type": "Engine.ParticleEffect", "fields": {"_settings": {"Duration": 0.1, "MaxParticles": 1}}}], [
        cannon("Left", -0.5, [0.42, 1, 0], CORAL, GOLD, 11), cannon("LeftCool", -0.5, [0.5, 1, 0], GREEN, "#F28AB2", 12),
        cannon("Right", 0.5, [-0.42, 1, 0], "#4EA8DE", GOLD, 13),
        cannon("RightCool", 0.5, [-0.5, 1, 0], "#9B5DE5", CORAL, 14),
    ])
    comps = bound_canvas(900, None) + [{"type": "Game.UIConfetti", "fields": {
        "_shower": "UIConfetti/Shower", "_cannon": "UIConfetti/Cannon"}}]
    return {"objects": [obj("UIConfetti", comps, [top, cannons], layer="UI")]}


# ---- the content tools' scene ----

KRAFT = "#C9965E"      # the packing box
KRAFT_DARK = "#A8773F"


def debug_gallery():
    """The scene "DebugGallery": every item kind's thumbnail with its name, then a level's goal lists as the packing
    boxes hold them, one row of three per box; the widths of the kinds go to the log."""
    kinds = ("Apple Milk Bread Cheese Juice Cereal Soap Tea Soda Water Jam Mug Cake Watermelon Eggs Pumpkin "
             "Pepper Lollipop Honey Chocolate Pineapple Grapes Fish Sausage")
    goals = "\t".join(["9:10:17", "10:9:17", "9:9:3", "9:17:17", "9:10:19", "7:7:10"])  # level 12's first boxes
    cell_w, cell_h, gap = 160, 186, 8
    columns = 6
    grid_w = columns * cell_w + (columns - 1) * gap
    cell = obj("CellTemplate", [
        rect((0.5, 1), (0.5, 1), (0, 1), (-grid_w / 2, 0), (cell_w, cell_h)),
        {"type": "Game.DebugInventoryCell", "fields": {"_image": "Gallery/SafeArea/GalleryPanel/Cells/CellTemplate/Well/Picture",
                                                        "_text": "Gallery/SafeArea/GalleryPanel/Cells/CellTemplate/Name"}},
    ], [
        obj("Well", [rect((0.5, 1), (0.5, 1), (0.5, 1), (0, 0), (cell_w - 8, cell_w - 8)), image(PAPER, 26)], [
            obj("Picture", [stretch(8), image(WHITE), ]),
        ]),
        obj("Name", [rect((0, 0), (1, 0), (0.5, 0), (0, 0), (0, 34)), text("", 26, INK, MIDDLE, minimum=18)]),
    ], active=False)
    rows = 4
    gallery_h = rows * cell_h + (rows - 1) * gap + 56
    slot, slot_gap = 118, 14
    row_w, row_h = 3 * slot + 2 * slot_gap + 48, slot + 36
    box_gap = 22
    goal_cols = 2
    goal_grid_w = goal_cols * row_w + (goal_cols - 1) * 40
    goal_row = obj("GoalCellTemplate", [
        rect((0.5, 1), (0.5, 1), (0, 1), (-goal_grid_w / 2, 0), (row_w, row_h)),
        {"type": "Game.DebugKo7GoalCell", "fields": {"_images": [
            "Gallery/SafeArea/GoalPanel/Rows/GoalCellTemplate/Box/Slot%d/Picture" % i for i in range(3)]}},
    ], [
        obj("Edge", [rect((0, 0), (1, 1), (0.5, 0.5), (0, -8), (0, 0)), image(KRAFT_DARK, 30)]),
        obj("Box", [stretch(), image(KRAFT, 30)], [
            obj("Slot%d" % i, [rect((0, 0.5), (0, 0.5), (0, 0.5), (24 + i * (slot + slot_gap), 0), (slot, slot)),
                               image(CREAM, 22)], [
                obj("Picture", [stretch(8), image(WHITE)], active=False),
            ]) for i in range(3)
        ]),
    ], active=False)
    goal_h = 3 * (row_h + box_gap) - box_gap + 60
    return {"objects": [
        obj("Main Camera", [{"type": "Engine.Camera", "fields": {
            "orthographic": True, "orthographicSize": 5, "clear": 1, "clearColor": CREAM, "main": True,
            "nearClip": 0.1, "farClip": 100}}], position=[0, 0, -10]),
        obj("Gallery", [rect(), {"type": "Engine.Canvas", "fields": {"_space": 0, "_sortingOrder": 0}},
                        {"type": "Engine.ResolutionScaler", "fields": {"_referenceResolution": [1080, 1920],
                                                                       "_match": 0.5}}], [
            obj("Backdrop", [stretch(), image(CREAM)]),
            safe_area([
                obj("Title", [rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -28), (1000, 120))], [
                    obj("Edge", [rect((0, 0), (1, 1), (0.5, 0.5), (0, -12), (0, 0)), image(CORAL_DARK, 60)]),
                    obj("Face", [stretch(), image(CORAL, 60)]),
                    obj("Text", [stretch(24), text("Item gallery", 64, WHITE, MIDDLE)]),
                ]),
                obj("GalleryPanel", [rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -184), (grid_w + 40, gallery_h)),
                                     image(WHITE, 48)], [
                    obj("Cells", [rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -28), (grid_w, rows * cell_h))], [cell]),
                ]),
                obj("GoalTitle", [rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -184 - gallery_h - 30), (1000, 80)),
                                  text("Boxes of level 12", 48, INK, MIDDLE)]),
                obj("GoalPanel", [rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -184 - gallery_h - 120),
                                       (grid_w + 40, goal_h)), image(PAPER, 48)], [
                    obj("Rows", [rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -30), (goal_grid_w, goal_h - 60))],
                        [goal_row]),
                ]),
            ]),
        ]),
        obj("Tools", [
            {"type": "Game.DebugInventory", "fields": {
                "_inventoryListText": kinds, "_cellParent": "Gallery/SafeArea/GalleryPanel/Cells",
                "_cellTemplate": "Gallery/SafeArea/GalleryPanel/Cells/CellTemplate", "_columns": columns,
                "_spacing": [gap, gap]}},
            {"type": "Game.DebugKo7Goal", "fields": {
                "_goals": goals, "_content": "Gallery/SafeArea/GoalPanel/Rows",
                "_goalCellTemplate": "Gallery/SafeArea/GoalPanel/Rows/GoalCellTemplate", "_columns": goal_cols,
                "_spacing": [40, box_gap]}},
            {"type": "Game.DebugKo7Tools", "fields": {"_inventoryListText": kinds}},
        ]),
    ]}


def debug_level():
    """The scene "DebugLevel": the board of the scene "Game" (cameras, light, room, shelf and belt) and its
    header, with the level-capture tool in place of the level flow. Run this again after changing Game.scene."""
    with open(os.path.join(ROOT, "Assets/_Game/Scenes/Game.scene"), encoding="utf-8") as f:
        game = json.load(f)
    kept = ("Light", "BasePoint", "BoardCamera", "UICamera", "Room", "Shelf", "Conveyor", "UIHeader")
    objects = [o for o in game["objects"] if o["name"] in kept]
    objects.append(obj("DebugLevel", [{"type": "Game.DebugLevel.DebugLevel", "fields": {
        "_levelBegin": 1, "_levelEnd": 40, "_shelf": "Shelf"}}]))
    return {"objects": objects}


# ---- animator controllers ----

def track(prop, keys, component=None, path=None, interp=None):
    t = {"property": prop, "keys": keys}
    if component:
        t["component"] = component
    if path is not None:
        t["path"] = path
    if interp:
        t["interpolation"] = interp
    return t


def group(keys_alpha, blocks, interactable=None):
    out = [track("alpha", keys_alpha, "Engine.CanvasGroup"),
           track("blocksPointer", [[0, blocks]], "Engine.CanvasGroup")]
    if interactable is not None:
        out.append(track("interactable", [[0, interactable]], "Engine.CanvasGroup"))
    return out


def controller(parameters, clips, states, default, any_state):
    return {"type": "Engine.AnimationController", "fields": {
        "parameters": [{"name": p, "type": "trigger"} for p in parameters],
        "clips": clips,
        "layers": [{"name": "Base", "default": default, "states": states, "anyState": any_state}]}}


def dialog_controller():
    win = "SafeArea/Window"
    clips = [
        {"name": "DialogHidden", "length": 0.05, "tracks": group([[0, 0]], 0, 0) + [
            track("localScale", [[0, 0.9, 0.9, 1]], path=win)]},
        {"name": "DialogShow", "length": 0.34, "tracks": group([[0, 0], [0.16, 1]], 1, 1) + [
            track("localScale", [[0, 0.72, 0.72, 1], [0.2, 1.05, 1.05, 1], [0.34, 1, 1, 1]], path=win,
                  interp="smooth"),
            track("anchoredPosition.y", [[0, -70], [0.2, 4], [0.34, -10]], "Engine.LayoutRect", path=win + "/Ribbon",
                  interp="smooth")]},
        {"name": "DialogShown", "length": 0.05, "tracks": group([[0, 1]], 1, 1) + [
            track("localScale", [[0, 1, 1, 1]], path=win)]},
        {"name": "DialogHide", "length": 0.2, "tracks": group([[0, 1], [0.2, 0]], 0, 0) + [
            track("localScale", [[0, 1, 1, 1], [0.2, 0.88, 0.88, 1]], path=win, interp="smooth")]},
    ]
    states = [{"name": "Hidden", "clip": "DialogHidden"}, {"name": "Showing", "clip": "DialogShow"},
              {"name": "Shown", "clip": "DialogShown"}, {"name": "Hiding", "clip": "DialogHide"}]
    any_state = [{"to": "Showing", "conditions": [{"parameter": "Show"}], "toSelf": True},
                 {"to": "Shown", "conditions": [{"parameter": "ShowImmediately"}], "toSelf": True},
                 {"to": "Hiding", "conditions": [{"parameter": "Hide"}]},
                 {"to": "Hidden", "conditions": [{"parameter": "HideImmediately"}], "toSelf": True}]
    return controller(["Show", "ShowImmediately", "Hide", "HideImmediately"], clips, states, "Hidden", any_state)


def toast_controller():
    def place(top):
        y = 1 if top else 0
        return [track("anchorMin", [[0, 0.5, y]], "Engine.LayoutRect"),
                track("anchorMax", [[0, 0.5, y]], "Engine.LayoutRect"),
                track("pivot", [[0, 0.5, y]], "Engine.LayoutRect")]
    clips = [
        {"name": "ToastIdle", "length": 0.25, "tracks": [track("alpha", [[0, 1], [0.25, 0]], "Engine.CanvasGroup")]},
        {"name": "ToastHeader", "length": 0.36, "tracks": place(True) + [
            track("alpha", [[0, 0], [0.18, 1]], "Engine.CanvasGroup"),
            track("anchoredPosition", [[0, 0, 180], [0.26, 0, -236], [0.36, 0, -220]], "Engine.LayoutRect",
                  interp="smooth")]},
        {"name": "ToastFooter", "length": 0.36, "tracks": place(False) + [
            track("alpha", [[0, 0], [0.18, 1]], "Engine.CanvasGroup"),
            track("anchoredPosition", [[0, 0, -180], [0.26, 0, 176], [0.36, 0, 160]], "Engine.LayoutRect",
                  interp="smooth")]},
        {"name": "ToastHidden", "length": 0.05, "tracks": [track("alpha", [[0, 0]], "Engine.CanvasGroup")]},
    ]
    states = [{"name": "Hidden", "clip": "ToastHidden"},
              {"name": "Idle", "clip": "ToastIdle",
               "transitions": [{"to": "Hidden", "exitTime": 1, "duration": 0}]},
              {"name": "ShowHeader", "clip": "ToastHeader"}, {"name": "ShowFooter", "clip": "ToastFooter"}]
    any_state = [{"to": "Idle", "conditions": [{"parameter": "Idle"}]},
                 {"to": "ShowHeader", "conditions": [{"parameter": "ShowHeader"}], "toSelf": True},
                 {"to": "ShowFooter", "conditions": [{"parameter": "ShowFooter"}], "toSelf": True}]
    return controller(["Idle", "ShowHeader", "ShowFooter"], clips, states, "Hidden", any_state)


def message_controller():
    clips = [
        {"name": "MessageShow", "length": 0.32, "tracks": [
            track("alpha", [[0, 0], [0.14, 1]], "Engine.CanvasGroup"),
            track("localScale", [[0, 0.7, 0.7, 1], [0.2, 1.06, 1.06, 1], [0.32, 1, 1, 1]], interp="smooth")]},
        {"name": "MessageHide", "length": 0.2, "tracks": [
            track("alpha", [[0, 1], [0.2, 0]], "Engine.CanvasGroup"),
            track("localScale", [[0, 1, 1, 1], [0.2, 0.9, 0.9, 1]])]},
    ]
    states = [{"name": "Hide", "clip": "MessageHide"}, {"name": "Show", "clip": "MessageShow"}]
    return controller([], clips, states, "Hide", [])


def finger_controller():
    clips = [
        {"name": "FingerIdle", "length": 0.05, "tracks": [track("localScale", [[0, 1, 1, 1]], path="Hand")]},
        {"name": "FingerTap", "length": 1.1, "loop": True, "tracks": [
            track("localPosition.y", [[0, 40], [0.3, 40], [0.45, 0], [0.7, 0], [0.95, 40], [1.1, 40]], path="Hand",
                  interp="smooth"),
            track("localScale", [[0, 1, 1, 1], [0.45, 0.9, 0.9, 1], [0.7, 0.9, 0.9, 1], [0.95, 1, 1, 1]], path="Hand",
                  interp="smooth"),
            track("localScale", [[0, 0.2, 0.2, 1], [0.45, 0.2, 0.2, 1], [1.0, 1.3, 1.3, 1]], path="Ripple"),
            track("color.a", [[0, 0], [0.45, 0.75], [1.0, 0]], "Engine.ScreenImage", path="Ripple")]},
    ]
    states = [{"name": "Idle", "clip": "FingerIdle"}, {"name": "Tapping", "clip": "FingerTap"}]
    any_state = [{"to": "Tapping", "conditions": [{"parameter": "Tap"}], "toSelf": True}]
    return controller(["Tap"], clips, states, "Idle", any_state)


def dots_controller():
    tracks = []
    for i in range(3):
        s = 0.16 * i
        tracks.append(track("localPosition.y", [[0, 0], [s, 0], [s + 0.2, 26], [s + 0.4, 0], [1.0, 0]],
                            path="Dot%d" % i, interp="smooth"))
    clips = [{"name": "DotsBounce", "length": 1.0, "loop": True, "tracks": tracks}]
    return controller([], clips, [{"name": "Bounce", "clip": "DotsBounce"}], "Bounce", [])


def badge_controller():
    clips = [{"name": "BadgeBounce", "length": 1.2, "loop": True, "tracks": [
        track("localScale", [[0, 1, 1, 1], [0.15, 1.18, 1.18, 1], [0.3, 1, 1, 1], [1.2, 1, 1, 1]], interp="smooth")]}]
    return controller([], clips, [{"name": "BadgeIdle", "clip": "BadgeBounce"}], "BadgeIdle", [])


def hint_controller():
    clips = [{"name": "HintOff", "length": 0.2, "tracks": [
                 track("localScale", [[0, 1, 1, 1], [0.2, 0.001, 0.001, 1]])]},
             {"name": "HintOn", "length": 0.3, "tracks": [
                 track("localScale", [[0, 0.001, 0.001, 1], [0.2, 1.1, 1.1, 1], [0.3, 1, 1, 1]], interp="smooth")]}]
    c = controller([], clips, [
        {"name": "Off", "clip": "HintOff", "transitions": [
            {"to": "On", "conditions": [{"parameter": "Status", "mode": "equals", "value": 1}]}]},
        {"name": "On", "clip": "HintOn", "transitions": [
            {"to": "Off", "conditions": [{"parameter": "Status", "mode": "equals", "value": 0}]}]}], "Off", [])
    c["fields"]["parameters"] = [{"name": "Status", "type": "int", "default": 0}]
    return c


def write(relative, data):
    path = os.path.join(ROOT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


def main():
    write(ANIMS + "/Dialog.asset", dialog_controller())
    write(ANIMS + "/Toast.asset", toast_controller())
    write(ANIMS + "/TutorialMessage.asset", message_controller())
    write(ANIMS + "/TutorialFinger.asset", finger_controller())
    write(ANIMS + "/LoadingDots.asset", dots_controller())
    write(ANIMS + "/Badge.asset", badge_controller())
    write(ANIMS + "/Hint.asset", hint_controller())
    write(PREFABS + "/UIResult.prefab", result())
    write(PREFABS + "/UISetting.prefab", setting())
    write(PREFABS + "/UIStockFull.prefab", stock_full())
    write(PREFABS + "/UILoading.prefab", loading())
    write(PREFABS + "/UIGlobalToast.prefab", toast())
    write(PREFABS + "/UIHeader.prefab", header())
    write(PREFABS + "/UITutorial.prefab", tutorial())
    write(PREFABS + "/UIConfetti.prefab", confetti())
    write("Assets/_Game/Debug/DebugGallery.scene", debug_gallery())
    write("Assets/_Game/Debug/DebugLevel.scene", debug_level())


if __name__ == "__main__":
    main()
