"""Bust portraits of the cast for the dialogue's subtitle panels, on a transparent ground.
Each portrait is one head over one outfit, built from a few shared parts so the cast reads as
one set. A portrait is 400 pixels wide; the few wider ones (more than 500 pixels) are the ones
the dialogue panel shifts left to keep them on screen."""
from palette import HAIR, P, SKIN
from svgdoc import svg, write

HEIGHT = 480
HEAD_Y = 190          # centre of the head
HEAD_RX, HEAD_RY = 88, 100


def torso(c, colour, shoulder=165):
    return (f'<path d="M{c - shoulder - 10} {HEIGHT} L{c - shoulder} 400 '
            f'Q{c - shoulder + 15} 345 {c - 80} 330 L{c + 80} 330 '
            f'Q{c + shoulder - 15} 345 {c + shoulder} 400 L{c + shoulder + 10} {HEIGHT} Z" '
            f'fill="{colour}"/>')


def neck(c, skin):
    """The neck with the chin's shadow on it; the head, drawn later, covers its top."""
    return (f'<rect x="{c - 32}" y="250" width="64" height="96" rx="20" fill="{skin}"/>'
            f'<ellipse cx="{c}" cy="{HEAD_Y + HEAD_RY - 14}" rx="33" ry="24" '
            f'fill="{SKIN["shade"]}"/>')


def collar_v(c, shirt, depth=420):
    """The open neck of a shirt under a jacket or coat."""
    return f'<polygon points="{c - 46},332 {c + 46},332 {c},{depth}" fill="{shirt}"/>'


def lapels(c, colour, depth=430):
    return (f'<polygon points="{c - 48},330 {c - 90},338 {c - 8},{depth}" fill="{colour}"/>'
            f'<polygon points="{c + 48},330 {c + 90},338 {c + 8},{depth}" fill="{colour}"/>')


def tie(c, colour):
    return (f'<polygon points="{c - 10},338 {c + 10},338 {c + 6},352 {c - 6},352" fill="{colour}"/>'
            f'<polygon points="{c - 6},352 {c + 6},352 {c + 14},430 {c},446 {c - 14},430" '
            f'fill="{colour}"/>')


def outfit(c, kind, main, skin):
    """The clothes below the neck; `main` is the outfit's own colour."""
    parts = {
        "jacket": lambda: (torso(c, main) + collar_v(c, P["paper"]) +
                           lapels(c, shade(main))),
        "suit": lambda: (torso(c, main) + collar_v(c, P["white"], 440) + tie(c, P["crimson"]) +
                         lapels(c, shade(main), 445) +
                         f'<rect x="{c + 70}" y="372" width="44" height="8" rx="3" '
                         f'fill="{P["white"]}"/>'),
        "labcoat": lambda: (torso(c, P["white"]) + collar_v(c, P["teal"]) +
                            lapels(c, "#DCE3EC") +
                            f'<rect x="{c + 66}" y="392" width="50" height="6" rx="3" '
                            f'fill="{P["mist"]}"/>'
                            f'<rect x="{c + 78}" y="370" width="8" height="30" rx="3" '
                            f'fill="{P["crimson"]}"/>'),
        "uniform": lambda: (torso(c, main) + collar_v(c, "#C9D6EA", 380) +
                            f'<rect x="{c - 150}" y="346" width="70" height="16" rx="6" '
                            f'fill="{P["amber"]}"/>'
                            f'<rect x="{c + 80}" y="346" width="70" height="16" rx="6" '
                            f'fill="{P["amber"]}"/>'
                            f'<polygon points="{c + 80},392 {c + 86},406 {c + 101},406 {c + 89},415 '
                            f'{c + 93},430 {c + 80},421 {c + 67},430 {c + 71},415 {c + 59},406 '
                            f'{c + 74},406" fill="{P["amber"]}"/>'),
        "store": lambda: (torso(c, P["white"]) + collar_v(c, P["teal_dark"], 372) +
                          f'<path d="M{c - 120} {HEIGHT} L{c - 96} 360 L{c - 40} 340 L{c} 400 '
                          f'L{c + 40} 340 L{c + 96} 360 L{c + 120} {HEIGHT} Z" fill="{main}"/>'
                          f'<rect x="{c - 120}" y="420" width="240" height="14" '
                          f'fill="{P["amber"]}"/>'
                          f'<circle cx="{c - 60}" cy="392" r="14" fill="{P["amber"]}"/>'),
        "hoodie": lambda: (torso(c, main) +
                           f'<path d="M{c - 90} 330 Q{c} 380 {c + 90} 330 Q{c} 356 {c - 90} 330 Z" '
                           f'fill="{shade(main)}"/>'
                           f'<path d="M{c - 24} 350 v60 M{c + 24} 350 v60" stroke="{P["paper"]}" '
                           f'stroke-width="6" stroke-linecap="round"/>'),
        "forensic": lambda: (torso(c, main) + collar_v(c, P["navy"], 380) +
                             f'<rect x="{c - 160}" y="412" width="320" height="18" '
                             f'fill="{P["amber"]}"/>'
                             f'<rect x="{c - 160}" y="440" width="320" height="8" '
                             f'fill="{P["amber"]}" fill-opacity="0.7"/>'),
    }
    return neck(c, skin) + parts[kind]()


