"""The settings panel's pieces: the gear that opens it, the round minus and plus buttons of its
steppers, and the two faces of its on/off switches (the lit face is drawn over the unlit one
while a switch is on). Written by make_ui_kit.py; shapes only, as everywhere in the kit."""
import math

from palette import P
from svgdoc import svg, vgrad, write


def gear(size, colour):
    """A cog of eight teeth with a hole, drawn as one path so it fills evenly."""
    c = size / 2
    outer, inner, hole = size * 0.46, size * 0.34, size * 0.14
    teeth = 8
    points = []
    for k in range(teeth * 4):
        angle = 2 * math.pi * k / (teeth * 4) - math.pi / 2
        r = outer if k % 4 in (0, 1) else inner
        points.append(f"{c + r * math.cos(angle):.1f},{c + r * math.sin(angle):.1f}")
    return (f'<polygon points="{" ".join(points)}" fill="{colour}"/>'
            f'<circle cx="{c}" cy="{c}" r="{inner * 0.98:.1f}" fill="{colour}"/>'
            f'<circle cx="{c}" cy="{c}" r="{hole:.1f}" fill="{P["navy"]}"/>')


def round_button(symbol):
    """The kit's round button with a minus or plus on its face."""
    bar = '<rect x="44" y="72" width="72" height="16" rx="8" fill="{}"/>'.format(P["amber"])
    cross = '<rect x="72" y="44" width="16" height="72" rx="8" fill="{}"/>'.format(P["amber"])
    return svg(160, 160,
               f'<circle cx="80" cy="84" r="76" fill="{P["night"]}"/>'
               f'<circle cx="80" cy="78" r="76" fill="url(#g)"/>'
               f'<circle cx="80" cy="78" r="70" fill="none" stroke="{P["amber"]}" stroke-width="6"/>'
               + bar + (cross if symbol == "+" else ""),
               vgrad("g", P["slate"], P["navy"]))


def switch(on):
    """A pill-shaped track with its knob at the left (off) or right (on)."""
    track = P["teal"] if on else P["slate"]
    knob_x = 150 if on else 70
    return svg(220, 120,
               f'<rect x="0" y="8" width="220" height="110" rx="55" fill="{P["night"]}"/>'
               f'<rect x="0" y="0" width="220" height="110" rx="55" fill="{track}"/>'
               f'<rect x="4" y="4" width="212" height="102" rx="51" fill="none" '
               f'stroke="{P["amber"] if on else P["mist"]}" stroke-width="5"/>'
               f'<circle cx="{knob_x}" cy="58" r="42" fill="{P["night"]}" fill-opacity="0.35"/>'
               f'<circle cx="{knob_x}" cy="55" r="42" fill="{P["paper"]}"/>')


def settings_kit():
    write("UI/icon_settings", svg(120, 120, gear(120, P["paper"])))
    write("UI/stepper_minus", round_button("-"))
    write("UI/stepper_plus", round_button("+"))
    write("UI/switch_off", switch(False))
    write("UI/switch_on", switch(True))
