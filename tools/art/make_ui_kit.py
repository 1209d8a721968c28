#!/usr/bin/env python3
"""Writes the game's UI kit as SVG into content/art/ from the shared palette (palette.py), so
every screen shares the same look. Run it after changing the palette:
python3 tools/art/make_ui_kit.py
The SVGs use only shapes, paths and gradients (no text, filters or masks): texts are drawn
by the engine, and the picture loader renders this subset."""
import math
import random

from collection_art import collection_kit
from palette import CHAPTER_COLOURS, P
from settings_art import settings_kit
from svgdoc import rgrad, svg, vgrad, write
from tool_art import tool_art


def raised(w, h, r, top, bottom, edge, stroke=None, inset=10):
    """A rounded plate with a darker lower edge, the kit's button shape."""
    defs = vgrad("face", top, bottom)
    body = (f'<rect x="0" y="{inset}" width="{w}" height="{h - inset}" rx="{r}" fill="{edge}"/>'
            f'<rect x="0" y="0" width="{w}" height="{h - inset}" rx="{r}" fill="url(#face)"/>'
            f'<rect x="{r * 0.6}" y="8" width="{w - r * 1.2}" height="{(h - inset) * 0.28}" '
            f'rx="{r * 0.5}" fill="#FFFFFF" fill-opacity="0.18"/>')
    if stroke:
        body += (f'<rect x="3" y="3" width="{w - 6}" height="{h - inset - 6}" rx="{r - 3}" '
                 f'fill="none" stroke="{stroke}" stroke-width="6"/>')
    return svg(w, h, body, defs)


def ui_kit():
    write("UI/button_primary", raised(600, 170, 40, "#FFD27A", P["amber"], P["amber_dark"]))
    write("UI/button_secondary", raised(600, 170, 40, P["slate"], P["navy"], P["night"],
                                        stroke=P["amber"]))
    write("UI/button_danger", raised(600, 170, 40, "#EE7070", P["crimson"], P["crimson_dark"]))
    write("UI/button_disabled", raised(600, 170, 40, "#B9C0CC", "#98A1B1", "#6F7888"))
    write("UI/button_round", svg(160, 160,
          f'<circle cx="80" cy="84" r="76" fill="{P["night"]}"/>'
          f'<circle cx="80" cy="78" r="76" fill="url(#g)"/>'
          f'<circle cx="80" cy="78" r="70" fill="none" stroke="{P["amber"]}" stroke-width="6"/>',
          vgrad("g", P["slate"], P["navy"])))
    write("UI/panel_card", svg(1000, 1400,
          f'<rect x="0" y="12" width="1000" height="1388" rx="48" fill="{P["night"]}" fill-opacity="0.5"/>'
          f'<rect x="0" y="0" width="1000" height="1388" rx="48" fill="{P["paper"]}"/>'
          f'<rect x="0" y="0" width="1000" height="170" rx="48" fill="{P["navy"]}"/>'
          f'<rect x="0" y="110" width="1000" height="60" fill="{P["navy"]}"/>'
          f'<rect x="0" y="170" width="1000" height="10" fill="{P["amber"]}"/>'
          f'<rect x="14" y="14" width="972" height="1360" rx="38" fill="none" '
          f'stroke="{P["paper_dark"]}" stroke-width="4" stroke-opacity="0.0"/>'))
    write("UI/panel_dark", svg(1000, 600,
          f'<rect x="0" y="0" width="1000" height="600" rx="40" fill="{P["night"]}" fill-opacity="0.88"/>'
          f'<rect x="6" y="6" width="988" height="588" rx="34" fill="none" stroke="{P["amber"]}" '
          f'stroke-width="4" stroke-opacity="0.7"/>'))
    write("UI/panel_paper", svg(1000, 600,
          f'<rect x="0" y="8" width="1000" height="592" rx="28" fill="{P["paper_dark"]}"/>'
          f'<rect x="0" y="0" width="1000" height="592" rx="28" fill="{P["paper"]}"/>' +
          "".join(f'<rect x="60" y="{120 + i * 90}" width="880" height="3" fill="{P["mist"]}" '
                  f'fill-opacity="0.35"/>' for i in range(5))))
    write("UI/plate", svg(900, 140,
          f'<rect x="0" y="8" width="900" height="132" rx="66" fill="{P["amber_dark"]}"/>'
          f'<rect x="0" y="0" width="900" height="132" rx="66" fill="url(#g)"/>',
          vgrad("g", "#FFD27A", P["amber"])))
    write("UI/plate_dark", svg(900, 140,
          f'<rect x="0" y="0" width="900" height="140" rx="70" fill="{P["navy"]}"/>'
          f'<rect x="6" y="6" width="888" height="128" rx="64" fill="none" stroke="{P["amber"]}" stroke-width="4"/>'))
    write("UI/badge", svg(220, 90,
          f'<rect x="0" y="0" width="220" height="90" rx="45" fill="{P["crimson"]}"/>'
          f'<rect x="10" y="8" width="200" height="30" rx="15" fill="#FFFFFF" fill-opacity="0.2"/>'))
    write("UI/badge_presentation", svg(360, 120,
          f'<polygon points="20,0 340,0 360,60 340,120 20,120 0,60" fill="{P["crimson"]}"/>'
          f'<polygon points="30,10 330,10 348,60 330,110 30,110 12,60" fill="none" '
          f'stroke="{P["paper"]}" stroke-width="5"/>'
          f'<circle cx="60" cy="60" r="26" fill="{P["paper"]}"/>'
          f'<path d="M48 60 l9 10 l17 -20" fill="none" stroke="{P["crimson"]}" stroke-width="7"/>'))
    write("UI/stage_row", raised(900, 200, 36, P["paper"], P["paper_dark"], "#C7B994"))
    write("UI/stage_row_locked", raised(900, 200, 36, "#9AA3B4", "#7D879A", "#5D6678"))
    write("UI/stage_row_done", raised(900, 200, 36, "#7FD1D4", P["teal"], P["teal_dark"]))
    write("UI/chapter_header", svg(1125, 322,
          f'<rect x="20" y="10" width="1085" height="302" rx="40" fill="{P["night"]}" fill-opacity="0.6"/>'
          f'<rect x="20" y="0" width="1085" height="300" rx="40" fill="url(#g)"/>'
          f'<rect x="20" y="0" width="1085" height="300" rx="40" fill="none" stroke="{P["amber"]}" '
          f'stroke-width="5" stroke-opacity="0.8"/>', vgrad("g", P["slate"], P["navy"])))
    write("UI/chapter_lock_cover", svg(1125, 322,
          f'<rect x="20" y="0" width="1085" height="300" rx="40" fill="{P["night"]}" fill-opacity="0.78"/>'))
    write("UI/dim", svg(16, 16, f'<rect width="16" height="16" fill="#000000" fill-opacity="0.6"/>'))
    write("UI/white", svg(16, 16, '<rect width="16" height="16" fill="#FFFFFF"/>'))
    write("UI/selection_circle", svg(120, 120,
          f'<circle cx="60" cy="60" r="54" fill="{P["amber"]}"/>'))
    write("UI/selection_ring", svg(120, 120,
          f'<circle cx="60" cy="60" r="52" fill="none" stroke="{P["mist"]}" stroke-width="8"/>'))


