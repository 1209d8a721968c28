"""The option pictures of the third case's five notes: the tea garden's stone steps, the roasting
room, the cart's tracks, the steelyard weight and the tea."""
import math

from evidence_parts import H, W, frame, mist, rain, ring, stone_steps, text_bars
from palette import P

STONE, STONE_DARK = "#9AA3B4", "#6F7888"
MUD = "#6B4A32"
IRON = "#3A3F4F"


def steps_by_reservoir():
    """The stone steps down to the reservoir in the morning fog."""
    return frame(f'<rect x="0" y="0" width="{W}" height="200" fill="#B8C9C0"/>'
                 f'<path d="M0 200 Q150 150 300 190 T600 170 V{H} H0 Z" fill="#5E8A5A"/>'
                 + stone_steps(60, 170, 6, 40, 36) +
                 f'<rect x="330" y="330" width="270" height="120" fill="#2F6B6E"/>'
                 f'<rect x="330" y="330" width="270" height="10" fill="#FFFFFF" fill-opacity="0.4"/>'
                 f'<rect x="360" y="300" width="14" height="40" fill="{STONE_DARK}"/>'
                 f'<circle cx="367" cy="296" r="14" fill="{P["crimson"]}"/>'
                 + mist(120, 0.45) + mist(260, 0.3), "#DCE3EC")


def roasting_baskets():
    """The roasting room: woven baskets over beds of glowing charcoal."""
    def basket(x):
        weave = "".join(f'<path d="M{x - 56} {y} h112" stroke="#B08A46" stroke-width="4"/>'
                        for y in range(214, 330, 18))
        return (f'<ellipse cx="{x}" cy="360" rx="80" ry="20" fill="{P["crimson"]}" fill-opacity="0.6"/>'
                f'<path d="M{x - 70} 200 Q{x - 40} 270 {x - 70} 340 H{x + 70} Q{x + 40} 270 {x + 70} 200 Z" '
                f'fill="#D9B36A"/>{weave}'
                f'<ellipse cx="{x}" cy="200" rx="70" ry="16" fill="#8A6244"/>')
    return frame(f'<rect x="0" y="340" width="{W}" height="110" fill="#4A3426"/>'
                 f'<rect x="0" y="344" width="{W}" height="30" fill="{P["amber_dark"]}" fill-opacity="0.5"/>'
                 + basket(170) + basket(430) +
                 f'<ellipse cx="300" cy="120" rx="260" ry="60" fill="#FFFFFF" fill-opacity="0.12"/>',
                 "#2E2430")


def steps_in_rain():
    """A diagram of the steps in the rain, the place where he lay marked out and never moved."""
    return frame(stone_steps(40, 110, 6, 60, 40, "#C9D0DA") + rain(0.6, "#3F7CC9") +
                 f'<rect x="370" y="368" width="180" height="40" rx="20" fill="none" '
                 f'stroke="{P["paper"]}" stroke-width="8"/>'
                 f'<circle cx="396" cy="388" r="14" fill="{P["paper"]}"/>'
                 f'<path d="M480 330 v20 m-12 -12 l12 12 l12 -12" fill="none" stroke="{P["crimson"]}" '
                 f'stroke-width="6" stroke-linecap="round"/>', P["navy"])


def cart_tracks():
    """Two narrow wheel tracks through the mud, fresh and sharp, with the cart where they start."""
    tracks = "".join(f'<path d="M{x} 450 Q{x + 40} 300 {x + 110} 170" fill="none" stroke="#3B2A1E" '
                     f'stroke-width="12"/>' for x in (160, 240))
    return frame(f'<rect x="0" y="0" width="{W}" height="{H}" fill="{MUD}"/>'
                 f'<ellipse cx="120" cy="300" rx="70" ry="16" fill="#FFFFFF" fill-opacity="0.15"/>'
                 f'<ellipse cx="470" cy="380" rx="90" ry="18" fill="#FFFFFF" fill-opacity="0.15"/>{tracks}'
                 f'<rect x="250" y="70" width="150" height="70" rx="6" fill="#8A6244"/>'
                 f'<circle cx="280" cy="150" r="22" fill="{IRON}"/>'
                 f'<circle cx="370" cy="150" r="22" fill="{IRON}"/>'
                 f'<path d="M400 80 l80 -30" stroke="#8A6244" stroke-width="10" stroke-linecap="round"/>',
                 MUD)


def right_angle_edge():
    """The edge of a step in profile: a straight corner, marked with its right angle."""
    return frame(f'<polygon points="80,160 360,160 360,420 80,420" fill="{STONE}"/>'
                 f'<rect x="80" y="160" width="280" height="12" fill="#FFFFFF" fill-opacity="0.4"/>'
                 f'<path d="M360 60 V160 H520" fill="none" stroke="{P["mist"]}" stroke-width="6"/>'
                 f'<path d="M318 160 V202 H360" fill="none" stroke="{P["crimson"]}" stroke-width="8"/>'
                 + ring(360, 160, 70), "#DCE3EC")


def dot_ring_pattern():
    """The round mark with its ring of small dots, about four centimetres across."""
    dots = "".join(f'<circle cx="{300 + 96 * math.cos(k * math.pi / 8):.0f}" '
                   f'cy="{210 + 96 * math.sin(k * math.pi / 8):.0f}" r="9" fill="{P["ink"]}"/>'
                   for k in range(16))
    return frame(f'<circle cx="300" cy="210" r="120" fill="{P["paper_dark"]}" stroke="{P["ink"]}" '
                 f'stroke-width="8"/>{dots}'
                 f'<path d="M180 380 H420 M180 364 v32 M420 364 v32" stroke="{P["crimson"]}" '
                 f'stroke-width="8"/>', P["paper"])


