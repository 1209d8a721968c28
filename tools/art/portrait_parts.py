"""The pieces every portrait is built from: the body and its clothes, the head, the face,
the hair and hats. All sit on one grid: a 480-pixel-tall picture whose centre line is `c`."""
from palette import HAIR, P, SKIN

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
        "long": f'<path d="M{c - 104} 340 Q{c - 124} 92 {c} 80 Q{c + 124} 92 {c + 104} 340 '
                f'Q{c} 320 {c - 104} 340 Z" fill="{colour}"/>',
        "perm": "".join(f'<circle cx="{c + dx}" cy="{y}" r="30" fill="{colour}"/>'
                        for dx, y in [(-96, 150), (-104, 196), (-92, 236), (96, 150), (104, 196),
                                      (92, 236), (-60, 96), (60, 96), (0, 80)]),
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
        "long": f'<path d="M{c - 94} 230 Q{c - 104} {top - 12} {c - 10} {top - 14} '
                f'Q{c + 100} {top - 10} {c + 94} 230 Q{c + 76} 140 {c + 20} 132 '
                f'Q{c - 40} 150 {c - 80} 150 Q{c - 92} 180 {c - 94} 230 Z" fill="{colour}"/>',
        "perm": "".join(f'<circle cx="{c + dx}" cy="{y}" r="{r}" fill="{colour}"/>'
                        for dx, y, r in [(-70, 130, 30), (-34, 106, 32), (6, 98, 32), (44, 106, 32),
                                         (76, 130, 30), (-86, 166, 22), (88, 166, 22)]),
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
    if kind in CAPS:  # a peaked cap in its own colour, the peak to the front
        colour = CAPS[kind]
        return (f'<path d="M{c - 96} 140 Q{c - 92} 60 {c} 56 Q{c + 92} 60 {c + 96} 140 Z" '
                f'fill="{colour}"/>'
                f'<path d="M{c - 100} 136 Q{c} 118 {c + 100} 136 Q{c + 40} 170 {c - 20} 164 '
                f'Q{c - 80} 156 {c - 100} 136 Z" fill="{shade(colour)}"/>'
                f'<circle cx="{c}" cy="60" r="8" fill="{shade(colour)}"/>')
    if kind == "straw":  # the tea farmer's conical hat
        return (f'<polygon points="{c - 170},150 {c},40 {c + 170},150" fill="#D9B36A"/>'
                f'<path d="M{c - 170} 150 Q{c} 176 {c + 170} 150" fill="none" stroke="#B08A46" '
                f'stroke-width="10"/>'
                f'<path d="M{c - 110} 112 L{c} 40 L{c + 110} 112" fill="none" stroke="#B08A46" '
                f'stroke-width="4"/>')
    return ""


CAPS = {"cap_grey": "#6F7888", "cap_navy": P["navy"]}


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




def flush(c):
    return (f'<ellipse cx="{c - 50}" cy="236" rx="20" ry="12" fill="{P["crimson"]}" fill-opacity="0.35"/>'
            f'<ellipse cx="{c + 50}" cy="236" rx="20" ry="12" fill="{P["crimson"]}" fill-opacity="0.35"/>'
            f'<ellipse cx="{c}" cy="226" rx="12" ry="9" fill="{P["crimson"]}" fill-opacity="0.3"/>')