def stage_select_kit():
    """Pieces of the stage-select screen: the top bar, the stage drawer and its tiles."""
    write("UI/top_bar", svg(1125, 300,
          f'<rect width="1125" height="300" fill="url(#g)"/>'
          f'<rect y="288" width="1125" height="12" fill="{P["amber"]}"/>',
          vgrad("g", P["navy"], P["night"])))
    write("UI/pill", svg(340, 120,
          f'<rect x="0" y="6" width="340" height="114" rx="57" fill="{P["night"]}"/>'
          f'<rect x="0" y="0" width="340" height="110" rx="55" fill="{P["slate"]}"/>'
          f'<rect x="5" y="5" width="330" height="100" rx="50" fill="none" stroke="{P["amber"]}" '
          f'stroke-width="4" stroke-opacity="0.8"/>'))
    write("UI/stage_drawer", svg(1045, 270,
          f'<rect x="0" y="0" width="1045" height="270" rx="34" fill="{P["night"]}" fill-opacity="0.85"/>'
          f'<rect x="8" y="8" width="1029" height="254" rx="28" fill="none" stroke="{P["slate"]}" stroke-width="4"/>'))
    write("UI/stage_tile", raised(180, 210, 28, P["paper"], P["paper_dark"], "#C7B994"))
    write("UI/stage_tile_presentation", raised(180, 210, 28, "#F6D6C8", "#EFB9A4", P["crimson_dark"]))
    write("UI/stage_tile_book", raised(180, 210, 28, P["slate"], P["navy"], P["night"],
                                       stroke=P["amber"]))
    # A locked tile: the tile greyed out with a lock over its number; its caption stays on top.
    write("UI/tile_lock", svg(180, 210,
          f'<rect x="0" y="10" width="180" height="200" rx="28" fill="#5D6678"/>'
          f'<rect x="0" y="0" width="180" height="200" rx="28" fill="url(#g)"/>'
          f'<g transform="translate(40,22) scale(0.625)">'
          f'<path d="M45 72 v-20 a35 35 0 0 1 70 0 v20" fill="none" stroke="{P["paper"]}" stroke-width="14"/>'
          f'<rect x="28" y="70" width="104" height="80" rx="16" fill="{P["amber"]}"/>'
          f'<circle cx="80" cy="104" r="12" fill="{P["navy"]}"/>'
          f'<rect x="74" y="108" width="12" height="24" rx="5" fill="{P["navy"]}"/></g>',
          vgrad("g", "#9AA3B4", "#7D879A")))
    write("UI/choice_ring", svg(140, 140,
          f'<circle cx="70" cy="70" r="62" fill="none" stroke="{P["amber"]}" stroke-width="12"/>'))
    write("UI/dot", svg(120, 120, '<circle cx="60" cy="60" r="56" fill="#FFFFFF"/>'))
    write("UI/icon_notetip", svg(64, 64,
          f'<circle cx="32" cy="32" r="30" fill="#FFFFFF"/><circle cx="32" cy="32" r="25" fill="{P["amber"]}"/>'
          f'<rect x="28" y="14" width="8" height="24" rx="4" fill="{P["night"]}"/>'
          f'<circle cx="32" cy="47" r="5" fill="{P["night"]}"/>'))
    write("UI/button_secondary_small", raised(280, 170, 40, P["slate"], P["navy"], P["night"],
                                              stroke=P["amber"]))
    write("UI/hold_ring", svg(200, 200,
          f'<circle cx="100" cy="100" r="86" fill="none" stroke="{P["amber"]}" stroke-width="18"/>'))
    write("UI/field", svg(520, 110,
          f'<rect x="0" y="0" width="520" height="110" rx="20" fill="{P["paper"]}"/>'
          f'<rect x="3" y="3" width="514" height="104" rx="18" fill="none" stroke="{P["mist"]}" stroke-width="5"/>'))
    write("UI/panel_dialog", svg(900, 760,
          f'<rect x="0" y="14" width="900" height="746" rx="44" fill="{P["night"]}" fill-opacity="0.5"/>'
          f'<rect x="0" y="0" width="900" height="746" rx="44" fill="{P["paper"]}"/>'
          f'<rect x="0" y="0" width="900" height="150" rx="44" fill="{P["navy"]}"/>'
          f'<rect x="0" y="100" width="900" height="50" fill="{P["navy"]}"/>'
          f'<rect x="0" y="150" width="900" height="10" fill="{P["amber"]}"/>'))
    write("UI/divider", svg(900, 8, f'<rect width="900" height="8" rx="4" fill="{P["amber"]}" fill-opacity="0.6"/>'))


