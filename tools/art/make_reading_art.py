#!/usr/bin/env python3
"""Writes the pictures of the stage screen's reading aids into content/art/ from the shared
palette: the backlog button's icon, and the backlog's card and its rows; the stage's menu
button, which opens the exit panel. Run it after
changing the palette or these pieces:
python3 tools/art/make_reading_art.py
Like the UI kit, only shapes, paths and gradients: the engine draws the words."""
from palette import P
from svgdoc import svg, vgrad, write


def round_button(inside):
    """The stage screen's round navy button with its amber ring, holding `inside`."""
    return svg(160, 160,
               f'<circle cx="80" cy="84" r="76" fill="{P["night"]}"/>'
               f'<circle cx="80" cy="78" r="76" fill="url(#g)"/>'
               f'<circle cx="80" cy="78" r="70" fill="none" stroke="{P["amber"]}" stroke-width="6"/>'
               + inside,
               vgrad("g", P["slate"], P["navy"]))


def backlog_icon():
    """A round button holding three ruled lines with a speech tail: the case transcript."""
    lines = "".join(f'<rect x="48" y="{52 + k * 22}" width="{64 - k * 14}" height="10" rx="5" '
                    f'fill="{P["navy"]}"/>' for k in range(3))
    return round_button(f'<path d="M36 38 h88 a8 8 0 0 1 8 8 v58 a8 8 0 0 1 -8 8 h-52 l-18 16 '
                        f'v-16 h-18 a8 8 0 0 1 -8 -8 v-58 a8 8 0 0 1 8 -8 z" '
                        f'fill="{P["paper"]}"/>' + lines)


def menu_icon():
    """A round button holding three even paper bars: the stage's menu (the way out)."""
    bars = "".join(f'<rect x="44" y="{46 + k * 26}" width="72" height="12" rx="6" '
                   f'fill="{P["paper"]}"/>' for k in range(3))
    return round_button(bars)


def backlog_card():
    """A tall sheet of note paper under a navy header, for the transcript's list."""
    return svg(1000, 1900,
               f'<rect x="0" y="14" width="1000" height="1886" rx="48" fill="{P["night"]}" '
               f'fill-opacity="0.5"/>'
               f'<rect x="0" y="0" width="1000" height="1886" rx="48" fill="{P["paper"]}"/>'
               f'<rect x="0" y="0" width="1000" height="190" rx="48" fill="{P["navy"]}"/>'
               f'<rect x="0" y="130" width="1000" height="60" fill="{P["navy"]}"/>'
               f'<rect x="0" y="190" width="1000" height="10" fill="{P["amber"]}"/>')


def backlog_row():
    """A row's faint plate with an amber mark on its left edge."""
    return svg(900, 200,
               f'<rect x="0" y="0" width="900" height="200" rx="22" fill="{P["paper_dark"]}" '
               f'fill-opacity="0.55"/>'
               f'<rect x="0" y="20" width="10" height="160" rx="5" fill="{P["amber"]}"/>')


def reading_art():
    write("UI/icon_backlog", backlog_icon())
    write("UI/icon_menu", menu_icon())
    write("UI/backlog_card", backlog_card())
    write("UI/backlog_row", backlog_row())


if __name__ == "__main__":
    reading_art()
