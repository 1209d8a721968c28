"""The backgrounds of the fourth case's stages: the lantern festival on the old harbour's plaza,
the dragon dance team's tent, the lantern maker's shop, and the meeting room."""
from background_parts import H, W, meeting_room
from evidence_case4 import lantern
from palette import P
from svgdoc import rgrad, svg, vgrad

RED, GOLD = P["crimson"], P["amber"]


def string_of_lanterns(y, sag, r, step=150):
    line = f'<path d="M0 {y} Q{W / 2:.0f} {y + sag} {W} {y}" fill="none" stroke="{P["ink"]}" stroke-width="4"/>'
    return line + "".join(lantern(x, y + sag * 0.5 * (1 - ((x - W / 2) / (W / 2)) ** 2) + r, r)
                          for x in range(60, W, step))


def temple_roof(x, y, w, colour):
    """A temple roof with upswept eaves."""
    return (f'<path d="M{x - 60} {y + 40} Q{x + w / 2:.0f} {y - 10} {x + w + 60} {y + 40} '
            f'L{x + w + 90} {y} L{x + w + 40} {y + 90} H{x - 40} L{x - 90} {y} Z" fill="{colour}"/>')


def lantern_plaza():
    """Stage 1: the lantern festival at night: the great main lantern over the stage, strings of
    lanterns, the temple at the side."""
    defs = vgrad("sky", "#0E1428", "#2A1E3A") + rgrad("glow", "#F2B544", "#F2B544", 0.45, 0)
    body = (f'<rect width="{W}" height="{H}" fill="url(#sky)"/>'
            f'<circle cx="560" cy="760" r="520" fill="url(#glow)"/>'
            + temple_roof(700, 960, 360, "#7E3B2F") +
            f'<rect x="720" y="1050" width="320" height="450" fill="#A05A4A"/>'
            f'<rect x="820" y="1200" width="120" height="300" fill="#4A2A22"/>'
            f'<ellipse cx="480" cy="760" rx="260" ry="170" fill="{RED}"/>'
            f'<ellipse cx="480" cy="760" rx="200" ry="120" fill="{GOLD}" fill-opacity="0.35"/>'
            f'<rect x="380" y="570" width="200" height="30" fill="{GOLD}"/>'
            f'<rect x="380" y="920" width="200" height="30" fill="{GOLD}"/>'
            + string_of_lanterns(420, 160, 30) + string_of_lanterns(1100, 90, 24, 130) +
            f'<rect x="120" y="1300" width="700" height="60" fill="#8A3F3F"/>'
            f'<rect x="120" y="1360" width="700" height="200" fill="#5B2F2F"/>'
            f'<rect x="0" y="1560" width="{W}" height="240" fill="#3A3F4F"/>'
            + "".join(f'<circle cx="{x}" cy="{1640 + (x // 70) % 3 * 20}" r="46" fill="#1F2A44"/>'
                      for x in range(30, W, 90)) +
            f'<rect x="0" y="1800" width="{W}" height="{H - 1800}" fill="#0B1020"/>')
    return svg(W, H, body, defs)