def icons():
    a, n, c, p = P["amber"], P["navy"], P["crimson"], P["paper"]
    write("UI/icon_lock", svg(160, 160,
          f'<path d="M45 72 v-20 a35 35 0 0 1 70 0 v20" fill="none" stroke="{P["mist"]}" stroke-width="14"/>'
          f'<rect x="28" y="70" width="104" height="80" rx="16" fill="{a}"/>'
          f'<rect x="28" y="70" width="104" height="22" rx="10" fill="#FFFFFF" fill-opacity="0.25"/>'
          f'<circle cx="80" cy="104" r="12" fill="{n}"/><rect x="74" y="108" width="12" height="24" rx="5" fill="{n}"/>'))
    write("UI/icon_marker", svg(64, 64,
          f'<circle cx="32" cy="32" r="30" fill="#FFFFFF"/><circle cx="32" cy="32" r="24" fill="{c}"/>'))
    write("UI/icon_arrow", svg(96, 96,
          f'<path d="M18 34 L48 66 L78 34" fill="none" stroke="{a}" stroke-width="14" '
          f'stroke-linecap="round" stroke-linejoin="round"/>'))
    write("UI/icon_back", svg(120, 120,
          f'<path d="M72 22 L34 60 L72 98" fill="none" stroke="{p}" stroke-width="16" '
          f'stroke-linecap="round" stroke-linejoin="round"/>'))
    write("UI/icon_close", svg(120, 120,
          f'<circle cx="60" cy="60" r="56" fill="{c}"/>'
          f'<path d="M38 38 L82 82 M82 38 L38 82" stroke="#FFFFFF" stroke-width="14" stroke-linecap="round"/>'))
    write("UI/icon_ticket", svg(200, 120,
          f'<path d="M10 10 h180 v30 a20 20 0 0 0 0 40 v30 h-180 v-30 a20 20 0 0 0 0 -40 z" fill="{a}"/>'
          f'<path d="M10 10 h180 v30 a20 20 0 0 0 0 40 v30 h-180 v-30 a20 20 0 0 0 0 -40 z" fill="none" '
          f'stroke="{P["amber_dark"]}" stroke-width="6"/>'
          f'<path d="M140 18 v84" stroke="{P["amber_dark"]}" stroke-width="5" stroke-dasharray="10 8"/>'
          f'<polygon points="75,34 84,54 106,56 89,70 95,92 75,80 55,92 61,70 44,56 66,54" fill="{n}"/>'))
    write("UI/icon_coin", svg(140, 140,
          f'<circle cx="70" cy="74" r="64" fill="{P["amber_dark"]}"/>'
          f'<circle cx="70" cy="68" r="64" fill="url(#g)"/>'
          f'<circle cx="70" cy="68" r="48" fill="none" stroke="{P["amber_dark"]}" stroke-width="6"/>'
          f'<polygon points="70,38 77,58 98,58 81,71 87,92 70,79 53,92 59,71 42,58 63,58" '
          f'fill="{P["amber_dark"]}"/>',
          vgrad("g", "#FFE08A", a)))
    write("UI/icon_star", svg(120, 120,
          '<polygon points="60,6 74,44 114,44 82,68 94,108 60,84 26,108 38,68 6,44 46,44" '
          f'fill="{a}" stroke="{P["amber_dark"]}" stroke-width="5"/>'))
    write("UI/icon_check", svg(120, 120,
          f'<circle cx="60" cy="60" r="56" fill="{P["teal"]}"/>'
          '<path d="M32 62 L52 82 L90 40" fill="none" stroke="#FFFFFF" stroke-width="14" '
          'stroke-linecap="round" stroke-linejoin="round"/>'))
    write("UI/icon_note", svg(140, 160,
          f'<rect x="16" y="8" width="112" height="144" rx="10" fill="{p}" stroke="{n}" stroke-width="6"/>'
          f'<rect x="16" y="8" width="24" height="144" rx="6" fill="{c}"/>' +
          "".join(f'<rect x="52" y="{40 + i * 26}" width="60" height="6" rx="3" fill="{P["mist"]}"/>'
                  for i in range(4))))
    write("UI/icon_book", svg(160, 140,
          f'<path d="M80 24 C60 10 30 10 10 18 V128 C30 120 60 120 80 134 Z" fill="{p}" stroke="{n}" stroke-width="6"/>'
          f'<path d="M80 24 C100 10 130 10 150 18 V128 C130 120 100 120 80 134 Z" fill="{P["paper_dark"]}" '
          f'stroke="{n}" stroke-width="6"/>'
          f'<circle cx="112" cy="64" r="18" fill="none" stroke="{c}" stroke-width="7"/>'
          f'<path d="M125 78 L138 92" stroke="{c}" stroke-width="8" stroke-linecap="round"/>'))
    write("UI/icon_tool", svg(160, 160,
          f'<circle cx="66" cy="66" r="44" fill="{p}" fill-opacity="0.35" stroke="{a}" stroke-width="14"/>'
          f'<path d="M98 98 L140 140" stroke="{a}" stroke-width="22" stroke-linecap="round"/>'
          f'<path d="M46 50 a26 26 0 0 1 22 -12" fill="none" stroke="#FFFFFF" stroke-width="7" stroke-linecap="round"/>'))
    write("UI/icon_collection", svg(160, 160,
          f'<rect x="20" y="30" width="80" height="110" rx="10" fill="{P["slate"]}" stroke="{p}" stroke-width="5" '
          f'transform="rotate(-12 60 85)"/>'
          f'<rect x="58" y="22" width="80" height="110" rx="10" fill="{a}" stroke="{p}" stroke-width="5" '
          f'transform="rotate(8 98 77)"/>'
          f'<polygon points="98,52 105,70 124,70 109,81 115,99 98,88 81,99 87,81 72,70 91,70" fill="{p}"/>'))
    write("UI/icon_sound", svg(120, 120,
          f'<path d="M20 46 h20 l26 -22 v72 l-26 -22 h-20 z" fill="{p}"/>'
          f'<path d="M80 40 a28 28 0 0 1 0 40 M92 28 a44 44 0 0 1 0 64" fill="none" stroke="{p}" '
          f'stroke-width="8" stroke-linecap="round"/>'))