def shade(colour, by=0.78):
    """A darker tone of a #RRGGBB colour, for folds and lapels."""
    r, g, b = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
    return f"#{int(r * by):02X}{int(g * by):02X}{int(b * by):02X}"


def hair_back(c, style, colour):
    """Hair that sits behind the head."""
    shapes = {
        "bob": f'<path d="M{c - 104} 268 Q{c - 118} 96 {c} 80 Q{c + 118} 96 {c + 104} 268 Z" '
               f'fill="{colour}"/>',
        "bun": f'<circle cx="{c + 10}" cy="72" r="44" fill="{colour}"/>'
               f'<ellipse cx="{c}" cy="170" rx="98" ry="96" fill="{colour}"/>',
        "ponytail": f'<path d="M{c + 70} 120 Q{c + 150} 150 {c + 128} 290 Q{c + 112} 230 {c + 70} 190 Z" '
                    f'fill="{colour}"/><circle cx="{c + 86}" cy="126" r="16" fill="{P["crimson"]}"/>',
    }
    return shapes.get(style, "")


def hair_front(c, style, colour):
    """Hair over the top of the head: the shape of each person's silhouette."""
    top = HEAD_Y - HEAD_RY
    shapes = {
        "tousled": f'<path d="M{c - 94} 206 Q{c - 104} {top - 14} {c} {top - 16} '
                   f'Q{c + 104} {top - 14} {c + 94} 206 L{c + 84} 150 Q{c + 50} 132 {c + 20} 146 '
                   f'Q{c - 10} 124 {c - 40} 146 Q{c - 70} 138 {c - 84} 170 Z" fill="{colour}"/>',
        "receding": f'<path d="M{c - 92} 214 Q{c - 100} 120 {c - 62} 112 L{c - 70} 180 Z" fill="{colour}"/>'
                    f'<path d="M{c + 92} 214 Q{c + 100} 120 {c + 62} 112 L{c + 70} 180 Z" fill="{colour}"/>'
                    f'<path d="M{c - 66} 112 Q{c} {top - 8} {c + 66} 112 Q{c} 100 {c - 66} 112 Z" '
                    f'fill="{colour}"/>',
        "bob": f'<path d="M{c - 92} 200 Q{c - 100} {top - 12} {c + 10} {top - 14} '
               f'Q{c + 100} {top - 6} {c + 92} 200 Q{c + 60} 120 {c - 30} 130 Q{c - 70} 140 {c - 92} 200 Z" '
               f'fill="{colour}"/>',
        "spiky": f'<polygon points="{c - 92},200 {c - 112},110 {c - 70},122 {c - 70},60 {c - 30},100 '
                 f'{c - 10},44 {c + 20},96 {c + 60},50 {c + 66},108 {c + 110},92 {c + 92},200 '
                 f'{c + 80},150 {c - 80},150" fill="{colour}"/>',
        "bun": f'<path d="M{c - 90} 190 Q{c - 96} {top - 8} {c} {top - 10} Q{c + 96} {top - 8} {c + 90} 190 '
               f'Q{c + 40} 120 {c - 20} 136 Q{c - 60} 146 {c - 90} 190 Z" fill="{colour}"/>',
        "slick": f'<path d="M{c - 92} 196 Q{c - 98} {top - 12} {c} {top - 14} Q{c + 98} {top - 12} {c + 92} 196 '
                 f'Q{c + 80} 126 {c} 124 Q{c - 80} 126 {c - 92} 196 Z" fill="{colour}"/>'
                 f'<path d="M{c - 50} 102 Q{c} 86 {c + 50} 102" fill="none" stroke="#FFFFFF" '
                 f'stroke-opacity="0.3" stroke-width="8" stroke-linecap="round"/>',
        "ponytail": f'<path d="M{c - 92} 196 Q{c - 98} {top - 12} {c} {top - 14} Q{c + 98} {top - 12} {c + 92} 196 '
                    f'Q{c + 70} 130 {c + 10} 128 L{c - 10} 150 L{c - 30} 130 Q{c - 80} 134 {c - 92} 196 Z" '
                    f'fill="{colour}"/>',
        "bald": f'<path d="M{c - 92} 216 Q{c - 96} 160 {c - 80} 146 L{c - 76} 200 Z" fill="{colour}"/>'
                f'<path d="M{c + 92} 216 Q{c + 96} 160 {c + 80} 146 L{c + 76} 200 Z" fill="{colour}"/>'
                f'<path d="M{c - 40} 108 Q{c - 10} 96 {c + 20} 104" fill="none" stroke="#FFFFFF" '
                f'stroke-opacity="0.35" stroke-width="10" stroke-linecap="round"/>',
        "messy": f'<polygon points="{c - 94},206 {c - 104},130 {c - 120},120 {c - 86},96 {c - 90},70 '
                 f'{c - 50},78 {c - 30},50 {c},72 {c + 40},46 {c + 50},80 {c + 96},74 {c + 90},106 '
                 f'{c + 116},128 {c + 94},206 {c + 76},148 {c + 30},160 {c},136 {c - 40},156 {c - 78},146" '
                 f'fill="{colour}"/>',
        "short": f'<path d="M{c - 92} 196 Q{c - 98} {top - 10} {c} {top - 12} Q{c + 98} {top - 10} {c + 92} 196 '
                 f'L{c + 84} 146 Q{c} 118 {c - 84} 146 Z" fill="{colour}"/>',
    }
    return shapes[style]


