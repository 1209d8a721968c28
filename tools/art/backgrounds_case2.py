"""The backgrounds of the second case's stages: the teacher's piano room, the old town's
pawnshop, the fishing-gear sheds of the old harbour, and the meeting room."""
from background_parts import H, W, fog, meeting_room
from evidence_parts import clock_digits
from palette import P
from svgdoc import rgrad, svg, vgrad


def piano_room():
    """Stage 1: the living room that is also the music room, the upright piano by the window."""
    defs = vgrad("wall", "#F3E2C4", "#D9C29A") + rgrad("sun", "#FFF3C4", "#FFF3C4", 0.6, 0)
    frames = "".join(f'<rect x="{x}" y="{y}" width="150" height="120" fill="{P["white"]}" '
                     f'stroke="#6B4A32" stroke-width="12"/>' for x, y in [(700, 560), (880, 620)])
    boards = "".join(f'<rect x="0" y="{y}" width="{W}" height="6" fill="#6B4A32"/>'
                     for y in range(1620, 1800, 60))
    body = (f'<rect width="{W}" height="{H}" fill="url(#wall)"/>'
            f'<rect x="90" y="420" width="460" height="560" fill="#CFE0F0" stroke="{P["white"]}" '
            f'stroke-width="24"/>'
            f'<path d="M90 420 Q200 700 160 980 L90 980 Z M550 420 Q440 700 480 980 L550 980 Z" '
            f'fill="{P["white"]}" fill-opacity="0.8"/>'
            f'<circle cx="320" cy="650" r="360" fill="url(#sun)"/>{frames}'
            f'<rect x="560" y="1000" width="500" height="600" rx="14" fill="#3B2A24"/>'
            f'<rect x="540" y="1220" width="540" height="80" rx="40" fill="#2A1E1A"/>'
            f'<rect x="640" y="930" width="80" height="70" fill="#C9A24A" fill-opacity="0.25"/>'
            f'<rect x="0" y="1600" width="{W}" height="{H - 1600}" fill="#8A6244"/>{boards}'
            f'<ellipse cx="300" cy="1640" rx="220" ry="40" fill="#6B4A32"/>'
            f'<rect x="120" y="1560" width="360" height="40" rx="12" fill="#6B4A32"/>'
            f'<rect x="210" y="1520" width="50" height="44" rx="8" fill="{P["paper"]}"/>'
            f'<rect x="330" y="1520" width="50" height="44" rx="8" fill="{P["paper"]}"/>'
            f'<rect x="0" y="1800" width="{W}" height="{H - 1800}" fill="#4A3426"/>')
    return svg(W, H, body, defs)


def pawnshop_street():
    """Stage 2: the old-town street, the pawnshop's wooden sign and its barred window."""
    defs = vgrad("sky", "#9FB6D0", "#F3E2C4")
    bars = "".join(f'<rect x="{x}" y="1100" width="16" height="420" fill="{P["night"]}"/>'
                   for x in range(300, 830, 60))
    bricks = "".join(f'<rect x="{x}" y="{y}" width="240" height="8" fill="#000000" fill-opacity="0.1"/>'
                     for x in (0, 885) for y in range(600, 1800, 70))
    body = (f'<rect width="{W}" height="{H}" fill="url(#sky)"/>'
            f'<rect x="0" y="500" width="240" height="1300" fill="#9B5446"/>'
            f'<rect x="885" y="540" width="240" height="1260" fill="#8A4A3C"/>{bricks}'
            f'<rect x="240" y="700" width="645" height="1100" fill="#5B3F46"/>'
            f'<rect x="270" y="760" width="585" height="150" rx="12" fill="#6B4A32"/>'
            f'<rect x="330" y="810" width="465" height="40" rx="20" fill="{P["amber"]}"/>'
            f'<rect x="280" y="1080" width="565" height="460" fill="#E6C58A"/>'
            f'<rect x="280" y="1380" width="565" height="160" fill="#8A6244"/>{bars}'
            f'<path d="M950 900 v120" stroke="{P["ink"]}" stroke-width="10"/>'
            f'<circle cx="950" cy="1120" r="110" fill="{P["crimson"]}"/>'
            f'<rect x="910" y="1080" width="80" height="80" fill="#5B3F46"/>'
            f'<rect x="0" y="1800" width="{W}" height="{H - 1800}" fill="#3A3F4F"/>'
            f'<rect x="0" y="1800" width="{W}" height="20" fill="#6F7888"/>')
    return svg(W, H, body, defs)


def harbour_sheds():
    """Stage 3: the old harbour's numbered fishing-gear sheds at night in the fog, shed 7 lit."""
    defs = vgrad("night", "#0E1428", "#3A4A6B") + rgrad("lamp", "#FFF3C4", "#FFF3C4", 0.5, 0)
    sheds = ""
    for x, number in [(40, "5"), (400, "6"), (760, "7")]:
        lit = number == "7"
        sheds += (f'<polygon points="{x},1100 {x + 162},1000 {x + 325},1100" fill="#2A3656"/>'
                  f'<rect x="{x}" y="1100" width="325" height="500" fill="{"#4A5263" if lit else "#3A4A6B"}"/>'
                  f'<rect x="{x + 70}" y="1240" width="185" height="360" fill="{P["night"]}"/>'
                  + clock_digits(number, x + 130, 1280, 60, P["crimson"] if lit else P["mist"]))
    floats = "".join(f'<circle cx="{x}" cy="1570" r="26" fill="{c}"/>' for x, c in
                     [(700, P["amber"]), (1080, P["crimson"]), (1040, P["amber"])])
    body = (f'<rect width="{W}" height="{H}" fill="url(#night)"/>'
            f'<circle cx="900" cy="900" r="260" fill="url(#lamp)"/>'
            f'<rect x="895" y="880" width="12" height="220" fill="{P["slate"]}"/>{sheds}{floats}'
            f'<rect x="0" y="1600" width="{W}" height="200" fill="#4A5263"/>'
            f'<rect x="0" y="1800" width="{W}" height="{H - 1800}" fill="#0B1020"/>'
            + "".join(f'<rect x="{x}" y="{y}" width="160" height="6" rx="3" fill="#8C9BB5" fill-opacity="0.3"/>'
                      for x, y in [(120, 1880), (520, 1940), (820, 1860), (300, 2020)])
            + fog(1000, 0.12) + fog(1500, 0.14) + fog(600, 0.08))
    return svg(W, H, body, defs)


def earring_board():
    """On the whiteboard: the choir photo and the jade earring, the pawn ticket beside them."""
    return (f'<rect x="780" y="600" width="150" height="120" fill="{P["paper"]}" transform="rotate(4 855 660)"/>'
            f'<ellipse cx="855" cy="660" rx="20" ry="40" fill="#3FA36B"/>'
            f'<circle cx="855" cy="596" r="10" fill="{P["crimson"]}"/>')


BACKGROUNDS_2 = {"piano_room": piano_room, "pawnshop": pawnshop_street, "harbour_sheds": harbour_sheds,
                 "stage2-4": lambda: meeting_room(earring_board())}