def emblem(chapter, size):
    """The small picture that stands for a case: shop bag, earring, river, moon."""
    s = size / 200
    light, dark = CHAPTER_COLOURS[chapter - 1]
    p = P["paper"]
    def sc(d):
        return f'<g transform="scale({s})">{d}</g>'
    if chapter == 1:
        return sc(f'<path d="M50 80 h100 l-10 90 h-80 z" fill="{p}"/>'
                  f'<path d="M75 80 v-16 a25 25 0 0 1 50 0 v16" fill="none" stroke="{p}" stroke-width="10"/>'
                  f'<rect x="70" y="110" width="60" height="10" rx="5" fill="{dark}"/>')
    if chapter == 2:
        return sc(f'<circle cx="100" cy="50" r="16" fill="none" stroke="{p}" stroke-width="9"/>'
                  f'<path d="M100 66 v24" stroke="{p}" stroke-width="8"/>'
                  f'<polygon points="100,90 140,130 100,180 60,130" fill="{p}"/>'
                  f'<polygon points="100,104 124,130 100,160 76,130" fill="{light}"/>')
    if chapter == 3:
        return sc(f'<path d="M20 90 q30 -24 60 0 t60 0 t60 0" fill="none" stroke="{p}" stroke-width="12"/>'
                  f'<path d="M20 130 q30 -24 60 0 t60 0 t60 0" fill="none" stroke="{p}" stroke-width="12"/>'
                  f'<path d="M20 170 q30 -24 60 0 t60 0 t60 0" fill="none" stroke="{p}" stroke-width="12" '
                  f'stroke-opacity="0.6"/>')
    return sc(f'<circle cx="100" cy="100" r="60" fill="{p}"/><circle cx="126" cy="84" r="52" fill="{dark}"/>'
              f'<path d="M30 40 l16 14 M24 100 h22 M30 160 l16 -14" stroke="{p}" stroke-width="9" '
              f'stroke-linecap="round"/>')


