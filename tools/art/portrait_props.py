"""Things people hold or wear over their clothes in the portraits, drawn on the portrait grid
(centre line `c`)."""
from palette import P, SKIN
from portrait_parts import HEIGHT, neck


def thermos(c):
    """Lao Ge's steel flask, held at the chest."""
    x = c + 100
    return (f'<rect x="{x}" y="360" width="56" height="120" rx="14" fill="#B8C0CC"/>'
            f'<rect x="{x + 4}" y="346" width="48" height="22" rx="6" fill="{P["slate"]}"/>'
            f'<rect x="{x + 10}" y="372" width="10" height="96" rx="5" fill="#FFFFFF" '
            f'fill-opacity="0.5"/>'
            f'<path d="M{x - 20} 480 Q{x - 26} 420 {x + 4} 410 L{x + 10} 440 Q{x} 450 {x + 2} 480 Z" '
            f'fill="{SKIN["warm"]}"/>')


def milk_tea(c):
    """Xiao Kui's cup of hot milk tea, held in both hands."""
    return (f'<path d="M{c - 40} 390 L{c + 40} 390 L{c + 32} 476 L{c - 32} 476 Z" '
            f'fill="{P["paper"]}"/>'
            f'<rect x="{c - 44}" y="382" width="88" height="14" rx="5" fill="{P["amber_dark"]}"/>'
            f'<path d="M{c - 12} 368 q-8 -14 0 -26 M{c + 10} 370 q-8 -14 0 -26" fill="none" '
            f'stroke="#FFFFFF" stroke-opacity="0.7" stroke-width="5" stroke-linecap="round"/>'
            f'<ellipse cx="{c - 54}" cy="440" rx="26" ry="34" fill="{SKIN["light"]}"/>'
            f'<ellipse cx="{c + 54}" cy="440" rx="26" ry="34" fill="{SKIN["light"]}"/>')


def headset(c):
    return (f'<path d="M{c - 74} 330 Q{c} 392 {c + 74} 330" fill="none" stroke="{P["night"]}" '
            f'stroke-width="14"/>'
            f'<ellipse cx="{c - 76}" cy="338" rx="22" ry="28" fill="{P["crimson"]}"/>'
            f'<ellipse cx="{c + 76}" cy="338" rx="22" ry="28" fill="{P["crimson"]}"/>')


def blanket(c, width):
    """The rescue blanket wrapped round Huang A-biao's shoulders, clutched shut in front: the
    wide portrait."""
    half = width // 2 - 10
    outline = (f'M{c - half} {HEIGHT} Q{c - half + 10} 330 {c - 90} 300 L{c + 90} 300 '
               f'Q{c + half - 10} 330 {c + half} {HEIGHT} Z')
    stripes = "".join(f'<path d="M{c - half + 6} {y} Q{c} {y - 70} {c + half - 6} {y}" fill="none" '
                      f'stroke="{colour}" stroke-width="{w}"/>'
                      for y, colour, w in [(400, P["crimson"], 16), (424, P["paper"], 6),
                                           (446, P["crimson"], 16)])
    hand = SKIN["tan"]
    return (f'<path d="{outline}" fill="{P["amber"]}"/>{stripes}'
            f'<path d="M{c - 6} 310 L{c + 14} {HEIGHT}" stroke="{P["amber_dark"]}" stroke-width="8"/>'
            f'<path d="M{c - 80} 300 Q{c} 340 {c + 80} 300 Q{c} 322 {c - 80} 300 Z" '
            f'fill="{P["amber_dark"]}"/>'
            f'<ellipse cx="{c - 24}" cy="352" rx="28" ry="22" fill="{hand}"/>'
            f'<ellipse cx="{c + 30}" cy="376" rx="28" ry="22" fill="{hand}"/>')


def hand(x, y, skin=SKIN["warm"], rx=26, ry=22):
    return f'<ellipse cx="{x}" cy="{y}" rx="{rx}" ry="{ry}" fill="{skin}"/>'


