"""The places the cases move through besides each stage's own background: the squad's duty
room and the forensic rooms every case comes back to, and the rooms, shops and streets the
bibles' scenes name. Conversations change to them with Background(name)."""
from background_parts import H, W
from evidence_case4 import lantern
from palette import P
from place_parts import (FLOOR_Y, ceiling_lamp, desk, door, fog_band, monitor, mug, quiet, rect, room,
                         shelf, tea_bushes, tube_light, window)
from svgdoc import rgrad, svg, vgrad

BOXES = ["#C98F65", "#B07A52", "#D9A57E", P["paper_dark"]]
SNACKS = [P["crimson"], P["amber"], P["teal"], "#3F7CC9", P["paper"]]


# --- the squad and the forensic rooms ---------------------------------------------------------

def duty_room():
    """The major crimes squad's duty room before dawn: the night window, a desk lamp, the phone,
    the noodle cup, the sofa where the mentor naps, the wall clock near four."""
    defs = vgrad("wall", "#2A3656", "#1F2A44") + rgrad("lamp", "#FFF3C4", "#FFF3C4", 0.5, 0)
    blinds = "".join(rect(140, 420 + k * 44, 420, 16, P["slate"]) for k in range(9))
    body = (room("url(#wall)", "#3A3F4F", "#2B2F3C")
            + window(140, 400, 420, 420, "#0E1428") + blinds
            + "".join(f'<circle cx="{x}" cy="{y}" r="5" fill="#FFF3C4"/>'
                      for x, y in ((200, 480), (320, 560), (480, 450), (420, 700)))
            + f'<circle cx="860" cy="560" r="110" fill="{P["paper"]}" stroke="{P["navy"]}" '
              f'stroke-width="16"/>'
            + f'<path d="M860 560 V480 M860 560 l60 38" stroke="{P["ink"]}" stroke-width="12" '
              f'stroke-linecap="round"/>'
            + rect(660, 900, 380, 260, P["paper"], 'rx="8"')
            + "".join(rect(690, 940 + k * 50, 300 - (k % 2) * 90, 14, P["mist"], 'rx="7"')
                      for k in range(4))
            + rect(60, 1260, 420, 180, "#5B3F46", 'rx="30"') + rect(40, 1200, 460, 90, "#6F4A52",
                                                                      'rx="40"')
            + desk(560, 1230, 520, "#8A6244", "#5B4030")
            + f'<circle cx="700" cy="1120" r="240" fill="url(#lamp)"/>'
            + f'<path d="M620 1230 l40 -120 l90 -20" fill="none" stroke="{P["night"]}" '
              f'stroke-width="14"/><path d="M700 1070 l90 -20 l30 70 z" fill="{P["amber"]}"/>'
            + rect(880, 1170, 120, 60, P["night"], 'rx="12"')
            + rect(900, 1150, 80, 26, P["crimson"], 'rx="10"')
            + f'<path d="M800 1230 v-70 h70 v70 z" fill="{P["white"]}"/>'
            + f'<path d="M808 1150 q22 -30 0 -60 M840 1150 q22 -30 0 -60" fill="none" '
              f'stroke="#FFFFFF" stroke-opacity="0.6" stroke-width="7"/>')
    return svg(W, H, body, defs)


def forensic_institute():
    """The forensic institute: the tiled autopsy room behind a glass door, the steel table
    under a sheet, the washbasin, and a pudding waiting on the desk outside."""
    defs = vgrad("wall", "#E6EEF2", "#BFD0D8")
    tiles = "".join(rect(0, y, W, 4, "#A8BCC6") for y in range(300, FLOOR_Y, 90)) + "".join(
        rect(x, 300, 4, FLOOR_Y - 300, "#A8BCC6") for x in range(0, W, 90))
    body = (room("url(#wall)", "#9FB3BE", "#7F96A3", "#7F96A3") + tiles
            + tube_light(260, 200, 600)
            + rect(120, 700, 420, 560, "#CFE0F0", 'fill-opacity="0.7"')
            + f'<rect x="120" y="700" width="420" height="560" fill="none" stroke="{P["slate"]}" '
              f'stroke-width="18"/>'
            + rect(180, 1040, 300, 40, "#8C9BB5") + f'<path d="M200 1040 q130 -90 260 0 z" '
                                                   f'fill="{P["white"]}"/>'
            + rect(640, 1180, 420, 40, "#C9D0DA", 'rx="8"') + rect(700, 1220, 24, 260, "#8C9BB5")
            + rect(980, 1220, 24, 260, "#8C9BB5")
            + f'<path d="M640 1180 q210 -120 420 0 z" fill="{P["white"]}"/>'
            + rect(760, 860, 200, 120, "#C9D0DA", 'rx="16"') + rect(840, 800, 12, 70, P["mist"])
            + rect(220, 1380, 200, 24, "#6B4A32")
            + f'<path d="M270 1380 l14 -60 h52 l14 60 z" fill="{P["amber"]}"/>'
            + f'<ellipse cx="310" cy="1322" rx="26" ry="8" fill="{P["amber_dark"]}"/>')
    return svg(W, H, body, defs)


