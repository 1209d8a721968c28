"""The collectible card pictures: eight knowledge cards ("Collect/Gold/G_1".."G_8") and six
medals ("Collect/Medal/M_1".."M_6") at 560 x 560, four special cards
("Collect/Special/S_1".."S_4") at 1000 x 750, the sizes the card views show them at.
Numbers start at 1: card 0 of a kind is picture 1."""
import math

from palette import CHAPTER_COLOURS, P
from svgdoc import dashed_circle, rgrad, svg, vgrad, write

SQUARE = 560
WIDE, TALL = 1000, 750


def star(cx, cy, r, colour, opacity=1):
    points = " ".join(f"{cx + (r if k % 2 == 0 else r * 0.45) * math.sin(math.pi * k / 5):.0f},"
                      f"{cy - (r if k % 2 == 0 else r * 0.45) * math.cos(math.pi * k / 5):.0f}"
                      for k in range(10))
    return f'<polygon points="{points}" fill="{colour}" fill-opacity="{opacity}"/>'


def figure(cx, cy, s, colour):
    """A plain standing figure centred on (cx, cy), `s` times 100 pixels tall."""
    return (f'<g transform="translate({cx},{cy}) scale({s})" fill="{colour}">'
            f'<circle cx="0" cy="-34" r="14"/><rect x="-18" y="-18" width="36" height="46" rx="10"/>'
            f'<rect x="-16" y="24" width="13" height="30" rx="5"/>'
            f'<rect x="3" y="24" width="13" height="30" rx="5"/></g>')


def clock(cx, cy, r, hour_angle, minute_angle):
    def hand(angle, length, width):
        x = cx + length * math.sin(math.radians(angle))
        y = cy - length * math.cos(math.radians(angle))
        return (f'<path d="M{cx} {cy} L{x:.0f} {y:.0f}" stroke="{P["navy"]}" stroke-width="{width}" '
                f'stroke-linecap="round"/>')
    ticks = "".join(f'<rect x="{cx - 4}" y="{cy - r + 10}" width="8" height="20" rx="3" '
                    f'fill="{P["navy"]}" transform="rotate({k * 30} {cx} {cy})"/>' for k in range(12))
    return (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{P["paper"]}" stroke="{P["amber_dark"]}" '
            f'stroke-width="12"/>{ticks}{hand(hour_angle, r * 0.5, 14)}{hand(minute_angle, r * 0.75, 10)}'
            f'<circle cx="{cx}" cy="{cy}" r="10" fill="{P["crimson"]}"/>')


# --- knowledge cards: one idea each, on the gold card -------------------------------------------

def fatal_wound():
    return (figure(280, 300, 3.6, P["paper"]) +
            f'<circle cx="280" cy="178" r="40" fill="none" stroke="{P["crimson"]}" stroke-width="12"/>'
            f'<path d="M280 118 v30 M280 208 v30 M220 178 h30 M310 178 h30" stroke="{P["crimson"]}" '
            f'stroke-width="10" stroke-linecap="round"/>'
            f'<circle cx="280" cy="178" r="10" fill="{P["crimson"]}"/>')


def blood_glow():
    mist = "".join(f'<circle cx="{330 + 24 * k}" cy="{190 + (k % 2) * 20 - k * 6}" r="{7 - k}" '
                   f'fill="#8FE3FF" fill-opacity="0.8"/>' for k in range(5))
    return (f'<ellipse cx="340" cy="380" rx="110" ry="40" fill="url(#blue)"/>'
            f'<ellipse cx="340" cy="380" rx="60" ry="18" fill="#8FE3FF" fill-opacity="0.9"/>'
            f'<rect x="170" y="230" width="110" height="190" rx="26" fill="{P["teal"]}"/>'
            f'<rect x="186" y="250" width="20" height="150" rx="10" fill="#FFFFFF" fill-opacity="0.35"/>'
            f'<rect x="196" y="190" width="58" height="46" rx="8" fill="{P["paper"]}"/>'
            f'<path d="M254 200 h50 v22 h-50 z" fill="{P["paper"]}"/>'
            f'<path d="M212 190 q-10 -40 40 -40 h30 v22" fill="none" stroke="{P["paper"]}" '
            f'stroke-width="14"/>{mist}')


