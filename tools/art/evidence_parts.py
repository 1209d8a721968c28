"""The pieces the option pictures of the case notes share: the picture card, the segment
digits, a standing figure, shelves and a few more. Pictures are 600 x 450 and keep to shapes:
the picture loader does not draw text."""
from palette import P
from svgdoc import svg

W, H = 600, 450

# Which segments of a seven-segment display each digit lights: top, upper right, lower right,
# bottom, lower left, upper left, middle.
SEGMENTS = {"0": "abcdef", "1": "bc", "2": "abdeg", "3": "abcdg", "4": "bcfg", "5": "acdfg",
            "6": "acdefg", "7": "abc", "8": "abcdefg", "9": "abcdfg"}


def frame(body, ground, defs=""):
    """A picture card: rounded corners, its own ground, a thin rim."""
    return svg(W, H, f'<rect width="{W}" height="{H}" rx="28" fill="{ground}"/>{body}'
               f'<rect x="4" y="4" width="{W - 8}" height="{H - 8}" rx="24" fill="none" '
               f'stroke="{P["night"]}" stroke-opacity="0.35" stroke-width="8"/>', defs)


def clock_digits(text, x, y, size, colour):
    """A time such as "02:50" as a segment display, its top left corner at x, y."""
    t, out = size * 0.16, []
    for ch in text:
        if ch == ":":
            dot = t * 1.4
            out += [f'<rect x="{x:.0f}" y="{y + size * 0.5:.0f}" width="{dot:.0f}" height="{dot:.0f}"/>',
                    f'<rect x="{x:.0f}" y="{y + size * 1.3:.0f}" width="{dot:.0f}" height="{dot:.0f}"/>']
            x += dot + t * 1.6
            continue
        w = size
        seg = {"a": (x + t, y, w - 2 * t, t), "d": (x + t, y + 2 * size - t, w - 2 * t, t),
               "g": (x + t, y + size - t / 2, w - 2 * t, t),
               "f": (x, y + t, t, size - 1.5 * t), "b": (x + w - t, y + t, t, size - 1.5 * t),
               "e": (x, y + size + t / 2, t, size - 1.5 * t),
               "c": (x + w - t, y + size + t / 2, t, size - 1.5 * t)}
        out += [f'<rect x="{sx:.0f}" y="{sy:.0f}" width="{sw:.0f}" height="{sh:.0f}" rx="3"/>'
                for s, (sx, sy, sw, sh) in seg.items() if s in SEGMENTS[ch]]
        x += w + t * 1.6
    return f'<g fill="{colour}">{"".join(out)}</g>'


def person(x, y, scale, colour, step=0.0):
    """A standing figure, feet at (x, y); `step` spreads the legs of a walking one."""
    s = scale
    return (f'<g transform="translate({x},{y}) scale({s})" fill="{colour}">'
            f'<circle cx="0" cy="-170" r="26"/>'
            f'<path d="M-34 -136 h68 l10 80 h-88 z"/>'
            f'<path d="M-30 -60 l{-12 - step * 30:.0f} 60 h22 l{18 + step * 10:.0f} -52 '
            f'l{8 + step * 10:.0f} 52 h22 l{-8 + step * 20:.0f} -60 z"/>'
            f'<path d="M-34 -130 l{-20 - step * 20:.0f} 66 l14 4 l{16 + step * 10:.0f} -58 z"/>'
            f'<path d="M34 -130 l{20 + step * 20:.0f} 66 l-14 4 l{-16 - step * 10:.0f} -58 z"/>'
            f'</g>')


def shelf_unit(x, y, w, h):
    boxes = "".join(f'<rect x="{x + 14 + i * (w - 20) // 3}" y="{y + 18 + row * h // 3}" '
                    f'width="{(w - 40) // 3}" height="{h // 3 - 28}" rx="4" fill="{P["paper_dark"]}"/>'
                    for row in range(3) for i in range(3))
    planks = "".join(f'<rect x="{x}" y="{y + (row + 1) * h // 3 - 8}" width="{w}" height="10" '
                     f'fill="{P["mist"]}"/>' for row in range(3))
    return (f'<rect x="{x}" y="{y}" width="10" height="{h}" fill="{P["mist"]}"/>'
            f'<rect x="{x + w - 10}" y="{y}" width="10" height="{h}" fill="{P["mist"]}"/>'
            f'{boxes}{planks}')


def ring(cx, cy, r=52):
    """The red ring that points at what the option names."""
    return (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{P["crimson"]}" fill-opacity="0.15" '
            f'stroke="{P["crimson"]}" stroke-width="10"/>')


def text_bars(x, y, widths, colour, gap=26, height=10):
    """Lines of writing, drawn as bars: one bar per line, `widths` long."""
    return "".join(f'<rect x="{x}" y="{y + k * gap}" width="{w}" height="{height}" rx="{height / 2:.0f}" '
                   f'fill="{colour}"/>' for k, w in enumerate(widths))


def photo(x, y, w, h, angle, scene):
    """A printed photo with a white border, tilted by `angle`; `scene` is drawn inside it and
    may use the box x, y, w, h."""
    cx, cy = x + w / 2, y + h / 2
    return (f'<g transform="rotate({angle} {cx:.0f} {cy:.0f})">'
            f'<rect x="{x - 14}" y="{y - 14}" width="{w + 28}" height="{h + 44}" rx="6" '
            f'fill="{P["white"]}"/>'
            f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="#C9D6EA"/>{scene}</g>')


def rain(opacity=0.35, colour="#FFFFFF", step=46):
    """Slanted rain streaks over the whole picture."""
    return "".join(f'<path d="M{x} {y} l-14 34" stroke="{colour}" stroke-opacity="{opacity}" '
                   f'stroke-width="4" stroke-linecap="round"/>'
                   for y in range(20, H, 60) for x in range(30 + (y // 60) % 2 * 23, W, step))


def scan_lines():
    """The faint lines of a camera picture."""
    return "".join(f'<rect x="0" y="{y}" width="{W}" height="3" fill="#FFFFFF" fill-opacity="0.05"/>'
                   for y in range(12, H, 14))


def mist(y, opacity=0.35):
    return (f'<ellipse cx="150" cy="{y}" rx="300" ry="40" fill="#FFFFFF" fill-opacity="{opacity}"/>'
            f'<ellipse cx="470" cy="{y + 30}" rx="260" ry="34" fill="#FFFFFF" fill-opacity="{opacity}"/>')


def stone_steps(x, y, count, tread, rise, colour="#9AA3B4"):
    """Steps going down to the right in side view, the top one level with the ground on the left:
    each a block under its tread, with a lit edge."""
    out = ""
    for k in range(count):
        left = 0 if k == 0 else x + k * tread
        right = W if k == count - 1 else x + (k + 1) * tread
        out += (f'<rect x="{left}" y="{y + k * rise}" width="{right - left}" height="{H}" fill="{colour}"/>'
                f'<rect x="{left}" y="{y + k * rise}" width="{right - left}" height="8" fill="#FFFFFF" '
                f'fill-opacity="0.35"/>')
    return out