def step_corner():
    """Stone steps seen from above the reservoir, one corner ringed."""
    blocks = "".join(f'<polygon points="{120 + k * 30},{120 + k * 60} {480 - k * 10},{120 + k * 60} '
                     f'{500 - k * 10},{150 + k * 60} {100 + k * 30},{150 + k * 60}" fill="{STONE}"/>'
                     f'<polygon points="{100 + k * 30},{150 + k * 60} {500 - k * 10},{150 + k * 60} '
                     f'{500 - k * 10},{180 + k * 60} {100 + k * 30},{180 + k * 60}" fill="{STONE_DARK}"/>'
                     for k in range(5))
    return frame(blocks + ring(470, 270, 50), "#5E8A5A")


# The two characters cast under the weight, as raised strokes on a 40-pixel square each.
NAME_STROKES = ("M-18 -2 L0 -20 L18 -2 M-10 4 H10 M-14 14 H14 M0 -2 V26 M-18 26 H18",
                "M0 -20 V22 l-8 -6 M-18 -6 H-4 L-16 20 M18 -10 L4 4 L18 22")


def cast_name(cx, cy):
    return "".join(f'<path d="{d}" transform="translate({cx + dx} {cy})" fill="none" '
                   f'stroke="{P["paper"]}" stroke-width="6" stroke-linecap="round" '
                   f'stroke-linejoin="round"/>' for d, dx in zip(NAME_STROKES, (-24, 24)))


def iron_weight():
    """The steelyard's cast-iron weight, and beside it its underside: the ring of dots round the
    two cast characters of the master's name."""
    dots = "".join(f'<circle cx="{430 + 70 * math.cos(k * math.pi / 6):.0f}" '
                   f'cy="{250 + 70 * math.sin(k * math.pi / 6):.0f}" r="7" fill="{P["paper"]}"/>'
                   for k in range(12))
    return frame(f'<path d="M180 80 a24 24 0 1 1 0.1 0" fill="none" stroke="{IRON}" stroke-width="12"/>'
                 f'<path d="M150 130 H210 L260 360 H100 Z" fill="{IRON}"/>'
                 f'<rect x="96" y="356" width="168" height="24" rx="8" fill="#2A2E3A"/>'
                 f'<rect x="130" y="170" width="10" height="150" fill="#FFFFFF" fill-opacity="0.2"/>'
                 f'<circle cx="430" cy="250" r="100" fill="{IRON}"/>{dots}'
                 + cast_name(430, 250), 
                 "#C9B79A")


def tea_tin_and_bag():
    """The tea garden's tin with its cloud-over-mountain mark, and the cheap imported tea bag
    that was hidden under the charcoal sacks."""
    return frame(f'<rect x="90" y="100" width="180" height="270" rx="16" fill="#2F6B4F"/>'
                 f'<rect x="90" y="90" width="180" height="40" rx="10" fill="#1F4A36"/>'
                 f'<polygon points="110,300 180,200 250,300" fill="#5E8A5A"/>'
                 f'<path d="M120 230 q0 -30 30 -30 q10 -24 40 -12 q30 -10 38 20 q22 4 20 22 z" '
                 f'fill="{P["white"]}"/>'
                 f'<polygon points="330,130 520,110 540,380 320,380" fill="#C9B79A"/>'
                 f'<rect x="350" y="170" width="160" height="60" fill="{P["amber"]}"/>'
                 + "".join(f'<rect x="{360 + k * 12}" y="300" width="{4 + (k % 3) * 3}" height="50" '
                           f'fill="{P["ink"]}"/>' for k in range(12))
                 + text_bars(360, 250, [120, 90], P["ink"], gap=20, height=8), "#E9E0CC")


def resort_plan():
    """The resort developer's plan for the hillside: contour lines, buildings, a pool, a road."""
    contours = "".join(f'<path d="M0 {y} Q150 {y - 60} 300 {y - 10} T600 {y - 30}" fill="none" '
                       f'stroke="#FFFFFF" stroke-opacity="0.35" stroke-width="3"/>'
                       for y in range(120, 450, 50))
    grid = "".join(f'<rect x="{x}" y="0" width="1" height="{H}" fill="#FFFFFF" fill-opacity="0.15"/>'
                   for x in range(0, W, 40))
    return frame(f'<rect width="{W}" height="{H}" fill="#2A568F"/>{grid}{contours}'
                 f'<rect x="120" y="120" width="120" height="80" fill="none" stroke="{P["white"]}" '
                 f'stroke-width="6"/>'
                 f'<rect x="280" y="150" width="170" height="70" fill="none" stroke="{P["white"]}" '
                 f'stroke-width="6"/>'
                 f'<ellipse cx="360" cy="300" rx="70" ry="36" fill="#8FE3FF" fill-opacity="0.6" '
                 f'stroke="{P["white"]}" stroke-width="6"/>'
                 f'<path d="M40 420 Q200 340 300 380 T560 300" fill="none" stroke="{P["amber"]}" '
                 f'stroke-width="12"/>', "#2A568F")


CHAPTER_3 = {
    1: (steps_by_reservoir, roasting_baskets),
    2: (steps_in_rain, cart_tracks),
    3: (right_angle_edge, dot_ring_pattern),
    4: (step_corner, iron_weight),
    5: (tea_tin_and_bag, resort_plan),
}
