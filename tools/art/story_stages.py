"""Pictures of the stage screens: one background per stage of the first case (full canvas,
1125 x 2436, few shapes so they rasterise fast, the lower part quiet under the dialogue), the
notebook's shutters and title, and the transition curtain with its three title pictures
("P" opens the case presentation, "S" follows a solved case, "F" a failed one)."""
import math

from palette import P
from svgdoc import dashed_circle, rgrad, svg, vgrad, write

W, H = 1125, 2436
HALF = 1300           # a shutter or curtain half covers a little more than half the screen


def fog(y, opacity):
    return (f'<ellipse cx="300" cy="{y}" rx="700" ry="90" fill="#FFFFFF" fill-opacity="{opacity}"/>'
            f'<ellipse cx="900" cy="{y + 60}" rx="600" ry="70" fill="#FFFFFF" '
            f'fill-opacity="{opacity}"/>')


def night_store():
    """Stage 1: the corner store at four in the morning, in fog, behind police tape."""
    defs = vgrad("sky", P["night"], "#33457A") + rgrad("lamp", "#FFF3C4", "#FFF3C4", 0.5, 0)
    windows = "".join(f'<rect x="{x}" y="1180" width="230" height="400" fill="#FFF3C4"/>'
                      f'<rect x="{x}" y="1180" width="230" height="400" fill="none" '
                      f'stroke="{P["slate"]}" stroke-width="12"/>' for x in (110, 785))
    shelves = "".join(f'<rect x="{x + 20}" y="{y}" width="190" height="18" fill="{P["mist"]}"/>'
                      for x in (110, 785) for y in (1290, 1400, 1510))
    tape = "".join(f'<polygon points="{x},1700 {x + 60},1700 {x + 20},1760 {x - 40},1760" '
                   f'fill="{P["night"]}"/>' for x in range(0, W + 60, 120))
    body = (f'<rect width="{W}" height="{H}" fill="url(#sky)"/>'
            f'<rect x="0" y="760" width="{W}" height="1000" fill="#2A3656"/>'
            f'<rect x="60" y="960" width="1005" height="800" fill="{P["navy"]}"/>'
            f'<rect x="60" y="960" width="1005" height="130" fill="{P["teal"]}"/>'
            f'<rect x="60" y="1090" width="1005" height="26" fill="{P["amber"]}"/>'
            f'<rect x="420" y="996" width="285" height="58" rx="29" fill="{P["paper"]}"/>'
            f'{windows}{shelves}'
            f'<rect x="400" y="1180" width="325" height="580" fill="#CFE0F0"/>'
            f'<rect x="560" y="1180" width="6" height="580" fill="{P["slate"]}"/>'
            f'<rect x="0" y="1760" width="{W}" height="{H - 1760}" fill="#0B1020"/>'
            f'<ellipse cx="560" cy="1790" rx="520" ry="60" fill="#FFF3C4" fill-opacity="0.12"/>'
            f'<rect x="0" y="1700" width="{W}" height="60" fill="{P["amber"]}"/>{tape}'
            f'<circle cx="120" cy="880" r="180" fill="url(#lamp)"/>'
            f'<circle cx="1000" cy="1650" r="160" fill="{P["crimson"]}" fill-opacity="0.18"/>'
            f'<circle cx="1100" cy="1650" r="120" fill="#3F7CC9" fill-opacity="0.18"/>'
            + fog(900, 0.08) + fog(1620, 0.1) + fog(420, 0.05))
    return svg(W, H, body, defs)


