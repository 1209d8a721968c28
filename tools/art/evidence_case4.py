"""The option pictures of the fourth case's seven notes: the lantern festival, the dragon dance
team and the loan note."""
from evidence_parts import H, W, clock_digits, frame, person, ring, scan_lines, text_bars
from palette import P

RED, RED_DARK = P["crimson"], P["crimson_dark"]
GOLD = P["amber"]
RUST = "#8A5A3C"


def lantern(x, y, r, colour=RED):
    return (f'<ellipse cx="{x}" cy="{y}" rx="{r}" ry="{r * 0.8:.0f}" fill="{colour}"/>'
            f'<rect x="{x - r * 0.4:.0f}" y="{y - r * 0.9:.0f}" width="{r * 0.8:.0f}" height="{r * 0.2:.0f}" '
            f'fill="{GOLD}"/>'
            f'<rect x="{x - r * 0.4:.0f}" y="{y + r * 0.7:.0f}" width="{r * 0.8:.0f}" height="{r * 0.2:.0f}" '
            f'fill="{GOLD}"/>')


def scales(x0, x1, ys, colour=GOLD):
    """Rows of dragon scales, small arcs side by side."""
    return "".join(f'<path d="M{x - 14} {y} a14 12 0 0 0 28 0" fill="none" stroke="{colour}" '
                   f'stroke-width="5"/>'
                   for row, y in enumerate(ys) for x in range(x0 + (row % 2) * 14, x1, 28))


def lantern_store():
    """The store room behind the temple, full of lanterns and broken lantern frames."""
    hanging = "".join(f'<path d="M{x} 0 V{y - 30}" stroke="{P["ink"]}" stroke-width="3"/>'
                      + lantern(x, y, 34) for x, y in [(90, 110), (220, 90), (380, 120), (510, 96)])
    stacked = "".join(lantern(x, y, 40, colour) for x, y, colour in
                      [(100, 380, RED), (190, 390, "#E07B39"), (150, 320, RED), (480, 390, RED)])
    frames = "".join(f'<ellipse cx="{x}" cy="{y}" rx="44" ry="30" fill="none" stroke="#D9B36A" '
                     f'stroke-width="5" transform="rotate({a} {x} {y})"/>'
                     for x, y, a in [(320, 380, 20), (370, 400, -30), (300, 410, 70)])
    return frame(f'<rect x="0" y="300" width="{W}" height="150" fill="#4A3426"/>{hanging}{stacked}{frames}',
                 "#2E2430")


def stage_under_main_lantern():
    """The plaza's stage under the great main lantern."""
    return frame(f'<rect x="0" y="0" width="{W}" height="{H}" fill="{P["night"]}"/>'
                 f'<ellipse cx="300" cy="120" rx="150" ry="90" fill="{RED}"/>'
                 + scales(170, 440, (90, 120, 150)) +
                 f'<ellipse cx="300" cy="120" rx="230" ry="140" fill="{GOLD}" fill-opacity="0.12"/>'
                 f'<rect x="60" y="290" width="480" height="40" fill="#8A3F3F"/>'
                 f'<rect x="60" y="330" width="480" height="90" fill="#5B2F2F"/>'
                 f'<rect x="80" y="340" width="440" height="70" fill="{P["night"]}" fill-opacity="0.5"/>'
                 + "".join(person(x, 290, 0.35, "#1F2A44") for x in (120, 480)), P["night"])


def dusty_pipe():
    """The rusty iron pipe leaning on the wall, thick with dust, its dust ring on the floor
    unbroken."""
    specks = "".join(f'<circle cx="{248 + (k * 37) % 60}" cy="{80 + k * 27}" r="4" fill="#D5DBE5" '
                     f'fill-opacity="0.8"/>' for k in range(11))
    return frame(f'<rect x="0" y="360" width="{W}" height="90" fill="#6F7888"/>'
                 f'<rect x="0" y="0" width="{W}" height="360" fill="#8C9BB5"/>'
                 f'<ellipse cx="300" cy="384" rx="70" ry="18" fill="none" stroke="#D5DBE5" stroke-width="10"/>'
                 f'<polygon points="262,384 338,384 316,50 290,50" fill="{RUST}"/>'
                 f'<rect x="296" y="56" width="8" height="320" fill="#FFFFFF" fill-opacity="0.15"/>{specks}',
                 "#8C9BB5")


