"""The card collection's pieces and the stage-notes recap's circle, in the UI kit's palette.
Written by make_ui_kit.py; shapes only, as everywhere in the kit."""
import math

from palette import P
from svgdoc import svg, vgrad, write


def question_mark(cx, cy, size, colour):
    """A question mark built from a stroked hook and a dot (the picture loader draws no text)."""
    s = size / 100
    return (f'<path d="M{cx - 26 * s:.1f} {cy - 30 * s:.1f} a{26 * s:.1f} {26 * s:.1f} 0 1 1 '
            f'{40 * s:.1f} {22 * s:.1f} q{-14 * s:.1f} {10 * s:.1f} {-14 * s:.1f} {26 * s:.1f}" '
            f'fill="none" stroke="{colour}" stroke-width="{14 * s:.1f}" stroke-linecap="round"/>'
            f'<circle cx="{cx:.1f}" cy="{cy + 44 * s:.1f}" r="{9 * s:.1f}" fill="{colour}"/>')


def card_pieces(name, w, h):
    """The slot a card sits in, the face of a card not yet found and the frame of a bought one."""
    write(f"UI/{name}_slot", svg(w, h,
          f'<rect x="0" y="8" width="{w}" height="{h - 8}" rx="30" fill="{P["night"]}" fill-opacity="0.6"/>'
          f'<rect x="0" y="0" width="{w}" height="{h - 8}" rx="30" fill="url(#g)"/>'
          f'<rect x="6" y="6" width="{w - 12}" height="{h - 20}" rx="26" fill="none" '
          f'stroke="{P["mist"]}" stroke-width="4" stroke-opacity="0.6"/>',
          vgrad("g", P["slate"], P["navy"])))
    write(f"UI/{name}_question", svg(w, h,
          f'<rect x="18" y="18" width="{w - 36}" height="{h - 44}" rx="22" fill="{P["night"]}" '
          f'fill-opacity="0.55"/>'
          f'<circle cx="{w / 2}" cy="{h / 2 - 14}" r="{min(w, h) * 0.27:.1f}" fill="{P["slate"]}" '
          f'stroke="{P["amber"]}" stroke-width="6"/>' +
          question_mark(w / 2, h / 2 - 26, min(w, h) * 0.42, P["amber"])))
    write(f"UI/{name}_frame", svg(w, h,
          f'<rect x="0" y="0" width="{w}" height="{h - 8}" rx="30" fill="url(#g)"/>'
          f'<rect x="8" y="8" width="{w - 16}" height="{h - 24}" rx="24" fill="none" '
          f'stroke="{P["amber"]}" stroke-width="8"/>'
          f'<rect x="20" y="{h - 118}" width="{w - 40}" height="84" rx="18" fill="{P["navy"]}"/>',
          vgrad("g", P["paper"], P["paper_dark"])))


def type_icons():
    """The three card types' emblems: a knowledge card's star, a medal, a special card's gem."""
    write("UI/type_golden", svg(120, 120,
          f'<circle cx="60" cy="62" r="54" fill="{P["amber_dark"]}"/>'
          f'<circle cx="60" cy="58" r="54" fill="url(#g)"/>'
          '<polygon points="60,22 70,48 98,48 75,64 84,92 60,75 36,92 45,64 22,48 50,48" '
          f'fill="{P["paper"]}"/>', vgrad("g", "#FFE08A", P["amber"])))
    write("UI/type_medal", svg(120, 120,
          f'<polygon points="34,6 56,6 66,44 44,44" fill="{P["crimson"]}"/>'
          f'<polygon points="86,6 64,6 54,44 76,44" fill="{P["teal"]}"/>'
          f'<circle cx="60" cy="76" r="38" fill="{P["amber_dark"]}"/>'
          f'<circle cx="60" cy="72" r="38" fill="{P["amber"]}"/>'
          f'<circle cx="60" cy="72" r="26" fill="none" stroke="{P["paper"]}" stroke-width="6"/>'))
    write("UI/type_special", svg(120, 120,
          f'<polygon points="60,8 108,44 60,112 12,44" fill="{P["teal_dark"]}"/>'
          f'<polygon points="60,8 92,44 60,100 28,44" fill="{P["teal"]}"/>'
          f'<polygon points="60,8 76,44 60,60 44,44" fill="#FFFFFF" fill-opacity="0.35"/>'))


def tabs():
    """A tab of the collection's three: its plate, and the lit plate of the tab that is on."""
    write("UI/tab", svg(340, 150,
          f'<rect x="0" y="0" width="340" height="150" rx="36" fill="{P["slate"]}"/>'
          f'<rect x="5" y="5" width="330" height="140" rx="32" fill="none" stroke="{P["mist"]}" '
          f'stroke-width="4" stroke-opacity="0.6"/>'))
    write("UI/tab_on", svg(340, 150,
          f'<rect x="0" y="0" width="340" height="150" rx="36" fill="url(#g)"/>'
          f'<rect x="5" y="5" width="330" height="140" rx="32" fill="none" stroke="{P["paper"]}" '
          f'stroke-width="5"/>', vgrad("g", "#FFD27A", P["amber"])))


def unbought_tag():
    """The marker of a card that was found but not yet bought: a price tag."""
    write("UI/card_tag", svg(240, 90,
          f'<path d="M0 45 L30 0 H240 V90 H30 Z" fill="{P["crimson"]}"/>'
          f'<circle cx="34" cy="45" r="9" fill="{P["paper"]}"/>'
          f'<path d="M44 8 H232 V82 H44" fill="none" stroke="#FFFFFF" stroke-width="3" '
          f'stroke-opacity="0.35"/>'))


def note_circle():
    """The circle drawn around a chosen option in the notes recap: a red pen stroke that
    overshoots where it closes, as if drawn by hand."""
    cx, cy, rx, ry = 360, 300, 330, 270
    points = []
    for k in range(0, 391, 6):
        a = math.radians(k - 100)
        wobble = 1 + 0.025 * math.sin(3 * a) + (0.03 if k > 360 else 0)
        points.append(f"{cx + rx * wobble * math.cos(a):.1f} {cy + ry * wobble * math.sin(a):.1f}")
    write("UI/note_circle", svg(720, 600,
          f'<path d="M{" L".join(points)}" fill="none" stroke="{P["crimson"]}" stroke-width="16" '
          f'stroke-linecap="round" stroke-linejoin="round" stroke-opacity="0.9"/>'))


def collection_kit():
    card_pieces("card", 360, 440)
    card_pieces("card_wide", 542, 500)
    type_icons()
    tabs()
    unbought_tag()
    note_circle()