def forensic_lab():
    """The forensic team's lab: a long bench with a microscope, evidence bags pinned on the
    board, a screen glowing with a scan."""
    defs = vgrad("wall", "#33457A", "#1F2A44")
    bags = "".join(rect(x, y, 110, 140, P["white"], f'fill-opacity="0.8" rx="6"')
                   + rect(x, y, 110, 22, P["crimson"], 'rx="6"')
                   for x, y in ((150, 600), (300, 620), (450, 600), (150, 800), (300, 820)))
    body = (room("url(#wall)", "#2B3450", "#1F2740") + tube_light(200, 240, 720)
            + rect(120, 560, 480, 440, "#C9B48A", 'rx="8"') + bags
            + monitor(680, 600, 360, 260, "#2FA4A9")
            + f'<path d="M720 760 l60 -60 l50 40 l70 -90 l80 70" fill="none" stroke="{P["paper"]}" '
              f'stroke-width="10"/>'
            + desk(60, 1180, 1000, "#C9D0DA", P["mist"], 300)
            + f'<path d="M300 1180 v-60 h90 v60 z M330 1120 l20 -160 l40 10 l-20 150 z" '
              f'fill="{P["night"]}"/>' + rect(320, 950, 60, 30, P["slate"], 'rx="8"')
            + "".join(f'<rect x="{x}" y="1090" width="34" height="90" rx="14" fill="{c}" '
                      f'fill-opacity="0.8"/>' for x, c in ((560, P["teal"]), (610, P["amber"]),
                                                           (660, "#3F7CC9")))
            + rect(780, 1140, 200, 40, "#3F7CC9", 'rx="10"'))
    return svg(W, H, body, defs)


def forensic_van():
    """Inside the forensic van at the festival: two screens of the car-park camera, a keyboard
    and the red and gold of the plaza through the back door."""
    defs = vgrad("van", "#1F2A44", "#0E1428") + rgrad("glow", "#8FE3B0", "#8FE3B0", 0.22, 0)
    body = (rect(0, 0, W, H, "url(#van)") + rect(0, 0, W, 220, P["slate"])
            + rect(60, 240, 300, 1120, "#141B2D", 'rx="20"')
            + "".join(lantern(210, 420 + k * 250, 40) for k in range(3))
            + rect(60, 240, 300, 1120, "none", f'stroke="{P["mist"]}" stroke-width="16" rx="20"')
            + f'<circle cx="760" cy="780" r="520" fill="url(#glow)"/>'
            + monitor(440, 540, 600, 360, "#33403A")
            + rect(470, 720, 200, 160, "#2A3630") + rect(520, 620, 60, 100, P["crimson"], 'rx="20"')
            + rect(610, 630, 60, 90, P["crimson"], 'rx="20"')
            + monitor(520, 1000, 440, 240, "#4F6A5C")
            + rect(400, 1340, 700, 40, P["mist"]) + rect(460, 1300, 420, 40, P["night"], 'rx="8"')
            + rect(0, 1380, W, 420, "#10172A") + quiet())
    return svg(W, H, body, defs)


def hospital():
    """The hospital corridor outside the ward: pale walls, a bench, the ward door with its
    window, a drip stand and the green exit sign."""
    defs = vgrad("wall", "#EAF2EF", "#C4D6D0")
    body = (room("url(#wall)", "#A9BDB6", "#8FA59D", "#8FA59D") + tube_light(160, 180, 360)
            + tube_light(640, 180, 360) + rect(0, 1100, W, 30, "#9FC2B8")
            + door(640, 760, 300, 740, "#D7E4E0", P["mist"], "#8FA59D")
            + rect(700, 840, 180, 200, "#CFE0F0") + rect(786, 840, 8, 200, P["mist"])
            + rect(120, 560, 200, 90, P["teal"], 'rx="10"')
            + f'<path d="M160 605 h80 m-30 -24 l30 24 l-30 24" fill="none" stroke="{P["white"]}" '
              f'stroke-width="12"/>'
            + rect(80, 1300, 460, 40, "#3F7CC9", 'rx="10"') + rect(110, 1340, 20, 160, P["mist"])
            + rect(490, 1340, 20, 160, P["mist"])
            + rect(1010, 900, 10, 600, P["mist"]) + rect(960, 890, 110, 14, P["mist"])
            + rect(980, 910, 60, 100, "#FFFFFF", 'fill-opacity="0.8" rx="14"'))
    return svg(W, H, body, defs)


