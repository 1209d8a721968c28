"""The option pictures of the second case's eight notes: the music teacher's flat, the pawnshop,
the swindler's names and his hiding place."""
from evidence_parts import H, W, clock_digits, frame, person, photo, ring, text_bars
from palette import P

BRASS, BRASS_DARK = "#C9A24A", "#8F6A24"
JADE, JADE_DARK = "#3FA36B", "#2C7A4E"
WOOD, WOOD_DARK = "#8A6244", "#6B4A32"


def floorboards(top):
    boards = "".join(f'<rect x="0" y="{y}" width="{W}" height="4" fill="{WOOD_DARK}"/>'
                     for y in range(top + 40, H, 44))
    return f'<rect x="0" y="{top}" width="{W}" height="{H - top}" fill="{WOOD}"/>{boards}'


def metronome_on_floor():
    """The brass metronome knocked over on the floor, its pendulum bent."""
    return frame(floorboards(250) +
                 f'<g transform="rotate(-64 300 300)">'
                 f'<polygon points="230,390 370,390 330,170 270,170" fill="{BRASS}"/>'
                 f'<polygon points="300,390 370,390 330,170 300,170" fill="{BRASS_DARK}" fill-opacity="0.5"/>'
                 f'<rect x="214" y="386" width="172" height="26" rx="4" fill="{BRASS_DARK}"/>'
                 f'<path d="M300 360 L300 260 L330 200" fill="none" stroke="{P["ink"]}" stroke-width="8" '
                 f'stroke-linecap="round"/>'
                 f'<rect x="288" y="270" width="24" height="20" rx="4" fill="{P["ink"]}"/></g>',
                 P["paper_dark"])


def piano_lid_closed():
    """The upright piano with its lid closed, clean and smooth."""
    return frame(floorboards(390) +
                 f'<rect x="90" y="60" width="420" height="330" rx="10" fill="#3B2A24"/>'
                 f'<rect x="110" y="80" width="380" height="110" rx="6" fill="#4A362E"/>'
                 f'<rect x="80" y="196" width="440" height="58" rx="29" fill="#2A1E1A"/>'
                 f'<rect x="110" y="206" width="380" height="12" rx="6" fill="#FFFFFF" fill-opacity="0.25"/>'
                 f'<rect x="130" y="270" width="40" height="120" fill="#2A1E1A"/>'
                 f'<rect x="430" y="270" width="40" height="120" fill="#2A1E1A"/>'
                 + ring(300, 226, 60), "#E9E0CC")


def choir_photo():
    """The choir's photo, the teacher in her green dress in the middle of the front row."""
    def scene(x, y, w, h):
        row = "".join(person(x + 50 + k * 70, y + h - 10, 0.42, colour) for k, colour in
                      enumerate([P["navy"], "#6B5B95", "#2F6B4F", P["slate"], "#8A3F3F"]))
        back = "".join(person(x + 85 + k * 70, y + h - 60, 0.38, P["mist"]) for k in range(4))
        return (f'<rect x="{x}" y="{y + h - 40}" width="{w}" height="40" fill="{WOOD}"/>'
                f'{back}{row}')
    return frame(photo(120, 80, 360, 240, -3, scene(120, 80, 360, 240)) + ring(300, 250, 54),
                 P["navy"])


def family_photo():
    """A family photo in a standing frame on the cabinet, the sister on the right."""
    def scene(x, y, w, h):
        return (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="#E3C9A0"/>'
                + person(x + 80, y + h, 0.55, "#2F6B4F") + person(x + 150, y + h, 0.6, P["slate"])
                + person(x + 230, y + h, 0.55, "#3F7CC9"))
    return frame(f'<rect x="0" y="360" width="{W}" height="90" fill="{WOOD}"/>'
                 f'<rect x="140" y="60" width="320" height="300" rx="8" fill="{WOOD_DARK}"/>'
                 f'<rect x="164" y="84" width="272" height="252" fill="{P["white"]}"/>'
                 + scene(180, 100, 240, 220) + ring(410, 230, 50), "#F3E7C9")


