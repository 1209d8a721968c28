"""The option pictures of the first case's seven notes."""
from evidence_parts import H, W, clock_digits, frame, person, shelf_unit
from palette import P
from svgdoc import rgrad


def safe(x, y, open_door):
    body = (f'<rect x="{x}" y="{y}" width="150" height="160" rx="10" fill="#6F7888"/>'
            f'<rect x="{x + 12}" y="{y + 12}" width="126" height="136" rx="6" fill="{P["night"]}"/>')
    if open_door:
        return body + (f'<rect x="{x + 12}" y="{y + 74}" width="126" height="6" fill="#4A5263"/>'
                       f'<polygon points="{x - 70},{y + 20} {x},{y} {x},{y + 160} {x - 70},{y + 140}" '
                       f'fill="#98A1B1"/>'
                       f'<circle cx="{x - 36}" cy="{y + 80}" r="16" fill="#4A5263"/>')
    return body


def warehouse():
    return frame(shelf_unit(40, 60, 200, 300) + shelf_unit(360, 60, 200, 300) +
                 f'<rect x="236" y="170" width="10" height="40" rx="4" fill="{P["crimson"]}"/>'
                 f'<rect x="250" y="280" width="140" height="16" fill="{P["amber_dark"]}"/>'
                 f'<rect x="262" y="296" width="12" height="94" fill="{P["amber_dark"]}"/>'
                 f'<rect x="366" y="296" width="12" height="94" fill="{P["amber_dark"]}"/>'
                 + safe(420, 250, True) +
                 f'<rect x="0" y="390" width="{W}" height="60" fill="{P["night"]}" '
                 f'fill-opacity="0.35"/>', "#2A3656")


def cashier():
    snacks = "".join(f'<rect x="{60 + i * 82}" y="{70 + row * 70}" width="64" height="50" rx="6" '
                     f'fill="{[P["crimson"], P["teal"], P["amber"], P["paper"]][(i + row) % 4]}"/>'
                     for row in range(2) for i in range(6))
    return frame(f'<rect x="40" y="50" width="520" height="160" rx="8" fill="{P["paper_dark"]}"/>'
                 f'{snacks}'
                 f'<rect x="30" y="290" width="540" height="160" fill="{P["teal"]}"/>'
                 f'<rect x="30" y="270" width="540" height="28" rx="6" fill="{P["paper"]}"/>'
                 f'<rect x="30" y="330" width="540" height="16" fill="{P["amber"]}"/>'
                 f'<rect x="200" y="180" width="200" height="96" rx="12" fill="{P["navy"]}"/>'
                 f'<rect x="220" y="196" width="160" height="46" rx="6" fill="{P["teal"]}"/>'
                 f'<rect x="180" y="250" width="240" height="28" rx="6" fill="{P["slate"]}"/>'
                 f'<path d="M418 214 v-12 a16 16 0 0 1 32 0 v12" fill="none" stroke="{P["amber"]}" '
                 f'stroke-width="7"/>'
                 f'<rect x="410" y="212" width="48" height="38" rx="6" fill="{P["amber"]}"/>',
                 "#F3E7C9")


def baton_glowing():
    defs = rgrad("glow", "#7FD8FF", "#2F6BFF", 0.9, 0)
    return frame(f'<circle cx="420" cy="170" r="170" fill="url(#glow)"/>'
                 f'<g transform="rotate(-28 300 225)">'
                 f'<rect x="60" y="205" width="480" height="40" rx="20" fill="#8C96A8"/>'
                 f'<rect x="60" y="205" width="150" height="40" rx="20" fill="{P["ink"]}"/>'
                 f'<rect x="220" y="212" width="300" height="8" rx="4" fill="#FFFFFF" '
                 f'fill-opacity="0.4"/>'
                 f'<ellipse cx="490" cy="225" rx="60" ry="32" fill="#8FE3FF" fill-opacity="0.85"/>'
                 f'<ellipse cx="470" cy="222" rx="26" ry="14" fill="#FFFFFF" fill-opacity="0.8"/>'
                 f'</g>', P["night"], defs)