def monitor_room():
    """Stage 2: the forensic team's video room, a wall of camera screens."""
    defs = vgrad("room", "#0E1428", P["navy"]) + rgrad("glow", "#8FE3B0", "#8FE3B0", 0.25, 0)
    screens = ""
    for row in range(3):
        for col in range(3):
            x, y = 110 + col * 310, 500 + row * 260
            lit = (row + col) % 3 == 1
            screens += (f'<rect x="{x}" y="{y}" width="290" height="230" rx="10" fill="{P["night"]}"/>'
                        f'<rect x="{x + 14}" y="{y + 14}" width="262" height="202" '
                        f'fill="{"#4F6A5C" if lit else "#33403A"}"/>'
                        f'<rect x="{x + 40}" y="{y + 110}" width="110" height="106" fill="#2A3630"/>'
                        f'<circle cx="{x + 34}" cy="{y + 34}" r="9" fill="{P["crimson"]}"/>')
    body = (f'<rect width="{W}" height="{H}" fill="url(#room)"/>'
            f'<circle cx="560" cy="880" r="700" fill="url(#glow)"/>{screens}'
            f'<rect x="0" y="1360" width="{W}" height="60" fill="{P["slate"]}"/>'
            f'<rect x="0" y="1420" width="{W}" height="{H - 1420}" fill="#10172A"/>'
            f'<rect x="330" y="1300" width="460" height="60" rx="10" fill="{P["night"]}"/>'
            f'<rect x="350" y="1312" width="420" height="14" rx="7" fill="{P["mist"]}" '
            f'fill-opacity="0.5"/>'
            f'<path d="M900 1360 v-200 l80 -60" fill="none" stroke="{P["mist"]}" stroke-width="14"/>'
            f'<polygon points="940,1080 1040,1060 1020,1140" fill="{P["amber"]}"/>'
            f'<ellipse cx="1000" cy="1360" rx="160" ry="30" fill="{P["amber"]}" fill-opacity="0.2"/>')
    return svg(W, H, body, defs)


def back_alley():
    """Stage 3: the back alley at dusk, where the partner's car stood."""
    defs = vgrad("dusk", "#D96B5A", "#F6C27A")
    bricks = "".join(f'<rect x="{x}" y="{y}" width="{w}" height="8" fill="#000000" fill-opacity="0.12"/>'
                     for x, w in ((0, 300), (825, 300)) for y in range(700, 1800, 90))
    body = (f'<rect width="{W}" height="{H}" fill="url(#dusk)"/>'
            f'<circle cx="562" cy="560" r="110" fill="#FFE9A8" fill-opacity="0.8"/>'
            f'<polygon points="0,300 300,600 300,1800 0,2000" fill="#5B3F46"/>'
            f'<polygon points="{W},300 825,600 825,1800 {W},2000" fill="#4A3238"/>{bricks}'
            f'<rect x="120" y="1140" width="150" height="420" fill="{P["slate"]}"/>'
            f'<rect x="232" y="1340" width="24" height="60" rx="6" fill="{P["mist"]}"/>'
            f'<polygon points="300,1800 825,1800 {W},2000 {W},{H} 0,{H} 0,2000" fill="#2E2430"/>'
            f'<path d="M380 1690 q40 -110 180 -120 h120 q100 10 150 120 z" fill="#B8C0CC"/>'
            f'<rect x="340" y="1680" width="480" height="110" rx="40" fill="#C9D0DA"/>'
            f'<rect x="470" y="1590" width="200" height="70" rx="14" fill="#6F7888"/>'
            f'<circle cx="430" cy="1790" r="44" fill="{P["night"]}"/>'
            f'<circle cx="730" cy="1790" r="44" fill="{P["night"]}"/>'
            f'<rect x="350" y="1710" width="50" height="24" rx="8" fill="{P["amber"]}"/>'
            f'<rect x="760" y="1710" width="50" height="24" rx="8" fill="{P["crimson"]}"/>')
    return svg(W, H, body, defs)


