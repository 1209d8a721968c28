"""The hint tools' pictures and the tool screen's and drawer's pieces: the three tools
(Tool/Tool_<id>_0) and their bag icons (Tool/ToolIcon_<id>_0), the item card, the three faces
of the item's action button, the bag slots and their marks, and the stage's bag drawer.
Written by make_ui_kit.py."""
from palette import P
from svgdoc import dashed_circle, rgrad, svg, vgrad, write


def red_pen(s):
    """The answer hint: a red pen circling the right answer."""
    k = s / 400
    return (f'<ellipse cx="{170 * k}" cy="{250 * k}" rx="{120 * k}" ry="{80 * k}" fill="none" '
            f'stroke="{P["crimson"]}" stroke-width="{14 * k}"/>'
            f'<rect x="{110 * k}" y="{228 * k}" width="{120 * k}" height="{12 * k}" rx="{6 * k}" fill="{P["mist"]}"/>'
            f'<rect x="{110 * k}" y="{258 * k}" width="{90 * k}" height="{12 * k}" rx="{6 * k}" fill="{P["mist"]}"/>'
            f'<g transform="rotate(40 {260 * k} {170 * k})">'
            f'<rect x="{230 * k}" y="{20 * k}" width="{60 * k}" height="{240 * k}" rx="{14 * k}" fill="{P["crimson"]}"/>'
            f'<rect x="{230 * k}" y="{20 * k}" width="{60 * k}" height="{60 * k}" rx="{14 * k}" fill="{P["crimson_dark"]}"/>'
            f'<rect x="{282 * k}" y="{40 * k}" width="{12 * k}" height="{90 * k}" rx="{5 * k}" fill="{P["amber"]}"/>'
            f'<polygon points="{230 * k},{255 * k} {290 * k},{255 * k} {260 * k},{320 * k}" fill="{P["paper_dark"]}"/>'
            f'<polygon points="{250 * k},{298 * k} {270 * k},{298 * k} {260 * k},{320 * k}" fill="{P["crimson"]}"/>'
            f'</g>')


def compass(s):
    """The choice hint: a compass whose needle points the way on."""
    k = s / 400
    c = 200 * k
    ticks = "".join(f'<rect x="{c - 5 * k}" y="{c - 150 * k}" width="{10 * k}" height="{26 * k}" '
                    f'rx="{4 * k}" fill="{P["navy"]}" transform="rotate({a} {c} {c})"/>'
                    for a in range(0, 360, 45))
    return (f'<circle cx="{c}" cy="{c + 8 * k}" r="{170 * k}" fill="{P["amber_dark"]}"/>'
            f'<circle cx="{c}" cy="{c}" r="{170 * k}" fill="url(#rim)"/>'
            f'<circle cx="{c}" cy="{c}" r="{140 * k}" fill="{P["paper"]}"/>' + ticks +
            f'<polygon points="{c},{c - 120 * k} {c + 28 * k},{c} {c - 28 * k},{c}" fill="{P["crimson"]}" '
            f'transform="rotate(30 {c} {c})"/>'
            f'<polygon points="{c},{c + 120 * k} {c + 28 * k},{c} {c - 28 * k},{c}" fill="{P["slate"]}" '
            f'transform="rotate(30 {c} {c})"/>'
            f'<circle cx="{c}" cy="{c}" r="{18 * k}" fill="{P["navy"]}"/>')