def hat(c, kind):
    if kind == "police":
        return (f'<path d="M{c - 104} 128 Q{c - 90} 56 {c} 50 Q{c + 90} 56 {c + 104} 128 Z" '
                f'fill="{P["navy"]}"/>'
                f'<rect x="{c - 104}" y="118" width="208" height="22" rx="6" fill="{P["night"]}"/>'
                f'<path d="M{c - 96} 140 Q{c} 170 {c + 96} 140 Z" fill="{P["night"]}"/>'
                f'<circle cx="{c}" cy="92" r="16" fill="{P["amber"]}"/>')
    if kind == "store":
        return (f'<path d="M{c - 94} 138 Q{c - 90} 66 {c} 62 Q{c + 90} 66 {c + 94} 138 Z" '
                f'fill="{P["teal"]}"/>'
                f'<path d="M{c - 20} 138 Q{c + 80} 122 {c + 150} 146 L{c + 94} 150 Z" '
                f'fill="{P["teal_dark"]}"/>'
                f'<rect x="{c - 94}" y="124" width="188" height="16" fill="{P["amber"]}"/>')
    if kind == "towel":
        return (f'<path d="M{c - 96} 142 Q{c} 112 {c + 96} 142 L{c + 96} 164 Q{c} 134 {c - 96} 164 Z" '
                f'fill="{P["white"]}"/>'
                f'<path d="M{c + 88} 140 l30 -16 l-6 30 Z" fill="{P["white"]}"/>')
    return ""


BROWS = {  # (inner y, outer y) offsets: raised inner ends read as worry, lowered as sternness
    "calm": (-2, 0), "worried": (-10, 4), "stern": (6, -6), "happy": (-4, -2), "sleepy": (0, 4),
}
MOUTHS = {
    "smile": "M{l} 248 Q{c} 268 {r} 248",
    "flat": "M{l} 252 L{r} 252",
    "frown": "M{l} 258 Q{c} 244 {r} 258",
    "worried": "M{l} 256 Q{c} 248 {r} 256",
}