def meeting_room():
    """Stage 4: the squad's meeting room on the morning of the briefing."""
    defs = vgrad("wall", "#DCE3EC", "#AEB9CB")
    notes = "".join(f'<rect x="{200 + (k % 2) * 380}" y="{560 + (k // 2) * 70}" '
                    f'width="{300 - (k % 3) * 60}" height="14" rx="7" fill="{P["mist"]}"/>'
                    for k in range(8))
    photos = "".join(f'<rect x="{x}" y="{y}" width="130" height="100" fill="{P["paper"]}" '
                     f'transform="rotate({a} {x + 65} {y + 50})"/>'
                     f'<circle cx="{x + 65}" cy="{y - 2}" r="10" fill="{P["crimson"]}"/>'
                     for x, y, a in [(220, 880, -4), (420, 890, 3), (640, 875, -2)])
    body = (f'<rect width="{W}" height="{H}" fill="url(#wall)"/>'
            f'<rect x="0" y="0" width="{W}" height="260" fill="#FFF3C4" fill-opacity="0.5"/>'
            f'<rect x="140" y="460" width="845" height="600" rx="14" fill="{P["white"]}" '
            f'stroke="{P["mist"]}" stroke-width="16"/>{notes}{photos}'
            f'<path d="M240 770 h240 M560 790 l120 -60" stroke="{P["crimson"]}" stroke-width="10" '
            f'stroke-linecap="round"/>'
            f'<rect x="140" y="1060" width="845" height="24" fill="{P["mist"]}"/>'
            f'<rect x="0" y="1500" width="{W}" height="{H - 1500}" fill="#6B4A32"/>'
            f'<polygon points="0,1500 {W},1500 {W},1620 0,1620" fill="#8A6244"/>'
            f'<rect x="800" y="1400" width="90" height="110" rx="12" fill="{P["paper"]}"/>'
            f'<path d="M830 1380 q-14 -30 0 -60 M862 1380 q-14 -30 0 -60" fill="none" '
            f'stroke="#FFFFFF" stroke-width="8" stroke-linecap="round"/>')
    return svg(W, H, body, defs)


BACKGROUNDS = {"stage1-1": night_store, "stage1-2": monitor_room, "stage1-3": back_alley,
               "stage1-4": meeting_room}


# --- the notebook ------------------------------------------------------------------------------

def shutter(upper, cover, stitch, edge_colour):
    """One half of a pair that closes over the screen; `upper` meets the other at its bottom."""
    edge = HALF - 90 if upper else 0
    stitch_y = HALF - 130 if upper else 130
    rim_y = 40 if upper else HALF - 40
    return svg(W, HALF,
               f'<rect width="{W}" height="{HALF}" fill="{cover}"/>'
               f'<rect x="0" y="{edge}" width="{W}" height="90" fill="{edge_colour}"/>'
               f'<path d="M40 {stitch_y} H{W - 40}" stroke="{stitch}" stroke-width="8" '
               f'stroke-dasharray="30 20"/>'
               f'<path d="M40 {rim_y} H{W - 40}" stroke="{stitch}" stroke-width="8" '
               f'stroke-dasharray="30 20" stroke-opacity="0.5"/>')


def notebook_emblem():
    """The notebook's title between its shutters: the case notebook and pen on a seal."""
    defs = vgrad("ring", "#FFE08A", P["amber_dark"])
    lines = "".join(f'<rect x="300" y="{260 + k * 50}" width="150" height="10" rx="5" '
                    f'fill="{P["mist"]}"/>' for k in range(4))
    return svg(700, 700,
               f'<circle cx="350" cy="360" r="330" fill="{P["amber_dark"]}"/>'
               f'<circle cx="350" cy="350" r="330" fill="url(#ring)"/>'
               f'<circle cx="350" cy="350" r="280" fill="{P["navy"]}"/>'
               f'<rect x="220" y="190" width="270" height="340" rx="20" fill="{P["paper"]}"/>'
               f'<rect x="220" y="190" width="56" height="340" rx="14" fill="{P["crimson"]}"/>{lines}'
               f'<g transform="rotate(35 470 380)">'
               f'<rect x="450" y="220" width="40" height="260" rx="10" fill="{P["amber"]}"/>'
               f'<polygon points="450,480 490,480 470,530" fill="{P["paper"]}"/>'
               f'<rect x="450" y="220" width="40" height="40" rx="10" fill="{P["crimson"]}"/></g>',
               defs)


# --- the transition curtain --------------------------------------------------------------------

def curtain(upper):
    """A curtain half: dark, with a band of scene tape along the edge where the halves meet."""
    band_y = HALF - 160 if upper else 40
    stripes = "".join(f'<polygon points="{x},{band_y} {x + 70},{band_y} {x + 10},{band_y + 120} '
                      f'{x - 60},{band_y + 120}" fill="{P["night"]}"/>' for x in range(0, W + 80, 140))
    return svg(W, HALF,
               f'<rect width="{W}" height="{HALF}" fill="url(#g)"/>'
               f'<rect x="0" y="{band_y}" width="{W}" height="120" fill="{P["amber"]}"/>{stripes}',
               vgrad("g", P["navy"], P["night"]) if upper else vgrad("g", P["night"], P["navy"]))


