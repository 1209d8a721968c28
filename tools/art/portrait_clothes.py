"""The clothes of the portraits, below the neck, on the portrait grid (centre line `c`); `main`
is the outfit's own colour."""
from palette import P
from portrait_parts import HEIGHT, collar_v, lapels, neck, shade, tie, torso

CHAPTER_1_CLOTHES = {
    "jacket": lambda c, main: (torso(c, main) + collar_v(c, P["paper"]) +
                           lapels(c, shade(main))),
    "suit": lambda c, main: (torso(c, main) + collar_v(c, P["white"], 440) + tie(c, P["crimson"]) +
                         lapels(c, shade(main), 445) +
                         f'<rect x="{c + 70}" y="372" width="44" height="8" rx="3" '
                         f'fill="{P["white"]}"/>'),
    "labcoat": lambda c, main: (torso(c, P["white"]) + collar_v(c, P["teal"]) +
                            lapels(c, "#DCE3EC") +
                            f'<rect x="{c + 66}" y="392" width="50" height="6" rx="3" '
                            f'fill="{P["mist"]}"/>'
                            f'<rect x="{c + 78}" y="370" width="8" height="30" rx="3" '
                            f'fill="{P["crimson"]}"/>'),
    "uniform": lambda c, main: (torso(c, main) + collar_v(c, "#C9D6EA", 380) +
                            f'<rect x="{c - 150}" y="346" width="70" height="16" rx="6" '
                            f'fill="{P["amber"]}"/>'
                            f'<rect x="{c + 80}" y="346" width="70" height="16" rx="6" '
                            f'fill="{P["amber"]}"/>'
                            f'<polygon points="{c + 80},392 {c + 86},406 {c + 101},406 {c + 89},415 '
                            f'{c + 93},430 {c + 80},421 {c + 67},430 {c + 71},415 {c + 59},406 '
                            f'{c + 74},406" fill="{P["amber"]}"/>'),
    "store": lambda c, main: (torso(c, P["white"]) + collar_v(c, P["teal_dark"], 372) +
                          f'<path d="M{c - 120} {HEIGHT} L{c - 96} 360 L{c - 40} 340 L{c} 400 '
                          f'L{c + 40} 340 L{c + 96} 360 L{c + 120} {HEIGHT} Z" fill="{main}"/>'
                          f'<rect x="{c - 120}" y="420" width="240" height="14" '
                          f'fill="{P["amber"]}"/>'
                          f'<circle cx="{c - 60}" cy="392" r="14" fill="{P["amber"]}"/>'),
    "hoodie": lambda c, main: (torso(c, main) +
                           f'<path d="M{c - 90} 330 Q{c} 380 {c + 90} 330 Q{c} 356 {c - 90} 330 Z" '
                           f'fill="{shade(main)}"/>'
                           f'<path d="M{c - 24} 350 v60 M{c + 24} 350 v60" stroke="{P["paper"]}" '
                           f'stroke-width="6" stroke-linecap="round"/>'),
    "forensic": lambda c, main: (torso(c, main) + collar_v(c, P["navy"], 380) +
                             f'<rect x="{c - 160}" y="412" width="320" height="18" '
                             f'fill="{P["amber"]}"/>'
                             f'<rect x="{c - 160}" y="440" width="320" height="8" '
                             f'fill="{P["amber"]}" fill-opacity="0.7"/>'),
}


def dress(c, main):
    """A plain dress with a round neckline and a thin necklace."""
    return (torso(c, main, 155) +
            f'<path d="M{c - 58} 330 Q{c} 396 {c + 58} 330 Z" fill="{shade(main, 0.85)}"/>'
            f'<path d="M{c - 40} 334 Q{c} 374 {c + 40} 334" fill="none" stroke="{P["paper"]}" '
            f'stroke-width="4"/>')


def blouse(c, main):
    """A blouse with a round white collar and a row of buttons."""
    buttons = "".join(f'<circle cx="{c}" cy="{y}" r="5" fill="{P["paper"]}"/>' for y in (392, 426, 460))
    return (torso(c, main, 155) +
            f'<path d="M{c - 64} 330 Q{c - 50} 376 {c} 356 Q{c + 50} 376 {c + 64} 330 Z" '
            f'fill="{P["white"]}"/>{buttons}')


def vest(c, main):
    """A shirt under a buttoned waistcoat."""
    buttons = "".join(f'<circle cx="{c}" cy="{y}" r="5" fill="{shade(main, 0.6)}"/>' for y in (440, 462))
    return (torso(c, P["paper"]) + collar_v(c, P["white"], 380) +
            f'<path d="M{c - 132} {HEIGHT} L{c - 120} 352 L{c - 50} 334 L{c} 430 L{c + 50} 334 '
            f'L{c + 120} 352 L{c + 132} {HEIGHT} Z" fill="{main}"/>{buttons}'
            f'<polygon points="{c - 46},332 {c - 8},346 {c - 24},364" fill="{P["white"]}"/>'
            f'<polygon points="{c + 46},332 {c + 8},346 {c + 24},364" fill="{P["white"]}"/>')


def fishing_vest(c, main):
    """A work shirt under a vest with many pockets, as the harbour's gear sellers wear."""
    pockets = "".join(f'<rect x="{c + side * 86 - 30}" y="{y}" width="60" height="40" rx="6" '
                      f'fill="{shade(main)}"/>' for side in (-1, 1) for y in (380, 432))
    return (torso(c, P["slate"]) + collar_v(c, P["mist"], 380) +
            f'<path d="M{c - 140} {HEIGHT} L{c - 128} 350 L{c - 40} 334 L{c - 24} {HEIGHT} Z" '
            f'fill="{main}"/>'
            f'<path d="M{c + 140} {HEIGHT} L{c + 128} 350 L{c + 40} 334 L{c + 24} {HEIGHT} Z" '
            f'fill="{main}"/>{pockets}')