def mole(c):
    """The swindler's one mark, under the left corner of the mouth: it stays with every name."""
    return f'<circle cx="{c + 32}" cy="268" r="5" fill="{P["ink"]}" fill-opacity="0.8"/>'


def jade_earrings(c, sides=(-1, 1)):
    """The bamboo-leaf jade earrings: a gold hook and a green leaf under each ear."""
    return "".join(f'<path d="M{c + s * 90} 224 v10" stroke="{P["amber"]}" stroke-width="4"/>'
                   f'<ellipse cx="{c + s * 90}" cy="250" rx="9" ry="18" fill="#3FA36B" '
                   f'transform="rotate({s * 14} {c + s * 90} 250)"/>'
                   f'<path d="M{c + s * 90} 236 v28" stroke="#2C7A4E" stroke-width="2"/>'
                   for s in sides)


def loupe(c):
    """The pawnbroker's jeweller's loupe, screwed into the right eye, its band round the head."""
    x = c + 34
    return (f'<path d="M{c - 92} 170 Q{c} 150 {c + 92} 170" fill="none" stroke="{P["night"]}" '
            f'stroke-width="6"/>'
            f'<rect x="{x - 24}" y="178" width="48" height="44" rx="10" fill="{P["night"]}"/>'
            f'<circle cx="{x}" cy="200" r="16" fill="#BFE4F2"/>'
            f'<circle cx="{x - 5}" cy="195" r="5" fill="#FFFFFF"/>')


def phone_call(c):
    """A phone held to the right ear: the call from far away."""
    x = c + 96
    return (f'<rect x="{x - 6}" y="178" width="30" height="64" rx="8" fill="{P["night"]}" '
            f'transform="rotate(12 {x} 210)"/>'
            + hand(x + 6, 250, SKIN["light"], 24, 30) +
            f'<path d="M{x - 4} 276 L{x - 20} 340" stroke="{SKIN["light"]}" stroke-width="34" '
            f'stroke-linecap="round"/>')


def umbrella(c):
    """The umbrella Uncle Lai came to give back, held out to the side: the wide portrait."""
    x = c + 150
    return (f'<path d="M{x} 470 L{x + 100} 150" stroke="{P["ink"]}" stroke-width="8"/>'
            f'<polygon points="{x + 100},150 {x + 70},330 {x + 126},340" fill="#3F7CC9"/>'
            f'<path d="M{x + 100} 150 L{x + 98} 336" stroke="#2A568F" stroke-width="4"/>'
            f'<path d="M{x} 470 q-20 12 -34 -4" fill="none" stroke="{P["ink"]}" stroke-width="8" '
            f'stroke-linecap="round"/>' + hand(x + 10, 420, SKIN["warm"], 28, 24))


def ear_hand(c):
    """A hand cupped behind the left ear: hard of hearing."""
    return (f'<path d="M{c - 112} 190 Q{c - 130} 216 {c - 108} 246 L{c - 92} 236 Q{c - 108} 214 '
            f'{c - 96} 196 Z" fill="{SKIN["warm"]}"/>'
            f'<path d="M{c - 116} 244 L{c - 150} 330" stroke="{SKIN["warm"]}" stroke-width="30" '
            f'stroke-linecap="round"/>')


def scarf(c):
    """A knitted scarf, knotted at the throat with one end hanging."""
    return (f'<path d="M{c - 70} 320 Q{c} 356 {c + 70} 320 L{c + 74} 344 Q{c} 382 {c - 74} 344 Z" '
            f'fill="{P["crimson"]}"/>'
            f'<path d="M{c + 10} 348 L{c + 40} 452 L{c + 70} 446 L{c + 46} 344 Z" fill="{P["crimson_dark"]}"/>'
            f'<path d="M{c + 40} 440 l30 -6" stroke="{P["paper"]}" stroke-width="4"/>')