def chapters():
    for ch in range(1, 5):
        light, dark = CHAPTER_COLOURS[ch - 1]
        title = svg(1000, 200,
                    f'<rect x="0" y="10" width="1000" height="190" rx="30" fill="{dark}"/>'
                    f'<rect x="0" y="0" width="1000" height="190" rx="30" fill="url(#g)"/>'
                    f'<rect x="0" y="0" width="200" height="190" rx="30" fill="{dark}" fill-opacity="0.6"/>'
                    f'<g transform="translate(15,5)">{emblem(ch, 170)}</g>'
                    f'<rect x="230" y="150" width="740" height="6" rx="3" fill="#FFFFFF" fill-opacity="0.35"/>',
                    vgrad("g", light, dark))
        write(f"Chapter/chapter_title_{ch}", title)
        num = svg(220, 220,
                  f'<circle cx="110" cy="116" r="104" fill="{dark}"/>'
                  f'<circle cx="110" cy="108" r="104" fill="url(#g)"/>'
                  f'<circle cx="110" cy="108" r="88" fill="none" stroke="{P["paper"]}" stroke-width="6" '
                  f'stroke-opacity="0.8"/>', vgrad("g", light, dark))
        write(f"Chapter/stage_num_{ch}", num)
        write(f"Chapter/emblem_{ch}", svg(200, 200, emblem(ch, 200)))


def disc_overlap(inner, other, steps=120):
    """The path of the part of disc `other` that lies on disc `inner`, whose centre must lie on
    `other`: the moon's shadow stays on the moon. Seen from that centre, the outline is
    whichever of the two circles is nearer in each direction."""
    cx, cy, r = inner
    ox, oy, orad = other
    dx, dy = ox - cx, oy - cy
    points = []
    for i in range(steps):
        a = 2 * math.pi * i / steps
        ux, uy = math.cos(a), math.sin(a)
        along = ux * dx + uy * dy
        reach = along + math.sqrt(along * along - (dx * dx + dy * dy) + orad * orad)
        t = min(r, reach)
        points.append(f"{cx + t * ux:.1f} {cy + t * uy:.1f}")
    return "M" + " L".join(points) + " Z"