def cutter_on_box():
    return frame(f'<polygon points="80,200 300,140 520,200 300,260" fill="#D9A86A"/>'
                 f'<polygon points="80,200 300,260 300,420 80,350" fill="#C48A4A"/>'
                 f'<polygon points="520,200 300,260 300,420 520,350" fill="#B07A3E"/>'
                 f'<polygon points="190,170 410,230 410,246 190,186" fill="{P["paper_dark"]}" '
                 f'fill-opacity="0.8"/>'
                 f'<g transform="rotate(-18 300 200)">'
                 f'<rect x="200" y="180" width="190" height="44" rx="14" fill="{P["amber"]}"/>'
                 f'<rect x="214" y="194" width="160" height="10" rx="5" fill="{P["amber_dark"]}"/>'
                 f'<polygon points="390,186 470,186 450,218 390,218" fill="#D5DBE5"/>'
                 f'<path d="M410 186 l-8 32 M430 186 l-8 32" stroke="#9AA3B4" stroke-width="3"/>'
                 f'</g>', "#F3E7C9")


def figure_markers(count):
    """Person-shaped markers on the floor of the scene, as many as the option counts."""
    xs = [300] if count == 1 else [200, 400]
    body = f'<rect x="0" y="300" width="{W}" height="150" fill="{P["slate"]}" fill-opacity="0.6"/>'
    for x in xs:
        body += (person(x, 360, 1.25, P["paper"]) +
                 f'<polygon points="{x + 70},372 {x + 100},318 {x + 130},372" fill="{P["amber"]}"/>'
                 f'<rect x="{x + 92}" y="340" width="16" height="20" fill="{P["night"]}"/>')
    return frame(body, P["navy"])


HEAD_PROFILE = ("M330 90 Q430 90 450 170 L478 230 Q484 242 470 246 L456 248 L462 280 "
                "Q466 316 420 316 L392 318 L390 380 L250 380 L256 320 Q190 300 190 200 "
                "Q190 90 330 90 Z")


def head_wound(at_back):
    """The side view of a head with a ring on the wound the option names."""
    cx, cy = (212, 190) if at_back else (438, 150)
    return frame(f'<path d="{HEAD_PROFILE}" fill="{P["slate"]}"/>'
                 f'<path d="M320 86 Q230 90 200 180 L214 182 Q246 120 322 104 Z" fill="{P["navy"]}"/>'
                 f'<circle cx="408" cy="190" r="9" fill="{P["paper"]}"/>'
                 f'<circle cx="{cx}" cy="{cy}" r="52" fill="{P["crimson"]}" fill-opacity="0.25" '
                 f'stroke="{P["crimson"]}" stroke-width="10"/>'
                 f'<circle cx="{cx}" cy="{cy}" r="12" fill="{P["crimson"]}"/>', P["paper"])


def camera_still(time, someone):
    """A still of the store's one camera, its time code in the corner."""
    lines = "".join(f'<rect x="0" y="{y}" width="{W}" height="3" fill="#FFFFFF" fill-opacity="0.05"/>'
                    for y in range(12, H, 14))
    return frame(f'<rect x="40" y="40" width="520" height="370" fill="#33403A"/>'
                 f'<rect x="380" y="90" width="130" height="250" fill="#1B2420"/>'
                 f'<rect x="60" y="260" width="220" height="150" fill="#4A5A52"/>'
                 f'<rect x="60" y="250" width="220" height="16" fill="#5E7066"/>'
                 + person(440, 340, 0.95, someone, 0.4) + lines +
                 f'<circle cx="80" cy="76" r="14" fill="{P["crimson"]}"/>'
                 f'<rect x="100" y="68" width="60" height="16" rx="4" fill="#FFFFFF" fill-opacity="0.6"/>'
                 f'<rect x="56" y="326" width="290" height="76" rx="8" fill="#000000" '
                 f'fill-opacity="0.6"/>'
                 + clock_digits(time, 74, 334, 30, "#FFFFFF"), P["night"])