def laurel(cx, cy, r, colour):
    """Two branches of leaves rising from the bottom of a circle, one each side."""
    leaves = ""
    for start, step in ((110, 22), (70, -22)):
        for k in range(7):
            a = math.radians(start + k * step)
            x, y = cx + r * math.cos(a), cy + r * math.sin(a)
            leaves += (f'<ellipse cx="{x:.0f}" cy="{y:.0f}" rx="34" ry="14" fill="{colour}" '
                       f'transform="rotate({math.degrees(a) + 90:.0f} {x:.0f} {y:.0f})"/>')
    return leaves


def title_seal(ring, disc, mark, extra=""):
    defs = vgrad("ring", *ring)
    return svg(800, 800,
               f'{extra}<circle cx="400" cy="410" r="300" fill="{ring[1]}"/>'
               f'<circle cx="400" cy="400" r="300" fill="url(#ring)"/>'
               f'<circle cx="400" cy="400" r="250" fill="{disc}"/>'
               f'{dashed_circle(400, 400, 230, P["paper"], 8, 42)}{mark}', defs)


def title_presentation():
    """"P": the case presentation opens: the case file under the magnifier."""
    mark = (f'<rect x="250" y="270" width="260" height="300" rx="14" fill="{P["paper_dark"]}"/>'
            f'<rect x="250" y="250" width="110" height="40" rx="10" fill="{P["paper_dark"]}"/>'
            f'<rect x="270" y="300" width="230" height="250" rx="10" fill="{P["paper"]}"/>'
            + "".join(f'<rect x="300" y="{340 + k * 44}" width="{160 - (k % 2) * 50}" height="12" '
                      f'rx="6" fill="{P["mist"]}"/>' for k in range(4)) +
            f'<circle cx="480" cy="460" r="80" fill="#FFFFFF" fill-opacity="0.25" '
            f'stroke="{P["amber"]}" stroke-width="22"/>'
            f'<path d="M536 516 L600 580" stroke="{P["amber"]}" stroke-width="34" stroke-linecap="round"/>')
    return title_seal(("#FFE08A", P["amber_dark"]), P["navy"], mark)


def title_solved():
    """"S": the case is solved: a check on a red seal among laurels."""
    mark = (f'<path d="M280 410 L370 500 L540 310" fill="none" stroke="{P["paper"]}" '
            f'stroke-width="60" stroke-linecap="round" stroke-linejoin="round"/>')
    return title_seal(("#EE7070", P["crimson_dark"]), P["crimson"], mark,
                      laurel(400, 420, 350, P["amber"]))


def title_failed():
    """"F": the presentation failed: a cross on a cracked grey seal."""
    mark = (f'<path d="M300 300 L500 500 M500 300 L300 500" stroke="{P["crimson"]}" '
            f'stroke-width="56" stroke-linecap="round"/>'
            f'<path d="M400 150 l-30 90 l50 40 l-40 80" fill="none" stroke="{P["night"]}" '
            f'stroke-width="10" stroke-linejoin="round"/>')
    return title_seal(("#B9C0CC", "#6F7888"), P["slate"], mark)


def stages():
    for name, draw in BACKGROUNDS.items():
        write(f"Background/{name}", draw())
    write("Stage/note_shutter_up", shutter(True, P["navy"], P["amber"], P["crimson_dark"]))
    write("Stage/note_shutter_down", shutter(False, P["navy"], P["amber"], P["crimson_dark"]))
    write("Stage/note_title", notebook_emblem())
    write("Stage/curtain_up", curtain(True))
    write("Stage/curtain_down", curtain(False))
    write("Stage/curtain_title_P", title_presentation())
    write("Stage/curtain_title_S", title_solved())
    write("Stage/curtain_title_F", title_failed())