def key_on_floor():
    """A key lying on the tiles by the door mat."""
    tiles = "".join(f'<rect x="{x}" y="{y}" width="96" height="96" fill="#D5DBE5" stroke="#B8C0CC" '
                    f'stroke-width="4"/>' for x in range(0, W, 100) for y in range(200, H, 100))
    return frame(tiles +
                 f'<rect x="0" y="0" width="{W}" height="200" fill="{P["slate"]}"/>'
                 f'<rect x="180" y="30" width="240" height="170" fill="{WOOD}"/>'
                 f'<rect x="60" y="210" width="260" height="120" rx="10" fill="#8C5B4A"/>'
                 f'<g transform="rotate(20 420 330)">'
                 f'<circle cx="370" cy="330" r="28" fill="none" stroke="{P["amber"]}" stroke-width="14"/>'
                 f'<rect x="396" y="322" width="110" height="16" rx="4" fill="{P["amber"]}"/>'
                 f'<rect x="470" y="336" width="12" height="20" fill="{P["amber"]}"/>'
                 f'<rect x="490" y="336" width="12" height="14" fill="{P["amber"]}"/></g>'
                 + ring(430, 350, 90), "#E3E8F0")


def tuner_card(highlight_name=False):
    """The tuner's business card: a strip of piano keys for a logo, the name in bold, the trade
    and the phone number."""
    keys = "".join(f'<rect x="{130 + k * 26}" y="110" width="24" height="90" fill="{P["white"]}" '
                   f'stroke="{P["ink"]}" stroke-width="3"/>' for k in range(5))
    black = "".join(f'<rect x="{148 + k * 26}" y="110" width="14" height="54" fill="{P["ink"]}"/>'
                    for k in (0, 1, 3))
    mark = ring(370, 136, 70) if highlight_name else ""
    return frame(f'<g transform="rotate(-4 300 225)">'
                 f'<rect x="90" y="80" width="420" height="260" rx="12" fill="{P["white"]}"/>'
                 f'{keys}{black}'
                 f'<rect x="290" y="114" width="170" height="32" rx="8" fill="{P["ink"]}"/>'
                 + text_bars(290, 168, [150, 110], P["mist"]) +
                 clock_digits("0912", 130, 256, 22, P["ink"]) + f'</g>{mark}', P["slate"])


def one_earring():
    """The velvet earring box: one bamboo-leaf jade earring, the other hollow empty."""
    def earring(x):
        return (f'<path d="M{x} 170 q0 -24 18 -24" fill="none" stroke="{P["amber"]}" stroke-width="6"/>'
                f'<ellipse cx="{x}" cy="226" rx="26" ry="54" fill="{JADE}" transform="rotate(12 {x} 226)"/>'
                f'<path d="M{x - 8} 180 Q{x + 4} 226 {x + 8} 276" fill="none" stroke="{JADE_DARK}" '
                f'stroke-width="4"/>')
    return frame(f'<rect x="110" y="70" width="380" height="110" rx="16" fill="#1F3D33"/>'
                 f'<rect x="110" y="150" width="380" height="210" rx="16" fill="#2F5C4A"/>'
                 f'<rect x="140" y="170" width="320" height="170" rx="10" fill="#264D3E"/>'
                 f'<ellipse cx="230" cy="236" rx="40" ry="66" fill="#1B382D"/>'
                 f'<ellipse cx="370" cy="236" rx="40" ry="66" fill="#1B382D"/>'
                 + earring(230) + ring(370, 236, 74), P["paper_dark"])


def passbook_and_seal():
    """The bank passbook and the name seal in the drawer."""
    return frame(f'<rect x="0" y="0" width="{W}" height="{H}" fill="{WOOD}"/>'
                 f'<g transform="rotate(-6 250 230)">'
                 f'<rect x="110" y="100" width="260" height="220" rx="10" fill="#2F6B4F"/>'
                 f'<rect x="130" y="120" width="100" height="16" rx="6" fill="{P["amber"]}"/>'
                 f'<rect x="130" y="250" width="200" height="12" rx="6" fill="#FFFFFF" fill-opacity="0.5"/></g>'
                 f'<rect x="400" y="150" width="64" height="170" rx="20" fill="{P["paper"]}"/>'
                 f'<rect x="400" y="286" width="64" height="34" rx="6" fill="{P["crimson_dark"]}"/>'
                 f'<circle cx="470" cy="370" r="30" fill="none" stroke="{P["crimson"]}" stroke-width="8"/>'
                 f'<rect x="458" y="356" width="24" height="28" fill="{P["crimson"]}" fill-opacity="0.6"/>',
                 P["paper_dark"])


