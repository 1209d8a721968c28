"""The SVG pieces every art script writes with: the document, gradients and the file writer.
The pictures keep to what the game's picture loader draws: shapes, paths and gradients (no
text, filters or masks)."""
import os

ART = os.path.join(os.path.dirname(__file__), "..", "..", "content", "art")


def svg(w, h, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n<defs>{defs}</defs>\n{body}\n</svg>\n')


def vgrad(gid, top, bottom):
    return (f'<linearGradient id="{gid}" x1="0%" y1="0%" x2="0%" y2="100%">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/>'
            f'</linearGradient>')


def rgrad(gid, inner, outer, inner_opacity=1, outer_opacity=1):
    return (f'<radialGradient id="{gid}" cx="50%" cy="50%" r="50%">'
            f'<stop offset="0" stop-color="{inner}" stop-opacity="{inner_opacity}"/>'
            f'<stop offset="1" stop-color="{outer}" stop-opacity="{outer_opacity}"/>'
            f'</radialGradient>')


def write(path, text):
    full = os.path.join(ART, path + ".svg")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        f.write(text)


def dashed_circle(cx, cy, r, colour, width, dashes=36):
    """A ring of short dashes, drawn as rotated bars: the picture loader's own dashing of a
    circle can leave a stray line across the picture."""
    length = 2 * 3.14159 * r / dashes * 0.6
    return "".join(f'<rect x="{cx - length / 2:.1f}" y="{cy - r - width / 2:.1f}" '
                   f'width="{length:.1f}" height="{width}" rx="{width / 2:.1f}" fill="{colour}" '
                   f'transform="rotate({k * 360 / dashes:.1f} {cx} {cy})"/>' for k in range(dashes))