def alibi():
    return (clock(230, 300, 130, 90, 300) +
            f'<path d="M390 120 a60 60 0 0 1 60 60 c0 50 -60 110 -60 110 c0 0 -60 -60 -60 -110 '
            f'a60 60 0 0 1 60 -60 z" fill="{P["crimson"]}"/>'
            f'<circle cx="390" cy="180" r="24" fill="{P["paper"]}"/>')


def pawn():
    holes = "".join(f'<circle cx="{200 + k * 26}" cy="300" r="6" fill="{P["navy"]}"/>'
                    for k in range(9))
    rows = "".join(f'<rect x="170" y="{190 + k * 34}" width="{200 - k * 40}" height="12" rx="6" '
                   f'fill="{P["mist"]}"/>' for k in range(3))
    return (f'<rect x="140" y="150" width="280" height="280" rx="12" fill="{P["paper"]}"/>{rows}'
            f'{holes}<rect x="170" y="340" width="120" height="60" rx="6" fill="{P["crimson"]}" '
            f'fill-opacity="0.8"/>'
            f'<circle cx="390" cy="380" r="62" fill="none" stroke="#3FA67A" stroke-width="26"/>'
            f'<path d="M350 350 a50 50 0 0 1 40 -22" fill="none" stroke="#FFFFFF" '
            f'stroke-opacity="0.6" stroke-width="8" stroke-linecap="round"/>')


def romance_scam():
    return (f'<path d="M280 420 L150 290 a72 72 0 0 1 130 -100 a72 72 0 0 1 130 100 z" '
            f'fill="{P["crimson"]}"/>'
            f'<path d="M330 120 v200 a40 40 0 0 1 -80 0 v-20" fill="none" stroke="{P["mist"]}" '
            f'stroke-width="16" stroke-linecap="round"/>'
            f'<polygon points="238,300 262,300 250,270" fill="{P["mist"]}"/>'
            f'<circle cx="330" cy="110" r="14" fill="none" stroke="{P["mist"]}" stroke-width="8"/>')


def lividity():
    spots = "".join(f'<ellipse cx="{x}" cy="{y}" rx="{rx}" ry="10" fill="#8E5BB5"/>'
                    for x, y, rx in [(190, 352, 30), (260, 356, 38), (340, 354, 30), (410, 350, 22)])
    return (f'<rect x="90" y="380" width="380" height="20" rx="10" fill="{P["mist"]}"/>'
            f'<circle cx="120" cy="330" r="30" fill="{P["paper"]}"/>'
            f'<rect x="150" y="300" width="300" height="66" rx="30" fill="{P["paper"]}"/>{spots}'
            f'<path d="M280 150 v90 m-26 -26 l26 26 l26 -26" fill="none" stroke="{P["amber"]}" '
            f'stroke-width="14" stroke-linecap="round" stroke-linejoin="round"/>')


def time_of_death():
    return (clock(320, 300, 120, 240, 60) +
            f'<rect x="130" y="150" width="46" height="230" rx="23" fill="{P["paper"]}"/>'
            f'<circle cx="153" cy="390" r="40" fill="{P["crimson"]}"/>'
            f'<rect x="143" y="230" width="20" height="160" rx="10" fill="{P["crimson"]}"/>'
            + "".join(f'<rect x="176" y="{180 + k * 36}" width="22" height="6" fill="{P["paper"]}"/>'
                      for k in range(5)))


def accomplices():
    links = "".join(f'<ellipse cx="{236 + k * 30}" cy="300" rx="24" ry="14" fill="none" '
                    f'stroke="{P["mist"]}" stroke-width="9"/>' for k in range(4))
    return figure(170, 300, 3.2, P["paper"]) + figure(390, 300, 3.2, P["paper"]) + links


GOLDEN = [fatal_wound, blood_glow, alibi, pawn, romance_scam, lividity, time_of_death, accomplices]


def gold_card(motif):
    defs = (vgrad("rim", "#FFE08A", P["amber_dark"]) + rgrad("halo", "#3A4A6B", P["night"]) +
            rgrad("blue", "#8FE3FF", "#2F6BFF", 0.8, 0))
    corners = "".join(star(x, y, 20, P["amber"]) for x, y in [(70, 70), (490, 70), (70, 490),
                                                              (490, 490)])
    return svg(SQUARE, SQUARE,
               f'<rect width="{SQUARE}" height="{SQUARE}" rx="40" fill="url(#rim)"/>'
               f'<rect x="24" y="24" width="512" height="512" rx="28" fill="url(#halo)"/>'
               f'<rect x="38" y="38" width="484" height="484" rx="22" fill="none" '
               f'stroke="{P["amber"]}" stroke-width="4" stroke-opacity="0.6"/>{corners}{motif()}',
               defs)


