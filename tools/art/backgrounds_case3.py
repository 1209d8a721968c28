"""The backgrounds of the third case's stages: the tea garden's stone steps at dawn, the
roasting room, the farmhouse courtyard at dusk, and the meeting room."""
from background_parts import H, W, fog, meeting_room
from palette import P
from svgdoc import rgrad, svg, vgrad

TEA, TEA_DARK = "#5E8A5A", "#3F6B44"


def tea_rows(top, count, colour):
    """Rounded rows of tea bushes across the hillside."""
    return "".join(f'<rect x="{-60 + (k % 2) * 80}" y="{top + k * 70}" width="{W}" height="44" rx="22" '
                   f'fill="{colour}"/>' for k in range(count))


def misty_steps():
    """Stage 1: the stone steps down to the reservoir below the tea rows, in the morning fog."""
    defs = vgrad("dawn", "#B8C9C0", "#E6E9DE")
    steps = "".join(f'<rect x="{380 + k * 40}" y="{1180 + k * 40}" width="{360 - k * 10}" height="44" '
                    f'fill="#9AA3B4"/>' for k in range(8))
    body = (f'<rect width="{W}" height="{H}" fill="url(#dawn)"/>'
            f'<path d="M0 700 Q300 480 600 640 T1125 560 V{H} H0 Z" fill="#8FAE8A"/>'
            f'<path d="M0 900 Q400 760 1125 860 V{H} H0 Z" fill="{TEA}"/>'
            + tea_rows(920, 4, TEA_DARK) +
            f'<rect x="0" y="1200" width="{W}" height="600" fill="{TEA}"/>{steps}'
            f'<rect x="200" y="1500" width="760" height="300" fill="#2F6B6E"/>'
            f'<rect x="200" y="1500" width="760" height="14" fill="#FFFFFF" fill-opacity="0.4"/>'
            f'<rect x="880" y="1440" width="20" height="70" fill="#6F7888"/>'
            f'<circle cx="890" cy="1434" r="22" fill="{P["crimson"]}"/>'
            f'<rect x="0" y="1800" width="{W}" height="{H - 1800}" fill="#2E4A34"/>'
            + fog(800, 0.3) + fog(1150, 0.25) + fog(1650, 0.2))
    return svg(W, H, body, defs)


def roasting_room():
    """Stage 2: the roasting room: baskets over the charcoal and the old steelyard on the wall,
    its hook empty."""
    defs = vgrad("dark", "#2E2430", "#4A3426") + rgrad("coal", "#F2B544", "#D64545", 0.7, 0)
    baskets = "".join(f'<ellipse cx="{x}" cy="1560" rx="170" ry="60" fill="url(#coal)"/>'
                      f'<path d="M{x - 140} 1240 Q{x - 80} 1390 {x - 140} 1540 H{x + 140} '
                      f'Q{x + 80} 1390 {x + 140} 1240 Z" fill="#D9B36A"/>'
                      + "".join(f'<rect x="{x - 120}" y="{y}" width="240" height="8" fill="#B08A46"/>'
                                for y in range(1270, 1530, 36)) +
                      f'<ellipse cx="{x}" cy="1240" rx="140" ry="30" fill="#8A6244"/>' for x in (300, 820))
    body = (f'<rect width="{W}" height="{H}" fill="url(#dark)"/>'
            f'<rect x="120" y="520" width="880" height="20" rx="10" fill="#8A6244"/>'
            f'<path d="M260 540 v160 M760 540 v80" stroke="{P["ink"]}" stroke-width="6"/>'
            f'<path d="M160 700 h200 l-30 40 h-140 z" fill="#C9A24A"/>'
            f'<path d="M740 620 q20 30 40 0" fill="none" stroke="{P["ink"]}" stroke-width="8"/>'
            f'<circle cx="760" cy="640" r="60" fill="none" stroke="{P["crimson"]}" stroke-width="10" '
            f'stroke-opacity="0.6"/>{baskets}'
            f'<rect x="0" y="1600" width="{W}" height="{H - 1600}" fill="#2A1E1A"/>'
            f'<ellipse cx="560" cy="1680" rx="200" ry="40" fill="#FFFFFF" fill-opacity="0.08"/>'
            f'<ellipse cx="560" cy="900" rx="500" ry="120" fill="#FFFFFF" fill-opacity="0.05"/>')
    return svg(W, H, body, defs)


def courtyard_dusk():
    """Stage 3: the farmhouse's three wings round the courtyard at dusk, tea hills behind."""
    defs = vgrad("dusk", "#D96B5A", "#F6C27A")
    def roof(x, y, w):
        return (f'<path d="M{x - 40} {y + 60} Q{x + w / 2} {y - 30} {x + w + 40} {y + 60} Z" '
                f'fill="#7E3B2F"/>')
    body = (f'<rect width="{W}" height="{H}" fill="url(#dusk)"/>'
            f'<path d="M0 900 Q300 700 600 820 T1125 760 V{H} H0 Z" fill="#6B7A4A"/>'
            + tea_rows(860, 3, "#56683F") +
            roof(300, 1000, 525) + f'<rect x="300" y="1060" width="525" height="380" fill="#B86B5A"/>'
            f'<rect x="500" y="1200" width="125" height="240" fill="#4A3426"/>'
            + roof(0, 1160, 260) + f'<rect x="0" y="1220" width="260" height="420" fill="#A05A4A"/>'
            + roof(865, 1160, 260) + f'<rect x="865" y="1220" width="260" height="420" fill="#A05A4A"/>'
            f'<rect x="920" y="1320" width="140" height="120" fill="#FFF3C4" fill-opacity="0.7"/>'
            f'<rect x="0" y="1440" width="{W}" height="360" fill="#C9B79A"/>'
            f'<rect x="120" y="1560" width="200" height="90" rx="8" fill="#8A6244"/>'
            f'<circle cx="170" cy="1660" r="34" fill="{P["night"]}"/>'
            f'<path d="M320 1580 l90 -40" stroke="#8A6244" stroke-width="14" stroke-linecap="round"/>'
            f'<rect x="0" y="1800" width="{W}" height="{H - 1800}" fill="#5B3F46"/>')
    return svg(W, H, body, defs)


def weight_board():
    """On the whiteboard: the iron weight and the cart's two tracks."""
    return (f'<path d="M830 600 h40 l30 110 h-100 z" fill="#3A3F4F"/>'
            f'<circle cx="850" cy="586" r="14" fill="none" stroke="#3A3F4F" stroke-width="6"/>'
            f'<path d="M760 1000 q30 -80 90 -140 M800 1000 q30 -80 90 -140" fill="none" '
            f'stroke="#6B4A32" stroke-width="8"/>')


BACKGROUNDS_3 = {"stone_steps": misty_steps, "roasting_room": roasting_room, "farm_courtyard": courtyard_dusk,
                 "stage3-4": lambda: meeting_room(weight_board())}