# --- case 1: the corner store and its people --------------------------------------------------

def shop_interior():
    """Inside the corner store at night: the locked till on a tidy counter, snack shelves,
    the seating corner by the window with a cup of milk tea."""
    defs = vgrad("wall", "#F4F8FF", "#CFE0F0")
    body = (room("url(#wall)", "#B8C4D2", "#9AA8B8") + tube_light(120, 160, 380)
            + tube_light(620, 160, 380)
            + rect(0, 300, W, 90, P["teal"]) + rect(0, 390, W, 20, P["amber"])
            + shelf(560, 560, 480, 5, P["mist"], SNACKS, gap=150)
            + window(60, 560, 420, 520, "#1F2A44", P["slate"])
            + rect(60, 1120, 420, 30, "#8A6244") + mug(200, 1050, P["paper"])
            + rect(80, 1150, 20, 200, P["mist"]) + rect(440, 1150, 20, 200, P["mist"])
            + rect(520, 1300, 560, 200, P["navy"]) + rect(520, 1280, 560, 30, P["paper_dark"])
            + rect(620, 1170, 220, 110, P["slate"], 'rx="10"') + rect(640, 1185, 180, 50, "#8FE3B0")
            + f'<path d="M880 1230 v-40 a30 30 0 0 1 60 0 v40" fill="none" stroke="{P["amber"]}" '
              f'stroke-width="12"/>' + rect(868, 1226, 84, 60, P["amber"], 'rx="8"'))
    return svg(W, H, body, defs)