def tea_tray(c):
    """A tray with two cups of hot tea, held out in both hands."""
    cups = "".join(f'<path d="M{x - 18} 398 h36 l-5 30 h-26 z" fill="{P["paper"]}"/>'
                   f'<path d="M{x - 4} 388 q-6 -12 0 -22" fill="none" stroke="#FFFFFF" '
                   f'stroke-opacity="0.7" stroke-width="4" stroke-linecap="round"/>' for x in (c - 40, c + 40))
    return (f'<rect x="{c - 110}" y="426" width="220" height="16" rx="8" fill="#8A6244"/>{cups}'
            + hand(c - 118, 440) + hand(c + 118, 440))


def glove(c):
    """A right hand in a black glove, held close to the chest, a bandage showing at the wrist."""
    x = c - 70
    return (f'<path d="M{x - 40} {HEIGHT} Q{x - 30} 420 {x} 400" stroke="{P["crimson_dark"]}" '
            f'stroke-width="40" stroke-linecap="round" fill="none"/>'
            f'<rect x="{x - 14}" y="392" width="40" height="14" rx="4" fill="{P["white"]}"/>'
            f'<rect x="{x - 20}" y="350" width="52" height="48" rx="16" fill="{P["night"]}"/>'
            f'<path d="M{x - 14} 350 v-18 M{x - 2} 350 v-24 M{x + 10} 350 v-24 M{x + 22} 350 v-18" '
            f'stroke="{P["night"]}" stroke-width="11" stroke-linecap="round"/>')


def lantern_frame(c):
    """The bamboo frame of a lantern being bound, held in both hands."""
    return (f'<ellipse cx="{c}" cy="420" rx="80" ry="24" fill="none" stroke="#D9B36A" stroke-width="6"/>'
            f'<ellipse cx="{c}" cy="380" rx="62" ry="18" fill="none" stroke="#D9B36A" stroke-width="6"/>'
            f'<ellipse cx="{c}" cy="460" rx="62" ry="18" fill="none" stroke="#D9B36A" stroke-width="6"/>'
            f'<path d="M{c - 62} 380 Q{c - 96} 420 {c - 62} 460 M{c + 62} 380 Q{c + 96} 420 {c + 62} 460 '
            f'M{c} 362 V478" fill="none" stroke="#B08A46" stroke-width="5"/>'
            + hand(c - 96, 430, SKIN["light"]) + hand(c + 96, 430, SKIN["light"]))


def tanghulu(c):
    """A skewer of candied fruit held up by the seller."""
    x = c + 120
    balls = "".join(f'<circle cx="{x}" cy="{y}" r="20" fill="{P["crimson"]}"/>'
                    f'<circle cx="{x - 6}" cy="{y - 6}" r="6" fill="#FFFFFF" fill-opacity="0.6"/>'
                    for y in (230, 270, 310, 350))
    return (f'<path d="M{x} 200 V440" stroke="#D9B36A" stroke-width="6"/>{balls}'
            + hand(x, 420, SKIN["tan"], 24, 30))


def filming_phone(c):
    """A phone held up in both hands, filming: the red dot is on."""
    return (f'<rect x="{c - 60}" y="372" width="120" height="80" rx="12" fill="{P["night"]}"/>'
            f'<rect x="{c - 50}" y="380" width="100" height="64" rx="6" fill="#3F7CC9"/>'
            f'<circle cx="{c + 34}" cy="394" r="7" fill="{P["crimson"]}"/>'
            + hand(c - 66, 428, SKIN["light"]) + hand(c + 66, 428, SKIN["light"]))


def folder(c, colour=None):
    """A document folder held flat against the chest."""
    colour = colour or P["teal_dark"]
    return (f'<rect x="{c + 40}" y="366" width="110" height="130" rx="8" fill="{colour}" '
            f'transform="rotate(-8 {c + 95} 430)"/>'
            f'<rect x="{c + 52}" y="382" width="80" height="8" rx="4" fill="{P["paper"]}" '
            f'transform="rotate(-8 {c + 95} 430)"/>' + hand(c + 60, 450, SKIN["light"]))


def tablet(c):
    return folder(c, P["night"]) + f'<circle cx="{c + 100}" cy="412" r="4" fill="{P["teal"]}"/>'