def form_sheet(s):
    """The evidence retry: a form with an evidence tag clipped to it and a check box."""
    k = s / 400
    lines = "".join(f'<rect x="{110 * k}" y="{(170 + i * 44) * k}" width="{(150 if i % 2 else 190) * k}" '
                    f'height="{12 * k}" rx="{6 * k}" fill="{P["mist"]}"/>' for i in range(4))
    return (f'<rect x="{70 * k}" y="{50 * k}" width="{260 * k}" height="{320 * k}" rx="{18 * k}" '
            f'fill="{P["paper_dark"]}" transform="rotate(-6 {200 * k} {210 * k})"/>'
            f'<rect x="{80 * k}" y="{40 * k}" width="{260 * k}" height="{320 * k}" rx="{18 * k}" fill="{P["paper"]}" '
            f'stroke="{P["navy"]}" stroke-width="{8 * k}"/>'
            f'<rect x="{80 * k}" y="{40 * k}" width="{260 * k}" height="{80 * k}" rx="{18 * k}" fill="{P["teal"]}"/>'
            f'<rect x="{80 * k}" y="{100 * k}" width="{260 * k}" height="{20 * k}" fill="{P["teal"]}"/>' + lines +
            f'<rect x="{250 * k}" y="{280 * k}" width="{56 * k}" height="{56 * k}" rx="{8 * k}" fill="none" '
            f'stroke="{P["navy"]}" stroke-width="{7 * k}"/>'
            f'<path d="M{258 * k} {306 * k} l{14 * k} {16 * k} l{30 * k} {-38 * k}" fill="none" '
            f'stroke="{P["crimson"]}" stroke-width="{10 * k}" stroke-linecap="round"/>'
            f'<rect x="{240 * k}" y="{16 * k}" width="{40 * k}" height="{70 * k}" rx="{10 * k}" fill="none" '
            f'stroke="{P["slate"]}" stroke-width="{9 * k}"/>')


TOOLS = [red_pen, compass, form_sheet]


def tool_pictures():
    for tool_id, draw in enumerate(TOOLS):
        write(f"Tool/Tool_{tool_id}_0", svg(400, 400, draw(400), vgrad("rim", "#FFE08A", P["amber"])))
        # The bag icon: the same tool on a paper disc, small enough for a slot.
        write(f"Tool/ToolIcon_{tool_id}_0", svg(
            160, 160,
            f'<circle cx="80" cy="84" r="76" fill="{P["paper_dark"]}"/>'
            f'<circle cx="80" cy="80" r="76" fill="{P["paper"]}"/>'
            f'<g transform="translate(16 16)">{draw(128)}</g>',
            vgrad("rim", "#FFE08A", P["amber"])))


def face(name, top, bottom, edge, symbol):
    """One face of an item's action button: a raised plate with its sign at the left; the
    engine writes the word beside it."""
    write(f"UI/{name}", svg(
        300, 120,
        f'<rect x="0" y="10" width="300" height="110" rx="36" fill="{edge}"/>'
        f'<rect x="0" y="0" width="300" height="110" rx="36" fill="url(#f)"/>'
        f'<rect x="22" y="8" width="256" height="28" rx="14" fill="#FFFFFF" fill-opacity="0.2"/>'
        f'<g transform="translate(18 15)">{symbol}</g>',
        vgrad("f", top, bottom)))


def shop_pieces():
    n, a, c, p = P["navy"], P["amber"], P["crimson"], P["paper"]
    write("UI/tool_item_card", svg(960, 300,
          f'<rect x="0" y="12" width="960" height="288" rx="40" fill="{P["night"]}" fill-opacity="0.45"/>'
          f'<rect x="0" y="0" width="960" height="288" rx="40" fill="{p}"/>'
          f'<rect x="24" y="24" width="240" height="240" rx="30" fill="{P["paper_dark"]}"/>'
          f'<rect x="0" y="0" width="960" height="288" rx="40" fill="none" stroke="{a}" stroke-width="6"/>'))
    write("UI/tool_lock_veil", svg(960, 300,
          f'<rect x="0" y="0" width="960" height="288" rx="40" fill="{P["night"]}" fill-opacity="0.55"/>'))
    coin = (f'<circle cx="40" cy="40" r="32" fill="{P["amber_dark"]}"/>'
            f'<circle cx="40" cy="37" r="32" fill="#FFE08A"/>'
            f'<circle cx="40" cy="37" r="22" fill="none" stroke="{P["amber_dark"]}" stroke-width="5"/>')
    face("tool_face_buy", "#FFD27A", a, P["amber_dark"], coin)
    bag = (f'<rect x="8" y="22" width="64" height="54" rx="12" fill="{p}"/>'
           f'<path d="M24 24 v-8 a16 16 0 0 1 32 0 v8" fill="none" stroke="{p}" stroke-width="7"/>'
           f'<path d="M40 34 v28 M28 50 l12 12 l12 -12" fill="none" stroke="{P["teal_dark"]}" '
           f'stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>')
    face("tool_face_equip", "#7FD1D4", P["teal"], P["teal_dark"], bag)
    key = (f'<circle cx="26" cy="40" r="18" fill="none" stroke="{p}" stroke-width="9"/>'
           f'<path d="M44 40 H76 M64 40 v14 M74 40 v10" fill="none" stroke="{p}" stroke-width="9" '
           f'stroke-linecap="round"/>')
    face("tool_face_unlock", "#EE7070", c, P["crimson_dark"], key)