def storeroom():
    """The storeroom behind the shop: cartons of noodles stacked high, the humming cold room,
    the manager's desk, the steel back door with its push bar, and an empty hook."""
    defs = vgrad("wall", "#3A4A6B", "#26304A") + rgrad("bulb", "#FFF3C4", "#FFF3C4", 0.35, 0)
    cartons = "".join(rect(x, y, 150, 110, BOXES[(x // 150 + y // 110) % 4], 'rx="4"')
                      + rect(x + 50, y + 30, 50, 18, P["crimson"], 'rx="4"')
                      for x in (40, 200) for y in (1040, 1160, 1280, 1400))
    body = (room("url(#wall)", "#4A4F5C", "#3A3F4F")
            + f'<circle cx="560" cy="260" r="420" fill="url(#bulb)"/>' + rect(556, 0, 8, 200, P["ink"])
            + f'<circle cx="560" cy="212" r="26" fill="#FFF3C4"/>'
            + shelf(40, 500, 340, 4, "#6F7888", BOXES, gap=130) + cartons
            + rect(420, 640, 300, 860, "#8C9BB5", 'rx="12"') + rect(440, 660, 260, 820, "#B8C4D2",
                                                                     'rx="8"')
            + rect(650, 1000, 24, 140, P["slate"], 'rx="10"')
            + f'<circle cx="570" cy="720" r="12" fill="{P["teal"]}"/>'
            + door(800, 760, 260, 740, "#6F7888", P["mist"], "#2B2F3C")
            + rect(810, 1080, 240, 30, "#B8C4D2", 'rx="12"')
            + f'<path d="M960 620 v50 q0 26 -26 26" fill="none" stroke="{P["mist"]}" '
              f'stroke-width="12" stroke-linecap="round"/>' + rect(944, 600, 32, 26, P["mist"]))
    return svg(W, H, body, defs)


def rented_room():
    """The fired clerk's rented room at noon: the unmade bed, the gaming desk with its camera
    and microphone, energy-drink cans, curtains half drawn."""
    defs = vgrad("wall", "#D9C7B0", "#B89E80")
    cans = "".join(rect(x, 1170, 34, 60, c, 'rx="8"') for x, c in ((860, P["teal"]), (910, P["crimson"]),
                                                                    (960, P["teal"])))
    body = (room("url(#wall)", "#8A6244", "#6B4A32")
            + window(120, 380, 460, 460, "#CFE0F0", "#8A6244")
            + f'<path d="M100 360 h240 v520 q-80 -40 -240 0 z M600 360 h-140 v520 q60 -30 140 0 z" '
              f'fill="{P["crimson_dark"]}"/>'
            + rect(60, 1180, 500, 200, "#E6DCC3", 'rx="20"') + rect(40, 1060, 120, 320, "#6B4A32",
                                                                     'rx="12"')
            + f'<path d="M180 1190 q120 -80 340 -10 v60 h-340 z" fill="#9FB3BE"/>'
            + desk(600, 1230, 480, P["night"], P["slate"])
            + monitor(680, 900, 340, 230, "#3F7CC9")
            + rect(720, 950, 120, 90, P["amber"], 'fill-opacity="0.7"')
            + f'<circle cx="850" cy="890" r="16" fill="{P["crimson"]}"/>'
            + rect(640, 1080, 24, 150, P["mist"]) + rect(626, 1040, 52, 70, P["slate"], 'rx="24"')
            + cans + rect(700, 1200, 200, 30, P["slate"], 'rx="8"'))
    return svg(W, H, body, defs)


def partner_office():
    """The partner's office beside the chain's head office: a dark wood desk, a leather chair,
    the framed photograph of two men at a shop opening, ledgers on the shelf."""
    defs = vgrad("wall", "#E6DCC3", "#C9B48A")
    ledgers = "".join(rect(700 + k * 56, 560 - (k % 3) * 10, 44, 170 + (k % 3) * 10,
                           ("#2A568F", "#7E3B2F", "#1F7478")[k % 3], 'rx="4"') for k in range(6))
    body = (room("url(#wall)", "#6B4A32", "#5B4030", "#5B4030")
            + window(80, 420, 440, 500, "#CFE0F0", "#6B4A32", 3)
            + rect(660, 400, 400, 360, "#5B4030") + rect(680, 420, 360, 320, "#7A5A44")
            + ledgers + rect(680, 730, 360, 20, "#5B4030")
            + rect(690, 860, 280, 200, P["amber_dark"]) + rect(710, 880, 240, 160, P["paper"])
            + f'<circle cx="780" cy="930" r="28" fill="#C98F65"/><circle cx="880" cy="930" r="28" '
              f'fill="#C98F65"/>' + rect(750, 960, 60, 80, P["navy"]) + rect(850, 960, 60, 80,
                                                                               P["navy"])
            + rect(800, 900, 60, 16, P["crimson"])
            + rect(380, 1000, 300, 420, "#2B2B33", 'rx="50"')
            + desk(140, 1260, 860, "#4A3426", "#3A281D", 240)
            + rect(160, 1294, 820, 200, "#4A3426")
            + rect(260, 1200, 160, 60, P["paper"], 'transform="rotate(-4 340 1230)"')
            + rect(800, 1180, 80, 80, P["mist"], 'rx="10"'))
    return svg(W, H, body, defs)


# --- case 2: the old lane, the choir, the harbour ---------------------------------------------

def apartment_stairs():
    """The old walk-up's stairwell at the third floor: worn steps, a tiled wall with a window
    of frosted glass, two iron gates facing each other across the landing."""
    defs = vgrad("wall", "#D9CDB8", "#B8A88E")
    steps = "".join(f'<polygon points="{80 + k * 70},{1500 - k * 70} {520 + k * 70},{1500 - k * 70} '
                    f'{520 + k * 70},{1530 - k * 70} {80 + k * 70},{1530 - k * 70}" fill="#8C8070"/>'
                    for k in range(8))
    gate = "".join(rect(x, 700, 10, 760, P["night"]) for x in range(760, 1060, 50))
    body = (room("url(#wall)", "#9C8E78", "#7F7260", "#7F7260")
            + rect(0, 1000, W, 500, "#A89A7C")
            + window(120, 420, 300, 320, "#E6EEF2", "#6F6656")
            + f'<polygon points="60,1500 600,940 660,940 660,1000 120,1540" fill="#6F6656"/>' + steps
            + rect(60, 900, 14, 600, "#4A3426", 'transform="rotate(-44 60 1200)"')
            + door(740, 680, 340, 820, "#7E3B2F", P["amber"], "#4A3426") + gate
            + rect(740, 1040, 340, 12, P["night"])
            + rect(860, 560, 100, 70, P["paper"], 'rx="6"') + rect(880, 584, 60, 12, P["mist"]))
    return svg(W, H, body, defs)


def community_centre():
    """The neighbourhood activity centre on a weekday night: folding chairs in rows, the upright
    piano, the choir's banner (a pattern of notes, no words) and a stack of music."""
    defs = vgrad("wall", "#F2E6C9", "#D9C49A")
    chairs = "".join(rect(x, y, 110, 20, "#7E3B75", 'rx="6"') + rect(x + 10, y - 100, 90, 100,
                                                                      "#B55BA8", 'rx="10"')
                     + rect(x + 14, y + 20, 10, 120, P["mist"]) + rect(x + 86, y + 20, 10, 120, P["mist"])
                     for x in range(80, 1000, 180) for y in (1260,))
    notes = "".join(f'<circle cx="{x}" cy="{470 + (x // 60) % 3 * 20}" r="18" fill="{P["paper"]}"/>'
                    f'<rect x="{x + 12}" y="{400 + (x // 60) % 3 * 20}" width="8" height="70" '
                    f'fill="{P["paper"]}"/>' for x in range(260, 880, 120))
    body = (room("url(#wall)", "#B89E80", "#9C8466") + tube_light(200, 200, 720)
            + rect(180, 360, 760, 200, P["crimson"], 'rx="12"') + notes
            + rect(120, 700, 320, 420, "#3A281D", 'rx="10"') + rect(120, 900, 320, 40, P["paper"])
            + "".join(rect(130 + k * 32, 900, 16, 24, P["night"]) for k in range(9))
            + rect(640, 720, 360, 260, P["white"], 'rx="8"')
            + "".join(rect(670, 760 + k * 44, 300, 10, P["mist"], 'rx="5"') for k in range(5))
            + chairs)
    return svg(W, H, body, defs)


def back_balcony():
    """The flat's back balcony on a grey morning: the unlocked iron door, the rusty fire escape
    going down, laundry poles, wet tiles, the backs of the houses opposite."""
    defs = vgrad("sky", "#AEB9CB", "#DCE3EC")
    houses = "".join(rect(x, 300 + (x // 200) % 2 * 120, 200, 900, c)
                     for x, c in ((0, "#8C9BB5"), (200, "#A8B4C6"), (400, "#7F8EA8"),
                                  (600, "#98A6BA"), (800, "#8392AC"), (1000, "#A0ADC0")))
    windows = "".join(rect(x + 50, y, 90, 110, "#5B6B86") for x in range(0, W, 200)
                      for y in (520, 760))
    rails = "".join(rect(x, 1060, 12, 440, "#8A4A2F") for x in range(520, W, 70))
    body = (rect(0, 0, W, H, "url(#sky)") + houses + windows
            + rect(0, 240, W, 12, P["ink"]) + rect(0, 320, W, 8, P["ink"])
            + "".join(rect(x, 250, 60, 90, c, 'rx="4"') for x, c in ((200, P["teal"]),
                                                                   (300, P["paper"]), (700, P["amber"])))
            + door(60, 720, 320, 780, "#5B6B6F", P["mist"], "#3A3F4F")
            + "".join(rect(x, 740, 10, 740, "#2B2F3C") for x in range(90, 360, 45))
            + rect(440, 1040, W - 440, 24, "#8A4A2F") + rails
            + f'<polygon points="600,1500 1125,1120 1125,1200 680,1540" fill="#8A4A2F"/>'
            + rect(0, 1500, W, 300, "#6F7888") + rect(0, 1500, W, 30, "#8C9BB5")
            + f'<ellipse cx="300" cy="1620" rx="160" ry="24" fill="#FFFFFF" fill-opacity="0.25"/>'
            + quiet())
    return svg(W, H, body, defs)


def short_let_studio():
    """The short-let studio in the new town, checked out: a bare bed, an open empty wardrobe,
    one bag of old clothes, a sheet of paper left on the desk."""
    defs = vgrad("wall", "#F7F1E3", "#E6DCC3")
    body = (room("url(#wall)", "#C9B48A", "#B09A70", "#B09A70")
            + window(660, 400, 380, 460, "#AEC8E0", P["white"])
            + f'<circle cx="900" cy="520" r="40" fill="#FFF3C4"/>'
            + rect(60, 540, 420, 880, "#D9C7B0", 'rx="8"') + rect(80, 560, 380, 840, "#F7F1E3")
            + rect(90, 620, 360, 12, P["mist"]) + f'<path d="M180 632 v60 M300 632 v50" '
                                                 f'stroke="{P["mist"]}" stroke-width="6"/>'
            + rect(520, 1240, 560, 150, P["white"], 'rx="16"') + rect(520, 1380, 560, 40, "#B09A70")
            + desk(600, 1060, 420, "#B09A70", "#8A7450", 120)
            + rect(700, 1010, 140, 50, P["paper"], 'transform="rotate(6 770 1035)"')
            + rect(720, 1024, 90, 8, P["mist"])
            + f'<path d="M140 1500 q-20 -140 80 -150 h110 q100 10 80 150 z" fill="{P["slate"]}"/>'
            + f'<path d="M200 1350 q50 -50 100 0" fill="none" stroke="{P["slate"]}" '
              f'stroke-width="14"/>')
    return svg(W, H, body, defs)


def tackle_shop():
    """Ah-Shui's fishing-tackle shop on the foggy old harbour: nets and floats hanging at the
    door, rods in a rack, boxes of hooks, the grey sea behind."""
    defs = vgrad("sky", "#8C9BB5", "#C9D3E0")
    floats = "".join(f'<circle cx="{x}" cy="{560 + (x // 80) % 3 * 40}" r="30" fill="{c}"/>'
                     for x, c in zip(range(640, 1080, 80), [P["crimson"], P["amber"], P["white"],
                                                            P["crimson"], P["amber"], P["white"]]))
    net = "".join(f'<path d="M{x} 440 q30 300 0 620" fill="none" stroke="#4F6A5C" stroke-width="6"/>'
                  for x in range(620, 1080, 40))
    rods = "".join(rect(x, 700, 10, 700, P["ink"], f'transform="rotate({(x % 3 - 1) * 3} {x} 1400)"')
                   for x in range(120, 420, 44))
    body = (rect(0, 0, W, H, "url(#sky)") + rect(0, 1100, W, 120, "#6F7F95") + fog_band(1150, 0.25)
            + rect(560, 300, 565, 1200, "#5B4A3A") + rect(540, 280, 585, 60, P["teal_dark"])
            + rect(600, 420, 480, 1080, "#3A2E24") + net + floats
            + rect(640, 1200, 420, 300, "#6B4A32") + "".join(
                rect(660 + k * 130, 1230, 110, 80, c, 'rx="6"')
                for k, c in enumerate([P["teal"], P["amber"], P["paper_dark"]]))
            + rect(60, 1400, 500, 100, "#8A6244") + rods
            + rect(0, 1500, W, 300, "#4A4F5C") + fog_band(420, 0.2) + quiet())
    return svg(W, H, body, defs)


# --- case 3: the mountain, the tea garden, the town -------------------------------------------

def mountain_road():
    """The winding road up the mountain in thick fog, early morning: guard rail, a bend sign
    without words, the car's headlights cutting the white."""
    defs = vgrad("sky", "#C9D3E0", "#F2F4F7") + rgrad("beam", "#FFF3C4", "#FFF3C4", 0.55, 0)
    ridges = (f'<path d="M0 900 Q280 640 560 820 T1125 700 V1300 H0 Z" fill="#8FA59D"/>'
              f'<path d="M0 1100 Q360 860 700 1040 T1125 980 V1500 H0 Z" fill="#6F8C7A"/>')
    posts = "".join(rect(x, 1330 - (x // 10) % 7, 16, 90, P["white"]) for x in range(40, 700, 110))
    body = (rect(0, 0, W, H, "url(#sky)") + ridges + fog_band(900, 0.55) + fog_band(1120, 0.45)
            + f'<path d="M0 1500 Q520 1300 760 1180 L900 1180 Q700 1360 420 1800 H0 Z" '
              f'fill="#5B6270"/>'
            + f'<path d="M300 1640 Q560 1400 820 1200" fill="none" stroke="{P["paper"]}" '
              f'stroke-width="12" stroke-dasharray="60 50"/>'
            + rect(0, 1340, 760, 20, P["mist"]) + posts
            + rect(900, 900, 16, 380, P["mist"]) + f'<polygon points="908,820 990,900 908,980 826,900" '
                                                   f'fill="{P["amber"]}"/>'
            + f'<path d="M880 900 h50 l-20 -24 M930 900 l-20 24" fill="none" stroke="{P["ink"]}" '
              f'stroke-width="10"/>'
            + f'<ellipse cx="560" cy="1500" rx="420" ry="220" fill="url(#beam)"/>'
            + rect(0, 1660, W, 140, P["navy"]) + rect(0, 1640, W, 30, P["slate"])
            + fog_band(700, 0.5) + quiet())
    return svg(W, H, body, defs)


def tea_garden():
    """The tea garden in the morning mist: the three-winged farmhouse with its red tile roof,
    rows of tea bushes down the slope, the path toward the reservoir."""
    defs = vgrad("sky", "#DCE3EC", "#F7F1E3")
    body = (rect(0, 0, W, H, "url(#sky)")
            + f'<path d="M0 700 Q300 520 620 660 T1125 560 V1200 H0 Z" fill="#9FB8A4"/>'
            + fog_band(660, 0.45)
            + rect(220, 880, 680, 320, "#D9C7B0") + f'<polygon points="180,900 560,720 940,900" '
                                                     f'fill="#A2532F"/>'
            + rect(500, 1000, 120, 200, "#6B4A32") + rect(280, 980, 120, 100, "#8C9BB5")
            + rect(720, 980, 120, 100, "#8C9BB5")
            + rect(40, 960, 180, 240, "#C9B48A") + f'<polygon points="20,980 130,900 240,980" '
                                                    f'fill="#8A4A2F"/>'
            + rect(900, 960, 180, 240, "#C9B48A") + f'<polygon points="880,980 990,900 1100,980" '
                                                      f'fill="#8A4A2F"/>'
            + rect(0, 1200, W, 600, "#5E8A5A") + tea_bushes(1240, 5, "#3F6B45")
            + f'<path d="M560 1200 Q480 1450 620 1800 H700 Q560 1450 620 1200 Z" fill="#8A7450"/>'
            + fog_band(1300, 0.3) + quiet("#0E1A14"))
    return svg(W, H, body, defs)


def tea_waste():
    """The heap of spent tea leaves behind the roasting room: a dark soft mound, a shovel stuck
    in it, a bucket, the roasting room's back wall and its little window."""
    defs = vgrad("sky", "#AEB9CB", "#DCE3EC")
    flecks = "".join(f'<ellipse cx="{x}" cy="{y}" rx="18" ry="8" fill="#6B5A3A"/>'
                     for x, y in ((300, 1300), (420, 1250), (560, 1230), (700, 1280), (820, 1340),
                                  (380, 1400), (640, 1380), (520, 1450), (760, 1430)))
    body = (rect(0, 0, W, H, "url(#sky)") + rect(0, 380, W, 820, "#B8A88E")
            + rect(0, 340, W, 60, "#A2532F") + window(760, 560, 220, 200, "#3A2E24", "#6B4A32")
            + rect(120, 520, 14, 680, "#6B4A32") + rect(120, 520, 380, 14, "#6B4A32")
            + rect(0, 1200, W, 600, "#6B7F5A")
            + f'<path d="M140 1520 Q300 1160 560 1170 Q860 1180 1000 1520 Z" fill="#4A3A26"/>'
            + flecks
            + f'<path d="M760 1220 l120 -420" stroke="#8A6244" stroke-width="22" stroke-linecap="round"/>'
            + f'<path d="M720 1230 l40 80 l70 -10 l-10 -80 z" fill="{P["mist"]}"/>'
            + f'<path d="M120 1500 l24 -160 h150 l24 160 z" fill="{P["teal_dark"]}"/>'
            + f'<ellipse cx="219" cy="1340" rx="75" ry="16" fill="{P["teal"]}"/>'
            + quiet("#141A12"))
    return svg(W, H, body, defs)


def tea_shop():
    """Dai's tea shop in town: shelves of tea tins and paper-wrapped cakes, a tea table with a
    small pot and cups, a calligraphy-free scroll of mountains on the wall."""
    defs = vgrad("wall", "#EADFC8", "#CDBB98")
    tins = "".join(rect(x, y, 70, 100, c, 'rx="10"')
                   for y in (520, 700, 880) for x, c in zip(range(620, 1060, 90),
                                                            [P["teal_dark"], P["crimson_dark"],
                                                             P["amber_dark"], "#2A568F", "#4F6A5C"]))
    body = (room("url(#wall)", "#6B4A32", "#5B4030", "#5B4030")
            + "".join(rect(600, y + 100, 460, 18, "#6B4A32") for y in (520, 700, 880)) + tins
            + rect(120, 420, 300, 620, P["paper"]) + rect(100, 400, 340, 24, "#6B4A32")
            + rect(100, 1036, 340, 24, "#6B4A32")
            + f'<path d="M140 900 L220 700 L280 800 L340 640 L400 900 Z" fill="#8FA59D"/>'
            + f'<path d="M140 900 L240 780 L300 860 L400 760 V900 Z" fill="#6F8C7A"/>'
            + rect(120, 1260, 880, 60, "#5B4030", 'rx="10"') + rect(160, 1320, 800, 180, "#4A3426")
            + f'<ellipse cx="500" cy="1230" rx="80" ry="50" fill="#8A4A2F"/>'
            + f'<path d="M570 1210 l60 -30" stroke="#8A4A2F" stroke-width="16" stroke-linecap="round"/>'
            + rect(480, 1160, 40, 24, "#8A4A2F", 'rx="8"')
            + "".join(f'<ellipse cx="{x}" cy="1250" rx="30" ry="14" fill="{P["white"]}"/>'
                      for x in (700, 780, 860))
            + f'<path d="M490 1150 q-14 -30 0 -60" fill="none" stroke="#FFFFFF" '
              f'stroke-opacity="0.7" stroke-width="7"/>')
    return svg(W, H, body, defs)


# --- case 4: the festival's back lanes --------------------------------------------------------

def lantern_warehouse():
    """The lantern store behind the temple: broken lanterns and bare bamboo frames on the floor,
    three sealed donation boxes in the corner, a rusty pipe against the wall."""
    defs = vgrad("wall", "#3A2E3A", "#241C28") + rgrad("bulb", "#F2B544", "#F2B544", 0.3, 0)
    frames = "".join(f'<ellipse cx="{x}" cy="{y}" rx="70" ry="90" fill="none" stroke="#C9B48A" '
                     f'stroke-width="8"/><path d="M{x} {y - 90} V{y + 90}" stroke="#C9B48A" '
                     f'stroke-width="6"/>' for x, y in ((200, 1400), (420, 1440), (880, 1420)))
    boxes = "".join(rect(x, 1260, 130, 150, P["crimson"], 'rx="8"') + rect(x + 35, 1280, 60, 12,
                                                                            P["night"])
                    + rect(x, 1330, 130, 24, P["paper"]) for x in (700, 840, 980))
    body = (room("url(#wall)", "#4A3A30", "#3A2E24", "#2B2026")
            + f'<circle cx="560" cy="300" r="460" fill="url(#bulb)"/>' + rect(556, 0, 8, 240, P["ink"])
            + f'<circle cx="560" cy="250" r="24" fill="#FFF3C4"/>'
            + "".join(lantern(x, 560, 60) for x in (180, 360, 760, 940))
            + rect(0, 660, W, 12, P["ink"])
            + rect(60, 820, 360, 400, "#5B4A3A") + rect(80, 840, 320, 360, "#3A2E24")
            + rect(560, 760, 22, 740, "#8A4A2F", 'transform="rotate(6 571 1500)"')
            + boxes + frames
            + f'<path d="M560 1480 l160 -30" stroke="{P["amber"]}" stroke-width="14" '
              f'stroke-linecap="round"/><circle cx="740" cy="1446" r="34" fill="{P["amber"]}"/>'
            + "".join(f'<polygon points="{x},{y} {x + 50},{y - 20} {x + 30},{y + 30}" '
                      f'fill="{P["crimson"]}"/>' for x, y in ((280, 1480), (520, 1500), (980, 1490))))
    return svg(W, H, body, defs)


def temple_lane():
    """The lane behind the temple on festival night: the candied-haws stall under its lamp,
    a dustbin at the corner, the warehouse door half open, the crowd's glow at the lane's end."""
    defs = vgrad("sky", "#0E1428", "#2A1E3A") + rgrad("glow", "#F2B544", "#F2B544", 0.4, 0)
    haws = "".join(f'<path d="M{x} 1100 V880" stroke="#C9B48A" stroke-width="6"/>'
                   + "".join(f'<circle cx="{x}" cy="{y}" r="18" fill="{P["crimson"]}"/>'
                             for y in (900, 934, 968, 1002)) for x in range(180, 420, 50))
    body = (rect(0, 0, W, H, "url(#sky)")
            + f'<polygon points="0,200 360,560 360,1600 0,1800" fill="#4A3238"/>'
            + f'<polygon points="{W},200 765,560 765,1600 {W},1800" fill="#3A2830"/>'
            + f'<ellipse cx="562" cy="1000" rx="300" ry="360" fill="url(#glow)"/>'
            + "".join(lantern(x, 640, 34) for x in (480, 562, 644))
            + rect(860, 900, 170, 520, "#2B2026") + rect(880, 920, 60, 480, "#5B4A3A")
            + f'<path d="M360 1600 H765 L{W} 1800 H0 Z" fill="#2E2430"/>'
            + rect(120, 1100, 340, 260, "#8A6244") + rect(100, 1080, 380, 30, P["crimson"])
            + haws + rect(100, 760, 380, 40, P["paper"], 'rx="10"')
            + f'<circle cx="290" cy="740" r="30" fill="#FFF3C4"/>'
            + rect(640, 1420, 110, 170, "#4F6A5C", 'rx="10"') + rect(630, 1400, 130, 30, "#33403A",
                                                                      'rx="8"')
            + quiet("#0B1020"))
    return svg(W, H, body, defs)


PLACES = {
    "duty_room": duty_room, "forensic_institute": forensic_institute,
    "forensic_lab": forensic_lab, "forensic_van": forensic_van, "hospital": hospital,
    "shop_interior": shop_interior, "storeroom": storeroom, "rented_room": rented_room,
    "partner_office": partner_office, "apartment_stairs": apartment_stairs,
    "community_centre": community_centre, "back_balcony": back_balcony,
    "short_let_studio": short_let_studio, "tackle_shop": tackle_shop,
    "mountain_road": mountain_road, "tea_garden": tea_garden, "tea_waste": tea_waste,
    "tea_shop": tea_shop,
    "lantern_warehouse": lantern_warehouse, "temple_lane": temple_lane,
}