def face(c, skin, hair, mood, mouth, eyes="open", lines=False):
    d = [f'<ellipse cx="{c - HEAD_RX}" cy="{HEAD_Y + 12}" rx="15" ry="24" fill="{skin}"/>',
         f'<ellipse cx="{c + HEAD_RX}" cy="{HEAD_Y + 12}" rx="15" ry="24" fill="{skin}"/>',
         f'<ellipse cx="{c}" cy="{HEAD_Y}" rx="{HEAD_RX}" ry="{HEAD_RY}" fill="{skin}"/>']
    inner, outer = BROWS[mood]
    for side in (-1, 1):
        ex = c + side * 34
        if eyes == "open":
            d.append(f'<ellipse cx="{ex}" cy="200" rx="9" ry="12" fill="{P["ink"]}"/>'
                     f'<circle cx="{ex + 3}" cy="196" r="3" fill="#FFFFFF"/>')
        elif eyes == "closed":
            d.append(f'<path d="M{ex - 12} 200 Q{ex} 208 {ex + 12} 200" fill="none" '
                     f'stroke="{P["ink"]}" stroke-width="5" stroke-linecap="round"/>')
        else:  # half-closed: a lid over the eye
            d.append(f'<ellipse cx="{ex}" cy="202" rx="9" ry="9" fill="{P["ink"]}"/>'
                     f'<rect x="{ex - 12}" y="188" width="24" height="12" fill="{skin}"/>'
                     f'<path d="M{ex - 12} 200 h24" stroke="{P["ink"]}" stroke-width="4"/>')
        d.append(f'<path d="M{ex - side * 16} {172 + inner} L{ex + side * 18} {172 + outer}" '
                 f'stroke="{hair}" stroke-width="8" stroke-linecap="round"/>')
    d.append(f'<path d="M{c - 3} 212 q8 16 -4 22" fill="none" stroke="{SKIN["shade"]}" '
             f'stroke-width="5" stroke-linecap="round"/>')
    if mouth == "grin":
        d.append(f'<path d="M{c - 30} 244 Q{c} 290 {c + 30} 244 Z" fill="{P["crimson_dark"]}"/>'
                 f'<path d="M{c - 26} 246 Q{c} 256 {c + 26} 246 Z" fill="#FFFFFF"/>')
    elif mouth == "open":
        d.append(f'<ellipse cx="{c}" cy="256" rx="14" ry="12" fill="{P["crimson_dark"]}"/>')
    else:
        d.append(f'<path d="{MOUTHS[mouth].format(l=c - 22, c=c, r=c + 22)}" fill="none" '
                 f'stroke="{P["ink"]}" stroke-width="5" stroke-linecap="round"/>')
    if lines:  # the years: lines under the eyes and beside the mouth
        d.append(f'<path d="M{c - 48} 222 q12 6 24 0 M{c + 24} 222 q12 6 24 0 '
                 f'M{c - 38} 240 q-6 12 0 22 M{c + 38} 240 q6 12 0 22" fill="none" '
                 f'stroke="{SKIN["shade"]}" stroke-width="4" stroke-linecap="round"/>')
    return "".join(d)


def glasses(c, colour=None):
    colour = colour or P["ink"]
    return (f'<circle cx="{c - 34}" cy="200" r="22" fill="#FFFFFF" fill-opacity="0.15" '
            f'stroke="{colour}" stroke-width="5"/>'
            f'<circle cx="{c + 34}" cy="200" r="22" fill="#FFFFFF" fill-opacity="0.15" '
            f'stroke="{colour}" stroke-width="5"/>'
            f'<path d="M{c - 12} 198 h24 M{c - 56} 196 h-30 M{c + 56} 196 h30" '
            f'stroke="{colour}" stroke-width="5"/>')


def stubble(c):
    dots = "".join(f'<circle cx="{c + x}" cy="{y}" r="2.5"/>'
                   for x, y in [(-40, 262), (-28, 272), (-14, 278), (0, 280), (14, 278),
                                (28, 272), (40, 262), (-20, 286), (20, 286), (0, 290)])
    return f'<g fill="{P["slate"]}" fill-opacity="0.55">{dots}</g>'


def moustache(c, colour):
    return (f'<path d="M{c - 30} 240 Q{c - 14} 228 {c} 236 Q{c + 14} 228 {c + 30} 240 '
            f'Q{c} 246 {c - 30} 240 Z" fill="{colour}"/>')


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


def flush(c):
    return (f'<ellipse cx="{c - 50}" cy="236" rx="20" ry="12" fill="{P["crimson"]}" fill-opacity="0.35"/>'
            f'<ellipse cx="{c + 50}" cy="236" rx="20" ry="12" fill="{P["crimson"]}" fill-opacity="0.35"/>'
            f'<ellipse cx="{c}" cy="226" rx="12" ry="9" fill="{P["crimson"]}" fill-opacity="0.3"/>')