# --- medals: a round badge on a ribbon, one joke each -------------------------------------------

def zigzag_z(x, y, s):
    return (f'<path d="M{x} {y} h{s} l-{s} {s} h{s}" fill="none" stroke="{P["paper"]}" '
            f'stroke-width="{max(4, s // 5)}" stroke-linecap="round" stroke-linejoin="round"/>')


def sleeper():
    return (f'<circle cx="250" cy="300" r="80" fill="{P["amber"]}"/>'
            f'<circle cx="290" cy="270" r="72" fill="{P["navy"]}"/>'
            + zigzag_z(310, 210, 40) + zigzag_z(360, 170, 28) + zigzag_z(394, 142, 18))


def quick_answer():
    return (f'<rect x="180" y="350" width="200" height="50" rx="14" fill="{P["slate"]}"/>'
            f'<ellipse cx="280" cy="340" rx="90" ry="30" fill="{P["crimson_dark"]}"/>'
            f'<path d="M190 340 a90 70 0 0 1 180 0 z" fill="{P["crimson"]}"/>'
            f'<polygon points="300,150 250,240 290,240 262,310 340,210 300,210 330,150" '
            f'fill="{P["amber"]}"/>')


def eagle_eye():
    return (f'<circle cx="250" cy="260" r="100" fill="{P["paper"]}" stroke="{P["amber_dark"]}" '
            f'stroke-width="20"/>'
            f'<path d="M170 260 q80 -70 160 0 q-80 70 -160 0 z" fill="#FFFFFF" '
            f'stroke="{P["navy"]}" stroke-width="8"/>'
            f'<circle cx="250" cy="260" r="28" fill="{P["navy"]}"/>'
            f'<circle cx="260" cy="250" r="8" fill="#FFFFFF"/>'
            f'<path d="M322 332 L400 410" stroke="{P["amber_dark"]}" stroke-width="30" '
            f'stroke-linecap="round"/>')


def tea_treasure():
    leaves = "".join(f'<ellipse cx="{x}" cy="{y}" rx="34" ry="14" fill="#3FA67A" '
                     f'transform="rotate({a} {x} {y})"/>'
                     for x, y, a in [(170, 390, -20), (230, 410, 15), (380, 400, -30), (410, 360, 40)])
    return (leaves + f'<circle cx="280" cy="170" r="22" fill="none" stroke="{P["mist"]}" '
            f'stroke-width="10"/>'
            f'<path d="M250 200 h60 l30 170 h-120 z" fill="{P["slate"]}"/>'
            f'<rect x="210" y="360" width="140" height="26" rx="10" fill="{P["navy"]}"/>'
            f'<path d="M262 220 l-14 120" stroke="#FFFFFF" stroke-opacity="0.3" stroke-width="10" '
            f'stroke-linecap="round"/>')


def pudding():
    return (f'<ellipse cx="280" cy="390" rx="150" ry="26" fill="{P["paper"]}"/>'
            f'<path d="M190 380 L216 230 Q280 210 344 230 L370 380 Z" fill="#F6D77A"/>'
            f'<path d="M216 230 Q280 210 344 230 L338 262 Q280 280 222 262 Z" fill="#8A4B22"/>'
            f'<circle cx="280" cy="210" r="16" fill="{P["crimson"]}"/>'
            f'<path d="M282 194 q6 -20 22 -24" fill="none" stroke="#3FA67A" stroke-width="6"/>')


