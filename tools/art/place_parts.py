"""Pieces the place backgrounds are built from: a room's wall and floor, windows, doors,
shelves, desks, lamps and people-free props, all flat shapes from the palette, so every place
reads as one set with the stage backgrounds and the UI kit. Like them, a place keeps its
detail above y 1800 and goes quiet and dark below, under the dialogue."""
from background_parts import H, W
from palette import P

FLOOR_Y = 1500   # where a room's wall meets its floor
QUIET_Y = 1800   # below this the dialogue covers the picture


def rect(x, y, w, h, fill, extra=""):
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="{fill}" {extra}/>'


def room(wall, floor, floor_edge, skirting=P["slate"]):
    """Wall (a gradient id, "url(#wall)"), floor with its front edge, and the quiet band."""
    return (rect(0, 0, W, H, wall) + rect(0, FLOOR_Y, W, QUIET_Y - FLOOR_Y, floor)
            + rect(0, FLOOR_Y - 24, W, 24, skirting)
            + f'<polygon points="0,{FLOOR_Y} {W},{FLOOR_Y} {W},{FLOOR_Y + 90} 0,{FLOOR_Y + 90}" '
              f'fill="{floor_edge}" fill-opacity="0.6"/>'
            + quiet())


def quiet(colour="#0B1020", y=QUIET_Y):
    return rect(0, y, W, H - y, colour)


def window(x, y, w, h, sky, frame=P["slate"], bars=2):
    panes = "".join(rect(x + (w * k) // bars - 6, y, 12, h, frame) for k in range(1, bars))
    return (rect(x, y, w, h, sky) + panes + rect(x, y + h // 2 - 6, w, 12, frame)
            + f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="none" stroke="{frame}" '
              f'stroke-width="18"/>')


def door(x, y, w, h, colour, knob=P["amber"], frame=P["navy"]):
    return (rect(x - 16, y - 16, w + 32, h + 16, frame) + rect(x, y, w, h, colour)
            + f'<circle cx="{x + w - 40}" cy="{y + h // 2}" r="14" fill="{knob}"/>')


def shelf(x, y, w, rows, board, items, gap=130, seed=0):
    """A shelf unit: boards `gap` apart, each with a row of boxes in the colours of `items`."""
    out = ""
    for r in range(rows):
        top = y + r * gap
        out += rect(x, top + gap - 16, w, 16, board)
        cx = x + 14
        k = seed + r
        while cx < x + w - 60:
            bw = 50 + (k * 37) % 60
            bh = 60 + (k * 23) % 50
            out += rect(cx, top + gap - 16 - bh, bw, bh, items[k % len(items)], 'rx="4"')
            cx += bw + 12
            k += 1
    out += rect(x - 10, y, 14, rows * gap, board) + rect(x + w - 4, y, 14, rows * gap, board)
    return out


def desk(x, y, w, top, legs, h=260):
    return (rect(x, y, w, 34, top, 'rx="6"') + rect(x + 20, y + 34, 22, h, legs)
            + rect(x + w - 42, y + 34, 22, h, legs))


def ceiling_lamp(x, y, shade, glow_opacity=0.18, cord=P["ink"]):
    return (rect(x - 3, 0, 6, y, cord)
            + f'<ellipse cx="{x}" cy="{y + 260}" rx="360" ry="300" fill="#FFF3C4" '
              f'fill-opacity="{glow_opacity}"/>'
            + f'<path d="M{x - 90} {y + 70} L{x - 40} {y} H{x + 40} L{x + 90} {y + 70} Z" '
              f'fill="{shade}"/>'
            + f'<ellipse cx="{x}" cy="{y + 72}" rx="60" ry="16" fill="#FFF3C4"/>')


def tube_light(x, y, w):
    return (rect(x, y, w, 26, "#F4F8FF", 'rx="13"')
            + f'<ellipse cx="{x + w / 2:.0f}" cy="{y + 200}" rx="{w * 0.8:.0f}" ry="240" '
              f'fill="#FFFFFF" fill-opacity="0.08"/>')


def monitor(x, y, w, h, screen, stand=P["night"]):
    return (rect(x, y, w, h, stand, 'rx="10"') + rect(x + 12, y + 12, w - 24, h - 24, screen)
            + rect(x + w // 2 - 15, y + h, 30, 50, stand) + rect(x + w // 2 - 70, y + h + 46, 140, 14,
                                                                  stand, 'rx="7"'))


def mug(x, y, colour, steam=True):
    out = rect(x, y, 60, 70, colour, 'rx="10"') + (
        f'<path d="M{x + 60} {y + 18} q30 0 30 22 q0 22 -30 22" fill="none" stroke="{colour}" '
        f'stroke-width="10"/>')
    if steam:
        out += (f'<path d="M{x + 18} {y - 14} q-12 -26 0 -52 M{x + 42} {y - 14} q-12 -26 0 -52" '
                f'fill="none" stroke="#FFFFFF" stroke-opacity="0.7" stroke-width="7" '
                f'stroke-linecap="round"/>')
    return out


def fog_band(y, opacity, colour="#FFFFFF"):
    return (f'<ellipse cx="260" cy="{y}" rx="640" ry="80" fill="{colour}" fill-opacity="{opacity}"/>'
            f'<ellipse cx="880" cy="{y + 50}" rx="560" ry="66" fill="{colour}" '
            f'fill-opacity="{opacity}"/>')


def tea_bushes(top, count, colour, step=110):
    """Rounded rows of tea bushes across a slope, each row a little lower and larger."""
    out = ""
    for r in range(count):
        y = top + r * step
        rx = 90 + r * 10
        out += "".join(f'<ellipse cx="{x}" cy="{y}" rx="{rx}" ry="{44 + r * 4}" fill="{colour}" '
                       f'fill-opacity="{0.7 + 0.3 * r / max(1, count - 1):.2f}"/>'
                       for x in range(-40 + (r % 2) * 90, W + 120, 2 * rx - 20))
    return out