def couple_photo():
    """The photo from the choir's dinner: the teacher and the tuner holding hands."""
    def scene(x, y, w, h):
        return (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="#E8C9A0"/>'
                f'<rect x="{x}" y="{y}" width="{w}" height="60" fill="#C98A6A"/>'
                + person(x + 120, y + h, 0.75, "#2F6B4F") + person(x + 240, y + h, 0.8, "#7A5A44") +
                f'<rect x="{x + 140}" y="{y + h - 98}" width="80" height="16" rx="8" fill="#E8B98F"/>'
                f'<path d="M{x + 180} {y + 96} c-24 -24 -44 4 0 30 c44 -26 24 -54 0 -30 z" '
                f'fill="{P["crimson"]}"/>')
    return frame(photo(140, 70, 320, 260, 3, scene(140, 70, 320, 260)), P["navy"])


def tuning_toolbox():
    """The tuner's open toolbox: tuning hammer, tuning fork and felt mutes."""
    return frame(f'<polygon points="90,200 510,200 480,380 120,380" fill="{P["night"]}"/>'
                 f'<polygon points="90,200 140,90 460,90 510,200" fill="#2A3656"/>'
                 f'<rect x="140" y="210" width="320" height="150" rx="8" fill="#8C2F3A"/>'
                 f'<rect x="160" y="240" width="180" height="18" rx="6" fill="#B8C0CC"/>'
                 f'<rect x="160" y="224" width="26" height="50" rx="6" fill="{P["ink"]}"/>'
                 f'<path d="M370 230 v70 M400 230 v70 M370 300 q15 20 30 0 M385 310 v40" fill="none" '
                 f'stroke="#D5DBE5" stroke-width="10" stroke-linecap="round"/>'
                 f'<rect x="170" y="290" width="70" height="26" rx="6" fill="{P["paper_dark"]}"/>'
                 f'<rect x="250" y="290" width="70" height="26" rx="6" fill="{P["paper_dark"]}"/>',
                 P["paper"])


def pawnshop_front():
    """The old pawnshop: its hanging sign, the wooden counter behind iron bars."""
    bars = "".join(f'<rect x="{x}" y="170" width="10" height="200" fill="{P["night"]}"/>'
                   for x in range(150, 460, 38))
    return frame(f'<rect x="60" y="120" width="480" height="300" fill="#5B3F46"/>'
                 f'<rect x="130" y="170" width="340" height="200" fill="#E6C58A"/>'
                 f'<rect x="130" y="300" width="340" height="70" fill="{WOOD}"/>{bars}'
                 f'<rect x="60" y="60" width="480" height="60" rx="8" fill="{WOOD_DARK}"/>'
                 + text_bars(110, 84, [380], P["amber"], height=14) +
                 f'<path d="M520 130 v40" stroke="{P["ink"]}" stroke-width="6"/>'
                 f'<circle cx="520" cy="220" r="52" fill="{P["crimson"]}"/>'
                 f'<rect x="502" y="202" width="36" height="36" fill="#5B3F46"/>'
                 f'<circle cx="520" cy="220" r="40" fill="none" stroke="{P["amber"]}" stroke-width="6"/>',
                 "#F3E7C9")


def fire_escape():
    """The rusty fire escape zigzagging down the brick back wall of the flats."""
    rust = "#5A2E1A"
    flights = "".join(f'<path d="M{x0} {y0} L{x1} {y0 + 110}" stroke="{rust}" stroke-width="16"/>'
                      + "".join(f'<rect x="{x0 + (x1 - x0) * k / 6 - 22:.0f}" y="{y0 + 110 * k / 6:.0f}" '
                                f'width="44" height="10" fill="{rust}"/>' for k in range(1, 6))
                      for x0, x1, y0 in [(180, 420, 40), (420, 180, 160), (180, 420, 280)])
    landings = "".join(f'<rect x="{x - 70}" y="{y}" width="140" height="16" fill="#7A3E22"/>'
                       for x, y in [(420, 150), (180, 270), (420, 390)])
    mortar = "".join(f'<rect x="0" y="{y}" width="{W}" height="4" fill="#8A4A3C"/>'
                     for y in range(30, H, 34))
    return frame(mortar + flights + landings, "#B86B5A")