def team_tent():
    """Stage 2: the dragon dance team's tent on the plaza's edge at night, the dragon's head
    resting by the table of sweet dumplings."""
    defs = vgrad("night", "#0E1428", "#1F2A44")
    stripes = "".join(f'<polygon points="{x},700 {x + 140},700 {x + 160},900 {x - 20},900" '
                      f'fill="{RED if k % 2 else P["paper"]}"/>' for k, x in enumerate(range(40, W, 140)))
    bowls = "".join(f'<ellipse cx="{x}" cy="1370" rx="50" ry="20" fill="{P["white"]}"/>'
                    f'<ellipse cx="{x}" cy="1362" rx="40" ry="12" fill="#F3D2B3"/>' for x in (300, 430, 560))
    body = (f'<rect width="{W}" height="{H}" fill="url(#night)"/>'
            f'<rect x="0" y="700" width="{W}" height="1100" fill="#2A3656"/>{stripes}'
            f'<rect x="60" y="900" width="14" height="900" fill="{P["mist"]}"/>'
            f'<rect x="1050" y="900" width="14" height="900" fill="{P["mist"]}"/>'
            + "".join(f'<circle cx="{x}" cy="930" r="14" fill="#FFF3C4"/>' for x in range(120, W, 110)) +
            f'<rect x="200" y="1380" width="500" height="30" fill="{P["paper_dark"]}"/>'
            f'<rect x="220" y="1410" width="20" height="300" fill="{P["mist"]}"/>'
            f'<rect x="660" y="1410" width="20" height="300" fill="{P["mist"]}"/>{bowls}'
            f'<ellipse cx="900" cy="1500" rx="170" ry="140" fill="{RED}"/>'
            f'<circle cx="850" cy="1440" r="30" fill="{P["white"]}"/><circle cx="850" cy="1440" r="14" '
            f'fill="{P["night"]}"/>'
            f'<path d="M760 1560 Q900 1640 1040 1560" fill="none" stroke="{GOLD}" stroke-width="16"/>'
            f'<path d="M930 1370 l40 -90 l20 100 M860 1370 l-10 -100 l40 80" fill="{GOLD}"/>'
            f'<rect x="0" y="1800" width="{W}" height="{H - 1800}" fill="#0B1020"/>')
    return svg(W, H, body, defs)


def lantern_shop():
    """Stage 3: the lantern maker's shop on the old street: lanterns under the beams, frames on
    the bench, the oven glowing at the back."""
    defs = vgrad("wall", "#6B4A32", "#4A3426") + rgrad("oven", "#F2B544", "#D64545", 0.8, 0)
    hanging = "".join(f'<path d="M{x} 420 V{y - 40}" stroke="{P["ink"]}" stroke-width="4"/>'
                      + lantern(x, y, 52, colour) for x, y, colour in
                      [(160, 620, RED), (360, 560, "#E07B39"), (560, 640, RED), (760, 580, GOLD),
                       (960, 620, RED)])
    frames = "".join(f'<ellipse cx="{x}" cy="1330" rx="70" ry="50" fill="none" stroke="#D9B36A" '
                     f'stroke-width="8"/>' for x in (260, 420))
    body = (f'<rect width="{W}" height="{H}" fill="url(#wall)"/>'
            f'<rect x="0" y="400" width="{W}" height="30" fill="#2E2430"/>{hanging}'
            f'<rect x="700" y="980" width="300" height="360" rx="20" fill="#3A3F4F"/>'
            f'<rect x="760" y="1080" width="180" height="160" rx="14" fill="url(#oven)"/>'
            f'<rect x="100" y="1380" width="560" height="40" fill="#8A6244"/>'
            f'<rect x="120" y="1420" width="24" height="380" fill="#6B4A32"/>'
            f'<rect x="616" y="1420" width="24" height="380" fill="#6B4A32"/>{frames}'
            f'<path d="M480 1370 l120 -40 M500 1376 l110 -30" stroke="#D9B36A" stroke-width="8"/>'
            f'<rect x="0" y="1800" width="{W}" height="{H - 1800}" fill="#2A1E1A"/>')
    return svg(W, H, body, defs)


def lantern_board():
    """On the whiteboard: a lantern and the two red figures from the car-park camera."""
    figures = "".join(f'<circle cx="{x}" cy="620" r="16" fill="{RED}"/>'
                      f'<rect x="{x - 20}" y="640" width="40" height="70" rx="10" fill="{RED}"/>'
                      for x in (800, 870))
    return lantern(620, 960, 40) + figures


BACKGROUNDS_4 = {"lantern_plaza": lantern_plaza, "dance_tent": team_tent, "lantern_shop": lantern_shop,
                 "stage4-4": lambda: meeting_room(lantern_board())}