def dragon_pearl_pole():
    """The spare dragon pearl on its pole, a patch of its gold paint chipped off, flakes by it."""
    return frame(f'<rect x="0" y="340" width="{W}" height="110" fill="#4A3426"/>'
                 f'<g transform="rotate(-40 300 260)">'
                 f'<rect x="292" y="200" width="16" height="300" rx="6" fill="#8A6244"/>'
                 f'<circle cx="300" cy="140" r="80" fill="{GOLD}"/>'
                 f'<circle cx="272" cy="112" r="20" fill="#FFFFFF" fill-opacity="0.5"/>'
                 f'<path d="M320 170 l30 -10 l10 24 l-22 18 z" fill="#8A6244"/>'
                 f'<path d="M294 220 l-14 50 M306 220 l14 50" stroke="{RED}" stroke-width="8"/></g>'
                 f'<path d="M420 380 l12 -6 l4 10 z M450 396 l10 -4 l2 9 z M400 404 l10 2 l-4 8 z" '
                 f'fill="{GOLD}"/>' + ring(360, 260, 56), "#2E2430")


def raincoat_in_bin():
    """A black raincoat stuffed into the bin at the mouth of the alley."""
    return frame(f'<rect x="0" y="380" width="{W}" height="70" fill="#4A5263"/>'
                 f'<path d="M190 150 L410 150 L390 400 L210 400 Z" fill="#3A7A5A"/>'
                 f'<rect x="176" y="136" width="248" height="26" rx="8" fill="#2F6B4F"/>'
                 f'<path d="M220 150 Q230 70 300 60 Q380 70 390 150 L370 230 Q300 180 240 230 Z" '
                 f'fill="#14161C"/>'
                 f'<path d="M260 90 Q300 70 340 90" fill="none" stroke="#3A3F4F" stroke-width="8"/>'
                 f'<path d="M360 150 q40 40 20 110" fill="none" stroke="#14161C" stroke-width="26" '
                 f'stroke-linecap="round"/>', "#8C9BB5")


def red_team_hoodie():
    """The dragon dance team's red hooded top with gold dragon scales."""
    return frame(f'<path d="M300 40 Q380 40 390 120 L300 140 L210 120 Q220 40 300 40 Z" fill="{RED_DARK}"/>'
                 f'<path d="M150 140 Q200 110 300 130 Q400 110 450 140 L520 330 L460 350 L430 250 '
                 f'L430 420 L170 420 L170 250 L140 350 L80 330 Z" fill="{RED}"/>'
                 + scales(190, 420, (260, 290, 320, 350)) +
                 f'<path d="M300 130 V420" stroke="{GOLD}" stroke-width="8"/>', "#E9E0CC")


def red_figures(count):
    """Red-hooded figures on the grainy car-park camera, with its time code: one, or two."""
    xs = [300] if count == 1 else [230, 370]
    body = (f'<rect x="0" y="300" width="{W}" height="150" fill="#3A4030"/>'
            f'<rect x="360" y="80" width="160" height="230" fill="#22261E"/>'
            + "".join(person(x, 380, 1.1, RED) + f'<circle cx="{x}" cy="{380 - 187}" r="34" fill="{RED_DARK}"/>'
                      for x in xs) + scan_lines() +
            f'<rect x="30" y="30" width="190" height="58" rx="8" fill="#000000" fill-opacity="0.6"/>'
            + clock_digits("21:11", 44, 38, 20, "#FFFFFF"))
    return frame(body, "#2A3024")


def festival_video(time, shout):
    """A frame of the boy's festival video: lanterns over the crowd, the record dot and the time
    code; a sound mark for the scream, or the smoke left after the fireworks."""
    crowd = "".join(f'<circle cx="{x}" cy="{380 + (x // 40) % 3 * 8}" r="26" fill="#1F2A44"/>'
                    for x in range(20, W, 48))
    extra = ("".join(f'<path d="M{460 + k * 22} {130 - k * 16} q24 34 0 68" fill="none" '
                     f'stroke="{P["white"]}" stroke-width="8" stroke-linecap="round"/>' for k in range(3))
             if shout else
             "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#FFFFFF" fill-opacity="0.18"/>'
                     for x, y, r in [(440, 110, 60), (500, 150, 44), (380, 150, 40)]))
    return frame(f'<rect width="{W}" height="{H}" fill="#141B2D"/>'
                 + "".join(lantern(x, 70, 22) for x in range(60, W, 110)) + extra + crowd +
                 f'<circle cx="60" cy="150" r="14" fill="{RED}"/>'
                 f'<rect x="40" y="200" width="300" height="90" rx="10" fill="#000000" fill-opacity="0.6"/>'
                 + clock_digits(time, 60, 212, 32, "#FFFFFF"), P["night"])