# Who is drawn how. Ids are the picture names (Portraits/<id>); conversations point an actor's
# portrait at them.
CAST = {
    # recurring cast
    # 菜鳥調查員（玩家）
    "rookie": dict(skin=SKIN["light"], hair=HAIR["black"], style="tousled", mood="worried",
                   mouth="smile", outfit="jacket", colour=P["navy"]),
    # 老葛 葛岳
    "laoge": dict(skin=SKIN["warm"], hair=HAIR["grey"], style="receding", mood="calm",
                  mouth="flat", outfit="jacket", colour="#7D8593", eyes="half", lines=True,
                  extras=("stubble", "thermos")),
    # 范明珠組長
    "manager": dict(skin=SKIN["light"], hair=HAIR["black"], style="bob", mood="stern",
                    mouth="flat", outfit="suit", colour=P["night"], lines=True,
                    extras=("glasses",)),
    # 高子翔
    "gao": dict(skin=SKIN["tan"], hair=HAIR["brown"], style="spiky", mood="happy", mouth="grin",
                outfit="jacket", colour=P["crimson"]),
    # 蘇可晴法醫
    "su": dict(skin=SKIN["light"], hair=HAIR["brown"], style="bun", mood="happy", mouth="smile",
               outfit="labcoat", colour=P["white"]),
    # 阿哲 陳哲宇
    "azhe": dict(skin=SKIN["warm"], hair=HAIR["black"], style="short", mood="happy",
                 mouth="smile", outfit="forensic", colour=P["slate"], extras=("glasses",)),
    # 孫警員
    "sun": dict(skin=SKIN["tan"], hair=HAIR["grey"], style="short", mood="stern", mouth="flat",
                outfit="uniform", colour=P["navy"], hat="police", lines=True,
                extras=("moustache",)),
    # chapter 1
    # 羅志遠店長
    "luo": dict(skin=SKIN["warm"], hair=HAIR["black"], style="short", mood="calm", mouth="smile",
                outfit="store", colour=P["teal"], lines=True, extras=("glasses",)),
    # 鄭國榮
    "zheng": dict(skin=SKIN["warm"], hair=HAIR["black"], style="slick", mood="happy",
                  mouth="grin", outfit="suit", colour="#5B6475", lines=True),
    # 邱小葵
    "xiaokui": dict(skin=SKIN["light"], hair=HAIR["brown"], style="ponytail", mood="worried",
                    mouth="worried", outfit="store", colour=P["teal"], extras=("milk_tea",)),
    # 黃阿彪（620 寬）
    "abiao": dict(skin=SKIN["tan"], hair=HAIR["grey"], style="bald", mood="stern", mouth="open",
                  outfit=None, colour=None, hat="towel", lines=True, width=620,
                  extras=("flush", "blanket")),
    # 杜家豪
    "jiahao": dict(skin=SKIN["light"], hair=HAIR["black"], style="messy", mood="sleepy",
                   mouth="flat", outfit="hoodie", colour="#6B5B95", eyes="half",
                   extras=("headset",)),
    # 阿杰
    "ajie": dict(skin=SKIN["warm"], hair=HAIR["black"], style="short", mood="sleepy",
                 mouth="worried", outfit="store", colour=P["teal"], eyes="half", hat="store"),
}

EXTRAS_BEHIND = {"blanket"}   # drawn before the head
EXTRAS = {"stubble": stubble, "thermos": thermos, "glasses": glasses,
          "moustache": lambda c: moustache(c, HAIR["grey"]), "milk_tea": milk_tea,
          "headset": headset, "flush": flush}


def portrait(who):
    width = who.get("width", 400)
    c = width // 2
    extras = who.get("extras", ())
    parts = [hair_back(c, who["style"], who["hair"])]
    if "blanket" in extras:
        parts.append(neck(c, who["skin"]) + blanket(c, width))
    else:
        parts.append(outfit(c, who["outfit"], who["colour"], who["skin"]))
    parts.append(face(c, who["skin"], who["hair"], who["mood"], who["mouth"],
                      who.get("eyes", "open"), who.get("lines", False)))
    parts.append(hair_front(c, who["style"], who["hair"]))
    parts.append(hat(c, who.get("hat")))
    parts += [EXTRAS[e](c) for e in extras if e not in EXTRAS_BEHIND]
    return svg(width, HEIGHT, "".join(parts))


def portraits():
    for name, who in CAST.items():
        write(f"Portraits/{name}", portrait(who))