def no_blame_dragon():
    """A dragon dance's tail beside a wok struck through: the tail takes no blame."""
    body = [(150 + k * 34, 250 - int(26 * math.sin(k * 0.9))) for k in range(7)]
    spikes = "".join(f'<polygon points="{x - 14},{y - 16} {x},{y - 46} {x + 14},{y - 16}" '
                     f'fill="{P["amber"]}"/>' for x, y in body)
    segments = "".join(f'<circle cx="{x}" cy="{y}" r="{30 - k * 2}" fill="{P["crimson"]}" '
                       f'stroke="{P["crimson_dark"]}" stroke-width="4"/>'
                       for k, (x, y) in enumerate(body))
    tip_x, tip_y = body[-1]
    return (spikes + segments +
            f'<polygon points="{tip_x + 10},{tip_y - 10} {tip_x + 70},{tip_y - 50} '
            f'{tip_x + 60},{tip_y + 30}" fill="{P["amber"]}"/>'
            f'<path d="M200 360 a80 50 0 0 0 160 0 z" fill="{P["mist"]}"/>'
            f'<rect x="356" y="352" width="70" height="14" rx="7" fill="{P["mist"]}"/>'
            f'<circle cx="280" cy="370" r="74" fill="none" stroke="{P["crimson"]}" stroke-width="14"/>'
            f'<path d="M228 318 L332 422" stroke="{P["crimson"]}" stroke-width="14"/>')


MEDALS = [sleeper, quick_answer, eagle_eye, tea_treasure, pudding, no_blame_dragon]


def medal_card(motif):
    defs = vgrad("disc", "#FFE08A", P["amber"]) + vgrad("ground", P["slate"], P["navy"])
    return svg(SQUARE, SQUARE,
               f'<rect width="{SQUARE}" height="{SQUARE}" rx="40" fill="url(#ground)"/>'
               f'<polygon points="170,20 250,20 230,200 150,200" fill="{P["crimson"]}"/>'
               f'<polygon points="390,20 310,20 330,200 410,200" fill="{P["teal"]}"/>'
               f'<circle cx="280" cy="310" r="230" fill="{P["amber_dark"]}"/>'
               f'<circle cx="280" cy="300" r="230" fill="url(#disc)"/>'
               f'<circle cx="280" cy="300" r="190" fill="{P["navy"]}"/>'
               f'{dashed_circle(280, 300, 190, P["paper"], 6, 46)}'
               f'<g transform="translate(28,30) scale(0.9)">{motif()}</g>', defs)


# --- special cards: the picture that closes each case -------------------------------------------

def dawn_breakfast():
    defs = vgrad("sky", "#F6C27A", "#D96B5A") + vgrad("sea", "#3F7CC9", P["navy"])
    boats = "".join(f'<path d="M{x} 420 h90 l-16 22 h-58 z" fill="{P["night"]}"/>'
                    f'<path d="M{x + 42} 420 v-60 l30 50 z" fill="{P["night"]}"/>'
                    for x in (120, 660))
    bowls = "".join(f'<path d="M{x - 90} 560 a90 70 0 0 0 180 0 z" fill="{P["paper"]}"/>'
                    f'<ellipse cx="{x}" cy="560" rx="90" ry="16" fill="#E6D3A8"/>'
                    f'<path d="M{x - 30} 530 q-16 -30 0 -60 M{x + 20} 530 q-16 -30 0 -60" fill="none" '
                    f'stroke="#FFFFFF" stroke-opacity="0.7" stroke-width="8" stroke-linecap="round"/>'
                    for x in (400, 620))
    return (f'<rect width="{WIDE}" height="440" fill="url(#sky)"/>'
            f'<circle cx="500" cy="440" r="120" fill="#FFE9A8"/>'
            f'<rect y="430" width="{WIDE}" height="{TALL - 430}" fill="url(#sea)"/>{boats}'
            f'<rect x="0" y="590" width="{WIDE}" height="160" fill="{P["amber_dark"]}"/>'
            f'<rect x="0" y="590" width="{WIDE}" height="16" fill="{P["amber"]}"/>{bowls}', defs)


def earrings_home():
    light, dark = CHAPTER_COLOURS[1]
    defs = rgrad("velvet", light, dark) + vgrad("jade", "#7FD1A8", "#2E8A63")
    pair = ""
    for x in (380, 620):
        pair += (f'<circle cx="{x}" cy="220" r="26" fill="none" stroke="{P["amber"]}" stroke-width="10"/>'
                 f'<path d="M{x} 246 v40" stroke="{P["amber"]}" stroke-width="8"/>'
                 f'<path d="M{x} 286 q70 90 0 220 q-70 -130 0 -220 z" fill="url(#jade)"/>'
                 f'<path d="M{x} 300 v190" stroke="#FFFFFF" stroke-opacity="0.4" stroke-width="6"/>')
    sparkles = "".join(star(x, y, r, "#FFFFFF", 0.8) for x, y, r in [(250, 180, 24), (760, 260, 30),
                                                                     (500, 140, 18)])
    return (f'<rect width="{WIDE}" height="{TALL}" fill="url(#velvet)"/>'
            f'<ellipse cx="500" cy="600" rx="360" ry="60" fill="{dark}"/>{pair}{sparkles}', defs)