def bag_pieces():
    n, a, p, m = P["navy"], P["amber"], P["paper"], P["mist"]
    write("UI/tool_slot", svg(200, 200,
          f'<rect x="0" y="8" width="200" height="192" rx="36" fill="{P["night"]}" fill-opacity="0.5"/>'
          f'<rect x="0" y="0" width="200" height="192" rx="36" fill="url(#g)"/>'
          f'<rect x="6" y="6" width="188" height="180" rx="30" fill="none" stroke="{a}" stroke-width="6"/>',
          vgrad("g", P["slate"], n)))
    write("UI/tool_slot_empty", svg(200, 200,
          dashed_circle(100, 96, 62, m, 7, dashes=24) +
          f'<path d="M100 72 V120 M76 96 H124" stroke="{m}" stroke-width="10" stroke-linecap="round"/>'))
    write("UI/tool_slot_lock", svg(200, 200,
          f'<rect x="0" y="0" width="200" height="192" rx="36" fill="{P["night"]}" fill-opacity="0.7"/>'
          f'<path d="M70 92 v-18 a30 30 0 0 1 60 0 v18" fill="none" stroke="{m}" stroke-width="12"/>'
          f'<rect x="56" y="90" width="88" height="66" rx="14" fill="{a}"/>'
          f'<circle cx="100" cy="118" r="10" fill="{n}"/>'))
    write("UI/tool_drawer", svg(620, 240,
          f'<rect x="0" y="8" width="620" height="232" rx="40" fill="{P["night"]}" fill-opacity="0.5"/>'
          f'<rect x="0" y="0" width="620" height="232" rx="40" fill="url(#g)"/>'
          f'<rect x="5" y="5" width="610" height="222" rx="35" fill="none" stroke="{a}" stroke-width="5"/>',
          vgrad("g", P["slate"], n)))
    # A satchel, wider than tall, with a low handle, a flap and its clasp: a bag at a glance,
    # never a lock.
    write("UI/tool_drawer_handle", svg(120, 120,
          f'<rect x="-40" y="0" width="160" height="120" rx="34" fill="{n}"/>'
          f'<rect x="-40" y="4" width="156" height="112" rx="30" fill="none" stroke="{a}" stroke-width="5"/>'
          f'<path d="M40 44 q20 -26 40 0" fill="none" stroke="{a}" stroke-width="6" stroke-linecap="round"/>'
          f'<path d="M20 46 h80 l6 48 a8 8 0 0 1 -8 9 h-76 a8 8 0 0 1 -8 -9 z" fill="{a}"/>'
          f'<path d="M20 46 h80 l2 16 q-42 16 -84 0 z" fill="{P["amber_dark"]}"/>'
          f'<rect x="53" y="60" width="14" height="16" rx="3" fill="{p}"/>'))
    write("UI/tool_drawer_open", svg(120, 120,
          f'<rect x="-40" y="0" width="160" height="120" rx="34" fill="{a}" fill-opacity="0.35"/>'))
    write("UI/tool_wrong_timing", svg(120, 120,
          f'<circle cx="60" cy="60" r="54" fill="none" stroke="{P["crimson"]}" stroke-width="12"/>'
          f'<path d="M24 96 L96 24" stroke="{P["crimson"]}" stroke-width="12" stroke-linecap="round"/>'))


def tool_art():
    tool_pictures()
    shop_pieces()
    bag_pieces()
