"""Pictures of the stage screens: the places of every case (backgrounds_case*.py, each stage's
own, and backgrounds_places.py, the places the scenes move to), the meeting rooms,
the notebook's shutters and title, and the transition curtain with its three title pictures
("P" opens the case presentation, "S" follows a solved case, "F" a failed one)."""
import math

from background_parts import W
from backgrounds_case1 import BACKGROUNDS_1
from backgrounds_case2 import BACKGROUNDS_2
from backgrounds_case3 import BACKGROUNDS_3
from backgrounds_case4 import BACKGROUNDS_4
from backgrounds_places import PLACES
from palette import P
from svgdoc import dashed_circle, svg, vgrad, write

HALF = 1300           # a shutter or curtain half covers a little more than half the screen
BACKGROUNDS = dict(BACKGROUNDS_1, **BACKGROUNDS_2, **BACKGROUNDS_3, **BACKGROUNDS_4, **PLACES)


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