def tea_garden_fire():
    defs = vgrad("sky", "#8FB3D9", "#DCE6EE")
    rows = "".join(f'<path d="M0 {y} q250 -60 500 0 t500 0" fill="none" stroke="{c}" stroke-width="34"/>'
                   for y, c in [(430, "#3FA67A"), (500, "#2E8A63"), (570, "#3FA67A"), (640, "#2E8A63"),
                                (710, "#3FA67A")])
    return (f'<rect width="{WIDE}" height="{TALL}" fill="url(#sky)"/>'
            f'<path d="M0 420 q200 -220 420 -120 q180 -160 580 -40 v500 h-1000 z" fill="#5E8C7A"/>'
            f'<rect y="400" width="{WIDE}" height="350" fill="#4E9A70"/>{rows}'
            f'<rect x="640" y="300" width="220" height="170" fill="{P["paper_dark"]}"/>'
            f'<polygon points="620,300 750,220 880,300" fill="{P["crimson_dark"]}"/>'
            f'<rect x="690" y="350" width="70" height="60" fill="{P["amber"]}"/>'
            f'<circle cx="725" cy="380" r="50" fill="#FFB347" fill-opacity="0.35"/>'
            f'<path d="M820 240 q-20 -40 10 -80 q30 -40 0 -80" fill="none" stroke="#FFFFFF" '
            f'stroke-opacity="0.7" stroke-width="16" stroke-linecap="round"/>'
            f'<ellipse cx="300" cy="230" rx="260" ry="40" fill="#FFFFFF" fill-opacity="0.5"/>', defs)


def graduation():
    defs = vgrad("night", P["night"], P["slate"])
    lanterns = ""
    for i, x in enumerate(range(80, 1000, 140)):
        y = 110 + (i % 2) * 50
        lanterns += (f'<path d="M{x} 0 V{y - 40}" stroke="{P["mist"]}" stroke-width="3"/>'
                     f'<ellipse cx="{x}" cy="{y}" rx="46" ry="40" '
                     f'fill="{P["crimson"] if i % 2 else P["amber"]}"/>'
                     f'<rect x="{x - 20}" y="{y + 36}" width="40" height="10" fill="{P["amber_dark"]}"/>'
                     f'<circle cx="{x}" cy="{y}" r="70" fill="#FFE08A" fill-opacity="0.12"/>')
    lines = "".join(f'<rect x="330" y="{430 + k * 34}" width="300" height="6" rx="3" '
                    f'fill="{P["mist"]}" fill-opacity="0.6"/>' for k in range(6))
    return (f'<rect width="{WIDE}" height="{TALL}" fill="url(#night)"/>{lanterns}'
            f'<rect x="0" y="620" width="{WIDE}" height="130" fill="{P["amber_dark"]}"/>'
            f'<g transform="rotate(-6 500 500)">'
            f'<rect x="290" y="380" width="420" height="300" rx="14" fill="#6B4A32"/>'
            f'<rect x="310" y="396" width="380" height="268" rx="8" fill="{P["paper"]}"/>{lines}'
            f'<rect x="290" y="380" width="36" height="300" rx="10" fill="{P["crimson_dark"]}"/>'
            f'<rect x="720" y="420" width="18" height="200" rx="9" fill="{P["navy"]}"/>'
            f'<rect x="748" y="430" width="18" height="200" rx="9" fill="{P["teal"]}"/></g>', defs)


SPECIALS = [dawn_breakfast, earrings_home, tea_garden_fire, graduation]


def special_card(scene):
    body, defs = scene()
    return svg(WIDE, TALL, f'{body}<rect x="10" y="10" width="{WIDE - 20}" height="{TALL - 20}" '
               f'fill="none" stroke="{P["amber"]}" stroke-width="20"/>', defs)


def cards():
    for number, motif in enumerate(GOLDEN, start=1):
        write(f"Collect/Gold/G_{number}", gold_card(motif))
    for number, motif in enumerate(MEDALS, start=1):
        write(f"Collect/Medal/M_{number}", medal_card(motif))
    for number, scene in enumerate(SPECIALS, start=1):
        write(f"Collect/Special/S_{number}", special_card(scene))