def apron(c, main):
    """A shirt in the outfit's colour under a work apron with a pocket."""
    return (torso(c, main, 155) + collar_v(c, P["white"], 376) +
            f'<path d="M{c - 60} 344 L{c - 30} 384 M{c + 60} 344 L{c + 30} 384" '
            f'stroke="{P["paper_dark"]}" stroke-width="10"/>'
            f'<path d="M{c - 74} 384 L{c + 74} 384 L{c + 90} {HEIGHT} L{c - 90} {HEIGHT} Z" '
            f'fill="{P["paper_dark"]}"/>'
            f'<rect x="{c - 40}" y="420" width="80" height="40" rx="8" fill="{P["amber"]}"/>')


def tunic(c, main):
    """A tunic with a standing collar and knotted buttons across the chest."""
    knots = "".join(f'<rect x="{c - 18}" y="{y}" width="36" height="7" rx="3" fill="{P["paper"]}"/>'
                    f'<circle cx="{c}" cy="{y + 3}" r="6" fill="{P["paper"]}"/>' for y in (372, 404, 436))
    return (torso(c, main) +
            f'<path d="M{c - 44} 318 L{c + 44} 318 L{c + 48} 344 Q{c} 356 {c - 48} 344 Z" '
            f'fill="{shade(main)}"/>'
            f'<path d="M{c} 350 V{HEIGHT}" stroke="{shade(main)}" stroke-width="6"/>{knots}')


def school(c, main):
    """A school shirt with a tie in the school's colour and the embroidered name bar."""
    return (torso(c, P["white"], 155) +
            f'<polygon points="{c - 48},326 {c - 4},344 {c - 30},372" fill="#E3E8F0"/>'
            f'<polygon points="{c + 48},326 {c + 4},344 {c + 30},372" fill="#E3E8F0"/>'
            + tie(c, main) +
            f'<rect x="{c + 56}" y="392" width="62" height="10" rx="4" fill="{main}"/>'
            f'<rect x="{c + 56}" y="408" width="40" height="8" rx="4" fill="{main}"/>')


def blazer(c, main):
    """A tailored jacket over a white top, no tie."""
    return (torso(c, main, 155) + collar_v(c, P["white"], 430) + lapels(c, shade(main), 440) +
            f'<circle cx="{c + 24}" cy="452" r="6" fill="{shade(main, 0.6)}"/>')


def polo(c, main):
    """A short-sleeved collar shirt with a placket."""
    return (torso(c, main) +
            f'<polygon points="{c - 50},326 {c - 2},342 {c - 34},366" fill="{shade(main, 0.88)}"/>'
            f'<polygon points="{c + 50},326 {c + 2},342 {c + 34},366" fill="{shade(main, 0.88)}"/>'
            f'<rect x="{c - 9}" y="342" width="18" height="60" fill="{shade(main, 0.88)}"/>'
            f'<circle cx="{c}" cy="360" r="4" fill="{P["paper"]}"/>'
            f'<circle cx="{c}" cy="384" r="4" fill="{P["paper"]}"/>')


def work_shirt(c, main):
    """A collared work shirt with a breast pocket and a pen in it."""
    return (polo(c, main) +
            f'<rect x="{c + 52}" y="392" width="58" height="50" rx="6" fill="{shade(main, 0.88)}"/>'
            f'<rect x="{c + 64}" y="380" width="8" height="30" rx="3" fill="{P["navy"]}"/>')


def dragon_team(c, main):
    """The dragon dance team's hooded top: the hood lies behind the neck, gold scales on the chest
    and a gold zip."""
    scales = "".join(f'<path d="M{x - 16} {y} a16 14 0 0 0 32 0" fill="none" stroke="{P["amber"]}" '
                     f'stroke-width="5"/>'
                     for row, y in enumerate((392, 420, 448)) for x in
                     range(c - 128 + (row % 2) * 16, c + 129, 32) if abs(x - c) > 22)
    return (torso(c, main) +
            f'<path d="M{c - 96} 340 Q{c - 90} 304 {c} 306 Q{c + 90} 304 {c + 96} 340 '
            f'Q{c} 374 {c - 96} 340 Z" fill="{shade(main)}"/>{scales}'
            f'<path d="M{c} 352 V{HEIGHT}" stroke="{P["amber"]}" stroke-width="8"/>'
            f'<path d="M{c - 22} 352 l-6 50 M{c + 22} 352 l6 50" stroke="{P["amber"]}" '
            f'stroke-width="5" stroke-linecap="round"/>')


def cardigan(c, main):
    """A knitted cardigan over a light top."""
    buttons = "".join(f'<circle cx="{c + 20}" cy="{y}" r="6" fill="{shade(main, 0.6)}"/>'
                      for y in (400, 436, 470))
    return (torso(c, main, 155) + collar_v(c, P["paper"], 396) +
            f'<path d="M{c + 8} 396 V{HEIGHT}" stroke="{shade(main)}" stroke-width="6"/>{buttons}')


CLOTHES = dict(CHAPTER_1_CLOTHES, dress=dress, blouse=blouse, vest=vest, fishing_vest=fishing_vest,
               apron=apron, tunic=tunic, school=school, blazer=blazer, polo=polo,
               work_shirt=work_shirt, dragon_team=dragon_team, cardigan=cardigan)


def outfit(c, kind, main, skin):
    return neck(c, skin) + CLOTHES[kind](c, main)