def city(seed, sky_top, sky_bottom, moon, rain=False):
    rnd = random.Random(seed)
    w, h = 1125, 2436
    defs = vgrad("sky", sky_top, sky_bottom) + rgrad("glow", "#FFF3C4", "#FFF3C4", 0.55, 0)
    body = [f'<rect width="{w}" height="{h}" fill="url(#sky)"/>']
    for _ in range(70):
        x, y, r = rnd.uniform(0, w), rnd.uniform(0, h * 0.45), rnd.uniform(1.5, 4)
        body.append(f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{r:.1f}" fill="#FFFFFF" fill-opacity="{rnd.uniform(0.3, 0.9):.2f}"/>')
    if moon:
        body.append('<circle cx="860" cy="420" r="260" fill="url(#glow)"/>')
        body.append('<circle cx="860" cy="420" r="110" fill="#FFF3C4"/>')
        body.append(f'<path d="{disc_overlap((860, 420, 110), (905, 390, 96))}" '
                    f'fill="{sky_top}" fill-opacity="0.35"/>')
    for layer, (base, colour, lit) in enumerate([(1500, "#2A3656", 0.25), (1750, "#1D2640", 0.45),
                                                 (2000, "#131A2C", 0.7)]):
        x = -40
        while x < w:
            bw = rnd.randint(110, 230)
            top = base - rnd.randint(0, 520) + layer * 60
            body.append(f'<rect x="{x}" y="{top}" width="{bw}" height="{h - top}" fill="{colour}"/>')
            if rnd.random() < 0.3:
                body.append(f'<rect x="{x + bw // 2 - 6}" y="{top - 70}" width="12" height="70" fill="{colour}"/>')
            for wy in range(top + 40, min(h - 200, top + 900), 70):
                for wx in range(x + 20, x + bw - 30, 46):
                    if rnd.random() < lit * 0.5:
                        body.append(f'<rect x="{wx}" y="{wy}" width="24" height="34" rx="3" '
                                    f'fill="{P["amber"]}" fill-opacity="{rnd.uniform(0.45, 0.95):.2f}"/>')
            x += bw + rnd.randint(0, 20)
    body.append(f'<rect x="0" y="{h - 260}" width="{w}" height="260" fill="#0B1020"/>')
    body.append(f'<rect x="0" y="{h - 270}" width="{w}" height="10" fill="{P["amber"]}" fill-opacity="0.35"/>')
    # a street lamp and its pool of light
    body.append(f'<ellipse cx="200" cy="{h - 250}" rx="220" ry="40" fill="#FFF3C4" fill-opacity="0.12"/>')
    body.append(f'<rect x="192" y="{h - 900}" width="16" height="650" fill="#0B1020"/>')
    body.append(f'<path d="M200 {h - 900} q60 -10 90 30" fill="none" stroke="#0B1020" stroke-width="14"/>')
    body.append(f'<circle cx="290" cy="{h - 860}" r="22" fill="#FFF3C4"/>')
    body.append(f'<circle cx="290" cy="{h - 860}" r="80" fill="url(#glow)"/>')
    if rain:
        for _ in range(260):
            x, y = rnd.uniform(0, w), rnd.uniform(0, h)
            body.append(f'<path d="M{x:.0f} {y:.0f} l-14 44" stroke="#B8C6E0" stroke-width="3" '
                        f'stroke-opacity="{rnd.uniform(0.15, 0.45):.2f}"/>')
    return svg(w, h, "\n".join(body), defs)


def backgrounds():
    write("Background/main_bg_0", city(1, "#22305A", "#C9766B", moon=False))
    write("Background/main_bg_1", city(2, "#0E1428", "#33457A", moon=True))
    write("Background/main_bg_2", city(3, "#1A2234", "#46536E", moon=False, rain=True))
    write("Background/level_bg", svg(1125, 2436,
          f'<rect width="1125" height="2436" fill="url(#g)"/>' +
          "".join(f'<rect x="0" y="{i * 120}" width="1125" height="2" fill="#FFFFFF" fill-opacity="0.04"/>'
                  for i in range(21)),
          vgrad("g", "#1B2440", P["night"])))
    write("Background/paper_bg", svg(1125, 2436,
          f'<rect width="1125" height="2436" fill="{P["paper"]}"/>' +
          "".join(f'<rect x="0" y="{200 + i * 96}" width="1125" height="3" fill="{P["mist"]}" fill-opacity="0.25"/>'
                  for i in range(23)) +
          f'<rect x="120" y="0" width="4" height="2436" fill="{P["crimson"]}" fill-opacity="0.35"/>'))


def logo():
    write("UI/logo_mark", svg(400, 400,
          f'<circle cx="200" cy="200" r="190" fill="{P["navy"]}"/>'
          f'<circle cx="200" cy="200" r="178" fill="none" stroke="{P["amber"]}" stroke-width="8"/>'
          f'<circle cx="180" cy="175" r="86" fill="{P["paper"]}" fill-opacity="0.2" stroke="{P["paper"]}" stroke-width="22"/>'
          f'<path d="M242 238 L318 314" stroke="{P["paper"]}" stroke-width="34" stroke-linecap="round"/>'
          f'<path d="M140 150 a50 50 0 0 1 44 -26" fill="none" stroke="#FFFFFF" stroke-width="12" stroke-linecap="round"/>'
          f'<polygon points="180,150 190,172 214,174 196,189 202,212 180,199 158,212 164,189 146,174 170,172" fill="{P["amber"]}"/>'))


TICKET_PATH = "M10 10 h180 v30 a20 20 0 0 0 0 40 v30 h-180 v-30 a20 20 0 0 0 0 -40 z"
STAR_5 = "75,34 84,54 106,56 89,70 95,92 75,80 55,92 61,70 44,56 66,54"


def economy_kit():
    """The ticket and coin pieces: the not-enough-tickets popup, the counters and the icons
    that fly into them."""
    a, ad, n, p = P["amber"], P["amber_dark"], P["navy"], P["paper"]
    rays = "".join(
        f'<polygon points="450,330 {450 + 420 * math.cos(math.radians(k * 30 - 4)):.0f},'
        f'{330 + 420 * math.sin(math.radians(k * 30 - 4)):.0f} '
        f'{450 + 420 * math.cos(math.radians(k * 30 + 4)):.0f},'
        f'{330 + 420 * math.sin(math.radians(k * 30 + 4)):.0f}" fill="{a}" fill-opacity="0.13"/>'
        for k in range(12))
    # The popup's card: a navy header for the title, a sunburst where the ticket shows, and
    # room below for the message and the two buttons.
    write("UI/popup_tickets", svg(900, 820,
          f'<rect x="0" y="14" width="900" height="806" rx="48" fill="{P["night"]}" fill-opacity="0.5"/>'
          f'<rect x="0" y="0" width="900" height="806" rx="48" fill="{p}"/>'
          f'{rays}'
          f'<rect x="0" y="0" width="900" height="160" rx="48" fill="{n}"/>'
          f'<rect x="0" y="110" width="900" height="50" fill="{n}"/>'
          f'<rect x="0" y="160" width="900" height="10" fill="{a}"/>'
          f'<circle cx="450" cy="330" r="150" fill="url(#glow)"/>'
          f'<rect x="60" y="780" width="780" height="6" rx="3" fill="{P["paper_dark"]}"/>',
          rgrad("glow", "#FFE08A", a, 0.7, 0)))
    write("UI/icon_play", svg(90, 90,
          f'<circle cx="45" cy="45" r="42" fill="{n}"/>'
          f'<polygon points="35,26 66,45 35,64" fill="{p}"/>'))
    # A counter: a navy plate with an amber rim and a round well on the left for the icon.
    write("UI/counter_plate", svg(300, 106,
          f'<rect x="0" y="6" width="300" height="100" rx="50" fill="{P["night"]}"/>'
          f'<rect x="0" y="0" width="300" height="100" rx="50" fill="url(#g)"/>'
          f'<rect x="4" y="4" width="292" height="92" rx="46" fill="none" stroke="{a}" stroke-width="5"/>'
          f'<circle cx="54" cy="50" r="38" fill="{P["night"]}" fill-opacity="0.55"/>',
          vgrad("g", P["slate"], n)))
    # The flying icons: brighter than the counters' own, with a shine, so they read in flight.
    write("UI/ticket_fly", svg(200, 120,
          f'<path d="{TICKET_PATH}" fill="url(#g)"/>'
          f'<path d="{TICKET_PATH}" fill="none" stroke="#FFFFFF" stroke-width="6"/>'
          f'<polygon points="{STAR_5}" fill="{n}"/>'
          f'<path d="M30 18 L62 18 L40 102 L18 102 Z" fill="#FFFFFF" fill-opacity="0.35"/>',
          vgrad("g", "#FFE08A", a)))
    write("UI/coin_fly", svg(140, 140,
          f'<circle cx="70" cy="74" r="60" fill="{ad}"/>'
          f'<circle cx="70" cy="68" r="60" fill="url(#g)"/>'
          f'<circle cx="70" cy="68" r="45" fill="none" stroke="{ad}" stroke-width="6"/>'
          f'<polygon points="70,40 77,59 97,59 81,71 87,91 70,79 53,91 59,71 43,59 63,59" fill="{ad}"/>'
          f'<path d="M112 8 L117 23 L132 28 L117 33 L112 48 L107 33 L92 28 L107 23 Z" fill="#FFFFFF"/>',
          vgrad("g", "#FFF0B8", a)))


def choice_badge(fill, edge, symbol):
    """A round badge for the left end of a choice button: a disc with a darker lower rim."""
    return svg(120, 120,
               f'<circle cx="60" cy="64" r="54" fill="{edge}"/>'
               f'<circle cx="60" cy="58" r="54" fill="{fill}"/>'
               f'<circle cx="60" cy="58" r="46" fill="none" stroke="#FFFFFF" stroke-width="4" '
               f'stroke-opacity="0.45"/>{symbol}')


def choice_icons():
    """The choice menus' marks: what kind of choice a button is (the main line of the story,
    a side matter, the choice that closes the scene) and the best-choice tool's hint."""
    p = P["paper"]
    # Regular: the story goes on, an arrow forward.
    write("UI/choice_regular", choice_badge(P["amber"], P["amber_dark"],
          f'<path d="M34 58 H82 M64 38 L84 58 L64 78" fill="none" stroke="{P["navy"]}" '
          f'stroke-width="12" stroke-linecap="round" stroke-linejoin="round"/>'))
    # Side: a path that forks off the main one.
    write("UI/choice_side", choice_badge(P["teal"], P["teal_dark"],
          f'<path d="M36 84 V56 Q36 36 58 36 H80 M68 24 L82 36 L68 48 M36 60 V30" fill="none" '
          f'stroke="{p}" stroke-width="10" stroke-linecap="round" stroke-linejoin="round"/>'))
    # Final: a flag planted, the scene decided.
    write("UI/choice_final", choice_badge(P["crimson"], P["crimson_dark"],
          f'<path d="M42 88 V28" stroke="{p}" stroke-width="9" stroke-linecap="round"/>'
          f'<path d="M46 30 H84 L74 44 L84 58 H46 Z" fill="{p}"/>'))
    # The hint: a lit bulb on a ring, shown on the recommended choice.
    write("UI/choice_hint", svg(120, 120,
          f'<circle cx="60" cy="60" r="56" fill="{P["night"]}" fill-opacity="0.55"/>'
          f'<circle cx="60" cy="60" r="50" fill="none" stroke="{P["amber"]}" stroke-width="8"/>'
          f'<circle cx="60" cy="50" r="22" fill="#FFE08A"/>'
          f'<rect x="49" y="68" width="22" height="10" rx="3" fill="{P["amber"]}"/>'
          f'<rect x="51" y="80" width="18" height="8" rx="3" fill="{P["amber_dark"]}"/>'
          f'<path d="M60 14 V20 M26 50 H32 M88 50 H94 M36 26 L40 30 M84 26 L80 30" '
          f'stroke="#FFE08A" stroke-width="5" stroke-linecap="round"/>'))


def report_kit():
    """The case report (board, cards, review items and their marks, success panel) and the
    evidence book (page, card, tabs)."""
    write("UI/report_board", svg(1125, 2436,
          f'<rect width="1125" height="2436" fill="url(#board)"/>'
          f'<rect x="40" y="40" width="1045" height="2356" rx="30" fill="none" '
          f'stroke="{P["amber"]}" stroke-opacity="0.35" stroke-width="6"/>'
          + "".join(f'<rect x="0" y="{y}" width="1125" height="3" fill="#FFFFFF" '
                    f'fill-opacity="0.04"/>' for y in range(120, 2436, 120)),
          vgrad("board", P["navy"], P["night"])))
    write("UI/report_card", svg(760, 900,
          f'<rect x="0" y="12" width="760" height="888" rx="36" fill="{P["amber_dark"]}"/>'
          f'<rect x="0" y="0" width="760" height="888" rx="36" fill="{P["paper"]}"/>'
          f'<rect x="0" y="0" width="760" height="150" rx="36" fill="{P["slate"]}"/>'
          f'<rect x="0" y="110" width="760" height="40" fill="{P["slate"]}"/>'
          f'<rect x="60" y="190" width="640" height="470" rx="16" fill="#FFFFFF" '
          f'stroke="{P["paper_dark"]}" stroke-width="6"/>'
          f'<rect x="80" y="690" width="600" height="6" rx="3" fill="{P["amber"]}" '
          f'fill-opacity="0.7"/>'))
    write("UI/report_item", svg(1000, 180,
          f'<rect x="0" y="8" width="1000" height="172" rx="28" fill="{P["paper_dark"]}"/>'
          f'<rect x="0" y="0" width="1000" height="172" rx="28" fill="{P["paper"]}"/>'
          f'<rect x="22" y="14" width="156" height="144" rx="14" fill="#FFFFFF" '
          f'stroke="{P["paper_dark"]}" stroke-width="4"/>'))
    write("UI/report_unknown", svg(160, 160,
          f'<rect width="160" height="160" rx="16" fill="{P["mist"]}"/>'
          f'<path d="M58 58 Q58 34 80 34 Q104 34 104 56 Q104 72 86 80 Q80 84 80 96 V104" '
          f'fill="none" stroke="#FFFFFF" stroke-width="14" stroke-linecap="round"/>'
          f'<circle cx="80" cy="128" r="9" fill="#FFFFFF"/>'))
    # Established: a teal stamp with a tick; not established: a crimson stamp with a cross.
    write("UI/mark_established", svg(150, 150,
          f'<circle cx="75" cy="75" r="68" fill="{P["teal"]}" fill-opacity="0.15" '
          f'stroke="{P["teal"]}" stroke-width="10"/>'
          f'<path d="M42 78 L66 102 L110 52" fill="none" stroke="{P["teal_dark"]}" '
          f'stroke-width="16" stroke-linecap="round" stroke-linejoin="round"/>'))
    write("UI/mark_not_established", svg(150, 150,
          f'<circle cx="75" cy="75" r="68" fill="{P["crimson"]}" fill-opacity="0.12" '
          f'stroke="{P["crimson"]}" stroke-width="10"/>'
          f'<path d="M50 50 L100 100 M100 50 L50 100" stroke="{P["crimson_dark"]}" '
          f'stroke-width="16" stroke-linecap="round"/>'))
    write("UI/report_arrow", svg(130, 130,
          f'<circle cx="65" cy="65" r="60" fill="{P["amber"]}"/>'
          f'<circle cx="65" cy="65" r="60" fill="none" stroke="{P["amber_dark"]}" '
          f'stroke-width="6"/>'
          f'<path d="M52 38 L80 65 L52 92" fill="none" stroke="{P["navy"]}" stroke-width="14" '
          f'stroke-linecap="round" stroke-linejoin="round"/>'))
    rays = "".join(
        f'<path d="M480 330 L{480 + 470 * math.cos(a):.1f} {330 + 470 * math.sin(a):.1f} '
        f'L{480 + 470 * math.cos(a + 0.12):.1f} {330 + 470 * math.sin(a + 0.12):.1f} Z" '
        f'fill="{P["amber"]}" fill-opacity="0.12"/>'
        for a in [i * math.pi / 9 for i in range(18)])
    write("UI/report_success", svg(960, 1100,
          f'<rect x="0" y="0" width="960" height="1100" rx="48" fill="url(#win)"/>' + rays +
          f'<rect x="12" y="12" width="936" height="1076" rx="40" fill="none" '
          f'stroke="{P["amber"]}" stroke-width="10"/>'
          f'<circle cx="480" cy="330" r="120" fill="{P["amber"]}" fill-opacity="0.25"/>',
          vgrad("win", P["slate"], P["night"])))
    write("UI/book_page", svg(1045, 1900,
          f'<rect x="0" y="14" width="1045" height="1886" rx="40" fill="{P["paper_dark"]}"/>'
          f'<rect x="0" y="0" width="1045" height="1886" rx="40" fill="{P["paper"]}"/>'
          f'<rect x="0" y="0" width="60" height="1886" rx="30" fill="{P["navy"]}"/>'
          + "".join(f'<circle cx="30" cy="{y}" r="10" fill="{P["amber"]}"/>'
                    for y in range(160, 1886, 240))))
    write("UI/book_card", svg(440, 560,
          f'<rect x="0" y="8" width="440" height="552" rx="26" fill="{P["paper_dark"]}"/>'
          f'<rect x="0" y="0" width="440" height="552" rx="26" fill="#FFFFFF"/>'
          f'<rect x="0" y="0" width="440" height="70" rx="26" fill="{P["slate"]}"/>'
          f'<rect x="0" y="44" width="440" height="26" fill="{P["slate"]}"/>'))
    write("UI/book_tab", raised(420, 120, 30, P["slate"], P["navy"], P["night"]))
    write("UI/book_tab_on", raised(420, 120, 30, "#FFD27A", P["amber"], P["amber_dark"]))


if __name__ == "__main__":
    ui_kit()
    stage_select_kit()
    icons()
    chapters()
    backgrounds()
    logo()
    economy_kit()
    choice_icons()
    collection_kit()
    report_kit()
    tool_art()
    settings_kit()