def pearl_pole(c):
    """The dragon pearl on its pole, held upright beside the shoulder with a red tassel under the
    pearl: the wide portrait."""
    x = c + 210
    return (f'<path d="M{c + 130} {HEIGHT} Q{c + 150} 430 {x - 10} 420" fill="none" '
            f'stroke="{P["crimson_dark"]}" stroke-width="44" stroke-linecap="round"/>'
            f'<rect x="{x - 8}" y="150" width="16" height="330" rx="6" fill="#8A6244"/>'
            f'<path d="M{x - 14} 170 L{x - 24} 250 M{x} 170 V260 M{x + 14} 170 L{x + 24} 250" '
            f'stroke="{P["crimson"]}" stroke-width="8" stroke-linecap="round"/>'
            f'<circle cx="{x}" cy="110" r="56" fill="{P["amber"]}"/>'
            f'<circle cx="{x - 18}" cy="92" r="16" fill="#FFFFFF" fill-opacity="0.5"/>'
            f'<path d="M{x - 40} 120 Q{x} 150 {x + 40} 120" fill="none" stroke="{P["amber_dark"]}" '
            f'stroke-width="6"/>' + hand(x, 414, SKIN["warm"], 28, 24))


def gold_watch(c):
    """A hand raised as if to pat a shoulder, a gold watch on the wrist."""
    x = c - 150
    return (f'<path d="M{x + 20} {HEIGHT} L{x} 370" stroke="#2E3340" stroke-width="44" '
            f'stroke-linecap="round"/>'
            f'<rect x="{x - 24}" y="350" width="48" height="20" rx="6" fill="{P["amber"]}"/>'
            + hand(x, 326, SKIN["warm"], 30, 34) +
            f'<rect x="{x - 30}" y="288" width="14" height="34" rx="6" fill="{SKIN["warm"]}"/>')


def keys(c):
    """A ring of keys held up."""
    x = c + 110
    return (f'<circle cx="{x}" cy="350" r="16" fill="none" stroke="{P["amber"]}" stroke-width="5"/>'
            f'<path d="M{x - 8} 364 l-14 50 M{x + 6} 366 l10 50" stroke="#B8C0CC" stroke-width="10" '
            f'stroke-linecap="round"/>' + hand(x, 336, SKIN["light"], 22, 20))


def towel_neck(c):
    """A towel hung round the neck."""
    return (f'<path d="M{c - 84} 330 Q{c - 50} 380 {c - 56} {HEIGHT} L{c - 26} {HEIGHT} '
            f'Q{c - 26} 380 {c - 40} 330 Z" fill="{P["white"]}"/>'
            f'<path d="M{c + 84} 330 Q{c + 50} 380 {c + 56} {HEIGHT} L{c + 26} {HEIGHT} '
            f'Q{c + 26} 380 {c + 40} 330 Z" fill="{P["white"]}"/>'
            f'<path d="M{c - 52} 440 h24 M{c + 28} 440 h24" stroke="{P["teal"]}" stroke-width="6"/>')


def tea_cup(c):
    """A small tea cup held up in the fingertips, as a tea seller offers it."""
    x = c + 110
    return (f'<path d="M{x - 22} 356 h44 l-6 34 h-32 z" fill="{P["paper"]}"/>'
            f'<ellipse cx="{x}" cy="357" rx="22" ry="6" fill="#C98A1B"/>' + hand(x, 398, SKIN["warm"], 30, 18))


def sweat(c):
    """A drop of sweat at the temple: in a panic."""
    return (f'<path d="M{c + 70} 130 Q{c + 86} 156 {c + 80} 166 Q{c + 66} 172 {c + 62} 158 Z" '
            f'fill="#BFE4F2"/>')


def lanyard(c):
    """A staff pass on a lanyard."""
    return (f'<path d="M{c - 40} 330 L{c - 10} 420 M{c + 40} 330 L{c + 10} 420" stroke="{P["teal"]}" '
            f'stroke-width="6"/>'
            f'<rect x="{c - 26}" y="416" width="52" height="40" rx="6" fill="{P["white"]}"/>'
            f'<rect x="{c - 18}" y="426" width="16" height="20" fill="{P["mist"]}"/>')