def pawn_ticket():
    """The pawn ticket: printed lines, the earring sketched in, the pawner's signature and the
    shop's red stamp."""
    grid = "".join(f'<rect x="120" y="{y}" width="360" height="3" fill="{P["crimson"]}" '
                   f'fill-opacity="0.5"/>' for y in range(130, 300, 42))
    return frame(f'<rect x="100" y="60" width="400" height="330" rx="6" fill="#FBF3DD"/>'
                 f'<rect x="112" y="72" width="376" height="306" fill="none" stroke="{P["crimson"]}" '
                 f'stroke-width="6"/>{grid}'
                 + text_bars(140, 100, [140], P["crimson"], height=14) +
                 f'<ellipse cx="420" cy="190" rx="14" ry="28" fill="{JADE}"/>'
                 f'<path d="M150 330 q20 -40 40 -6 t40 -8 q10 -30 30 6 t50 -10 q14 -20 30 4" fill="none" '
                 f'stroke="{P["ink"]}" stroke-width="7" stroke-linecap="round"/>'
                 f'<rect x="400" y="300" width="60" height="60" rx="6" fill="none" stroke="{P["crimson"]}" '
                 f'stroke-width="6"/>'
                 + ring(240, 324, 90), P["slate"])


def empty_suite():
    """The rented room, cleared out: a bare bed, a bag of old clothes, a note left on the table."""
    return frame(f'<rect x="0" y="300" width="{W}" height="150" fill="#B8A48A"/>'
                 f'<rect x="60" y="80" width="150" height="140" fill="#C9D6EA" stroke="{P["paper"]}" '
                 f'stroke-width="10"/>'
                 f'<rect x="60" y="250" width="270" height="80" rx="10" fill="{P["white"]}"/>'
                 f'<rect x="60" y="220" width="30" height="130" rx="6" fill="{WOOD}"/>'
                 f'<path d="M380 330 q-10 -70 40 -80 q60 10 50 80 z" fill="#6F7888"/>'
                 f'<path d="M410 252 q10 -20 20 0" fill="none" stroke="#4A5263" stroke-width="6"/>'
                 f'<rect x="450" y="190" width="110" height="10" fill="{WOOD}"/>'
                 f'<rect x="460" y="200" width="10" height="100" fill="{WOOD}"/>'
                 f'<rect x="540" y="200" width="10" height="100" fill="{WOOD}"/>'
                 f'<rect x="476" y="170" width="60" height="24" fill="{P["white"]}" '
                 f'transform="rotate(-8 506 182)"/>', "#E6DCC3")


def warehouse_seven():
    """The fishing-gear shed with a 7 painted on its door, nets and floats outside, in fog."""
    floats = "".join(f'<circle cx="{x}" cy="{y}" r="16" fill="{c}"/>' for x, y, c in
                     [(470, 360, P["crimson"]), (500, 380, P["amber"]), (530, 356, P["crimson"]),
                      (80, 370, P["amber"])])
    net = "".join(f'<path d="M{x} 300 l60 90 M{x + 60} 300 l-60 90" stroke="#7A8A52" stroke-width="4"/>'
                  for x in range(40, 160, 30))
    return frame(f'<polygon points="120,140 300,60 480,140" fill="#4A5263"/>'
                 f'<rect x="120" y="140" width="360" height="260" fill="#6F7888"/>'
                 f'<rect x="200" y="180" width="200" height="220" fill="#3A4A6B"/>'
                 + clock_digits("7", 262, 210, 76, P["crimson"]) + net + floats +
                 f'<ellipse cx="300" cy="120" rx="340" ry="40" fill="#FFFFFF" fill-opacity="0.2"/>'
                 f'<rect x="0" y="400" width="{W}" height="50" fill="{P["night"]}" fill-opacity="0.6"/>',
                 "#8C9BB5")


CHAPTER_2 = {
    1: (metronome_on_floor, piano_lid_closed),
    2: (choir_photo, family_photo),
    3: (key_on_floor, tuner_card),
    4: (one_earring, passbook_and_seal),
    5: (couple_photo, tuning_toolbox),
    6: (pawnshop_front, fire_escape),
    7: (pawn_ticket, lambda: tuner_card(highlight_name=True)),
    8: (empty_suite, warehouse_seven),
}