def grazed_knee():
    """A bent knee below a pair of shorts, a plaster over the graze."""
    holes = "".join(f'<circle cx="{x}" cy="{y}" r="3" fill="{P["amber_dark"]}"/>'
                    for x in (300, 320, 340) for y in (150, 168))
    return frame(f'<path d="M60 330 L320 170 L470 470" fill="none" stroke="#F3D2B3" stroke-width="110" '
                 f'stroke-linecap="round" stroke-linejoin="round"/>'
                 f'<polygon points="0,250 150,170 230,330 40,440 0,440" fill="#2A3656"/>'
                 f'<g transform="rotate(-20 320 160)">'
                 f'<rect x="260" y="130" width="120" height="54" rx="18" fill="#E8C48F"/>'
                 f'<rect x="290" y="138" width="60" height="38" rx="6" fill="{P["paper"]}"/>{holes}</g>',
                 "#C9D6EA")


def gloved_hand():
    """A right hand in a black glove pulled half off: a fresh bandage wrapped across the palm."""
    wraps = "".join(f'<path d="M200 {y} L400 {y - 14}" stroke="#D5DBE5" stroke-width="4"/>'
                    for y in (220, 250, 280))
    return frame(f'<path d="M170 420 L200 300 L400 286 L430 420 Z" fill="{P["night"]}"/>'
                 f'<rect x="190" y="180" width="220" height="130" rx="40" fill="#F3D2B3"/>'
                 f'<rect x="196" y="196" width="208" height="100" rx="14" fill="{P["white"]}"/>{wraps}'
                 f'<rect x="200" y="100" width="40" height="100" rx="18" fill="#F3D2B3"/>'
                 f'<rect x="250" y="86" width="40" height="110" rx="18" fill="#F3D2B3"/>'
                 f'<rect x="300" y="90" width="40" height="106" rx="18" fill="#F3D2B3"/>'
                 f'<rect x="350" y="108" width="36" height="90" rx="16" fill="#F3D2B3"/>'
                 f'<path d="M170 300 Q300 330 430 300 L430 340 Q300 370 170 340 Z" fill="#14161C"/>'
                 f'<rect x="300" y="240" width="60" height="8" rx="4" fill="{RED}" fill-opacity="0.5"/>',
                 "#8C9BB5")


def sealed_donation_box():
    """A red donation box, its paper seals crossed over the lid and unbroken."""
    return frame(f'<rect x="0" y="370" width="{W}" height="80" fill="#4A3426"/>'
                 f'<rect x="150" y="120" width="300" height="260" rx="10" fill="{RED}"/>'
                 f'<rect x="150" y="120" width="300" height="50" rx="10" fill="{RED_DARK}"/>'
                 f'<rect x="250" y="138" width="100" height="14" rx="7" fill="{P["night"]}"/>'
                 f'<g transform="rotate(30 300 250)"><rect x="100" y="232" width="400" height="36" '
                 f'fill="{P["paper"]}"/></g>'
                 f'<g transform="rotate(-30 300 250)"><rect x="100" y="232" width="400" height="36" '
                 f'fill="{P["paper"]}"/></g>'
                 f'<circle cx="300" cy="250" r="30" fill="none" stroke="{RED_DARK}" stroke-width="6"/>'
                 + text_bars(270, 300, [60], GOLD, height=12), "#2E2430")


def burnt_loan_note():
    """The one corner of the loan note left in the ashes: a line of writing and half a red seal,
    its edge charred."""
    return frame(f'<rect width="{W}" height="{H}" fill="#3A3F4F"/>'
                 f'<ellipse cx="300" cy="380" rx="260" ry="60" fill="#6F7888" fill-opacity="0.6"/>'
                 f'<polygon points="120,90 470,80 430,160 470,210 380,260 400,330 290,300 220,360 130,320" '
                 f'fill="#FBF3DD"/>'
                 f'<polyline points="470,80 430,160 470,210 380,260 400,330 290,300 220,360 130,320" '
                 f'fill="none" stroke="#1B1B20" stroke-width="16" stroke-linejoin="round"/>'
                 + text_bars(150, 120, [180, 120, 150], P["ink"], gap=36, height=12) +
                 f'<path d="M260 250 a44 44 0 0 1 88 0 z" fill="none" stroke="{RED}" stroke-width="8"/>'
                 f'<rect x="282" y="222" width="44" height="24" fill="{RED}" fill-opacity="0.5"/>',
                 "#3A3F4F")


CHAPTER_4 = {
    1: (lantern_store, stage_under_main_lantern),
    2: (dusty_pipe, dragon_pearl_pole),
    3: (raincoat_in_bin, red_team_hoodie),
    4: (lambda: red_figures(1), lambda: red_figures(2)),
    5: (lambda: festival_video("21:15", True), lambda: festival_video("21:40", False)),
    6: (grazed_knee, gloved_hand),
    7: (sealed_donation_box, burnt_loan_note),
}