def door_scene(out_front):
    """The clerk's silhouette at a door: out through the glass front door with the coin bag,
    or in through the warehouse door."""
    if out_front:
        door = (f'<rect x="150" y="60" width="300" height="340" fill="#C9D6EA"/>'
                f'<rect x="150" y="60" width="300" height="340" fill="none" stroke="{P["slate"]}" '
                f'stroke-width="12"/>'
                f'<rect x="110" y="66" width="110" height="330" fill="#E3ECF7" fill-opacity="0.7" '
                f'stroke="{P["mist"]}" stroke-width="6"/>'
                f'<rect x="380" y="66" width="110" height="330" fill="#E3ECF7" fill-opacity="0.7" '
                f'stroke="{P["mist"]}" stroke-width="6"/>'
                f'<ellipse cx="300" cy="160" rx="160" ry="40" fill="#FFFFFF" fill-opacity="0.5"/>')
        walker = (person(300, 392, 1.2, P["navy"], 0.5) +
                  f'<rect x="352" y="270" width="44" height="40" rx="10" fill="{P["amber"]}"/>'
                  f'<path d="M470 420 h70 m-22 -18 l22 18 l-22 18" fill="none" '
                  f'stroke="{P["teal"]}" stroke-width="10" stroke-linecap="round"/>')
        return frame(door + walker, P["paper"])
    door = (f'<rect x="180" y="70" width="240" height="330" fill="{P["mist"]}"/>'
            f'<rect x="180" y="70" width="240" height="330" fill="none" stroke="{P["amber_dark"]}" '
            f'stroke-width="14"/>'
            f'<polygon points="420,70 500,96 500,380 420,400" fill="#6F7888"/>'
            + shelf_unit(200, 110, 200, 270).replace(P["paper_dark"], P["slate"]))
    walker = (person(300, 392, 1.2, "#0B1020", 0.5) +
              f'<path d="M120 420 h70 m-22 -18 l22 18 l-22 18" fill="none" '
              f'stroke="{P["crimson"]}" stroke-width="10" stroke-linecap="round"/>')
    return frame(door + walker, "#3A4A6B")


def empty_safe():
    return frame(f'<rect x="0" y="360" width="{W}" height="90" fill="{P["night"]}" fill-opacity="0.4"/>'
                 f'<rect x="210" y="90" width="260" height="280" rx="16" fill="#6F7888"/>'
                 f'<rect x="232" y="112" width="216" height="236" rx="8" fill="{P["night"]}"/>'
                 f'<rect x="232" y="226" width="216" height="10" fill="#4A5263"/>'
                 f'<polygon points="90,130 210,90 210,370 90,330" fill="#98A1B1"/>'
                 f'<circle cx="150" cy="230" r="30" fill="#4A5263"/>'
                 f'<circle cx="150" cy="230" r="12" fill="{P["amber"]}"/>'
                 f'<path d="M300 290 q40 -20 80 0" fill="none" stroke="{P["mist"]}" '
                 f'stroke-width="6" stroke-opacity="0.5"/>', P["slate"])


def invoices():
    sheets = ""
    for i, (dx, angle) in enumerate([(-40, -8), (0, 4), (30, -2)]):
        rows = "".join(f'<rect x="{190 + dx}" y="{120 + r * 34}" width="{150 if r % 2 else 200}" '
                       f'height="10" rx="5" fill="{P["mist"]}"/>' for r in range(6))
        sheets += (f'<g transform="rotate({angle} 300 225)">'
                   f'<rect x="{160 + dx}" y="70" width="280" height="330" rx="8" fill="{P["white"]}" '
                   f'stroke="{P["paper_dark"]}" stroke-width="4"/>{rows}</g>')
    return frame(sheets +
                 f'<g transform="rotate(-14 390 300)">'
                 f'<rect x="310" y="250" width="170" height="100" rx="12" fill="none" '
                 f'stroke="{P["crimson"]}" stroke-width="10"/>'
                 f'<rect x="334" y="276" width="122" height="14" rx="7" fill="{P["crimson"]}"/>'
                 f'<rect x="334" y="306" width="90" height="14" rx="7" fill="{P["crimson"]}"/></g>'
                 f'<rect x="200" y="350" width="120" height="10" rx="5" fill="{P["crimson"]}"/>',
                 P["navy"])


# Chapter 1: for each note, the picture of option A and of option B.
CHAPTER_1 = {
    1: (warehouse, cashier),
    2: (baton_glowing, cutter_on_box),
    3: (lambda: figure_markers(1), lambda: figure_markers(2)),
    4: (lambda: head_wound(True), lambda: head_wound(False)),
    5: (lambda: camera_still("02:50", P["teal"]), lambda: camera_still("03:22", P["amber"])),
    6: (lambda: door_scene(True), lambda: door_scene(False)),
    7: (empty_safe, invoices),
}
