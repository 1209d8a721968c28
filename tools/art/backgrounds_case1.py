"""The backgrounds of the first case's stages."""
from background_parts import H, W, fog, meeting_room
from palette import P
from svgdoc import rgrad, svg, vgrad


def night_store():
    """Stage 1: the corner store at four in the morning, in fog, behind police tape."""
    defs = vgrad("sky", P["night"], "#33457A") + rgrad("lamp", "#FFF3C4", "#FFF3C4", 0.5, 0)
    windows = "".join(f'<rect x="{x}" y="1180" width="230" height="400" fill="#FFF3C4"/>'
                      f'<rect x="{x}" y="1180" width="230" height="400" fill="none" '
                      f'stroke="{P["slate"]}" stroke-width="12"/>' for x in (110, 785))
    shelves = "".join(f'<rect x="{x + 20}" y="{y}" width="190" height="18" fill="{P["mist"]}"/>'
                      for x in (110, 785) for y in (1290, 1400, 1510))
    tape = "".join(f'<polygon points="{x},1700 {x + 60},1700 {x + 20},1760 {x - 40},1760" '
                   f'fill="{P["night"]}"/>' for x in range(0, W + 60, 120))
    body = (f'<rect width="{W}" height="{H}" fill="url(#sky)"/>'
            f'<rect x="0" y="760" width="{W}" height="1000" fill="#2A3656"/>'
            f'<rect x="60" y="960" width="1005" height="800" fill="{P["navy"]}"/>'
            f'<rect x="60" y="960" width="1005" height="130" fill="{P["teal"]}"/>'
            f'<rect x="60" y="1090" width="1005" height="26" fill="{P["amber"]}"/>'
            f'<rect x="420" y="996" width="285" height="58" rx="29" fill="{P["paper"]}"/>'
            f'{windows}{shelves}'
            f'<rect x="400" y="1180" width="325" height="580" fill="#CFE0F0"/>'
            f'<rect x="560" y="1180" width="6" height="580" fill="{P["slate"]}"/>'
            f'<rect x="0" y="1760" width="{W}" height="{H - 1760}" fill="#0B1020"/>'
            f'<ellipse cx="560" cy="1790" rx="520" ry="60" fill="#FFF3C4" fill-opacity="0.12"/>'
            f'<rect x="0" y="1700" width="{W}" height="60" fill="{P["amber"]}"/>{tape}'
            f'<circle cx="120" cy="880" r="180" fill="url(#lamp)"/>'
            f'<circle cx="1000" cy="1650" r="160" fill="{P["crimson"]}" fill-opacity="0.18"/>'
            f'<circle cx="1100" cy="1650" r="120" fill="#3F7CC9" fill-opacity="0.18"/>'
            + fog(900, 0.08) + fog(1620, 0.1) + fog(420, 0.05))
    return svg(W, H, body, defs)


def monitor_room():
    """Stage 2: the forensic team's video room, a wall of camera screens."""
    defs = vgrad("room", "#0E1428", P["navy"]) + rgrad("glow", "#8FE3B0", "#8FE3B0", 0.25, 0)
    screens = ""
    for row in range(3):
        for col in range(3):
            x, y = 110 + col * 310, 500 + row * 260
            lit = (row + col) % 3 == 1
            screens += (f'<rect x="{x}" y="{y}" width="290" height="230" rx="10" fill="{P["night"]}"/>'
                        f'<rect x="{x + 14}" y="{y + 14}" width="262" height="202" '
                        f'fill="{"#4F6A5C" if lit else "#33403A"}"/>'
                        f'<rect x="{x + 40}" y="{y + 110}" width="110" height="106" fill="#2A3630"/>'
                        f'<circle cx="{x + 34}" cy="{y + 34}" r="9" fill="{P["crimson"]}"/>')
    body = (f'<rect width="{W}" height="{H}" fill="url(#room)"/>'
            f'<circle cx="560" cy="880" r="700" fill="url(#glow)"/>{screens}'
            f'<rect x="0" y="1360" width="{W}" height="60" fill="{P["slate"]}"/>'
            f'<rect x="0" y="1420" width="{W}" height="{H - 1420}" fill="#10172A"/>'
            f'<rect x="330" y="1300" width="460" height="60" rx="10" fill="{P["night"]}"/>'
            f'<rect x="350" y="1312" width="420" height="14" rx="7" fill="{P["mist"]}" '
            f'fill-opacity="0.5"/>'
            f'<path d="M900 1360 v-200 l80 -60" fill="none" stroke="{P["mist"]}" stroke-width="14"/>'
            f'<polygon points="940,1080 1040,1060 1020,1140" fill="{P["amber"]}"/>'
            f'<ellipse cx="1000" cy="1360" rx="160" ry="30" fill="{P["amber"]}" fill-opacity="0.2"/>')
    return svg(W, H, body, defs)


def back_alley():
    """Stage 3: the back alley at dusk, where the partner's car stood."""
    defs = vgrad("dusk", "#D96B5A", "#F6C27A")
    bricks = "".join(f'<rect x="{x}" y="{y}" width="{w}" height="8" fill="#000000" fill-opacity="0.12"/>'
                     for x, w in ((0, 300), (825, 300)) for y in range(700, 1800, 90))
    body = (f'<rect width="{W}" height="{H}" fill="url(#dusk)"/>'
            f'<circle cx="562" cy="560" r="110" fill="#FFE9A8" fill-opacity="0.8"/>'
            f'<polygon points="0,300 300,600 300,1800 0,2000" fill="#5B3F46"/>'
            f'<polygon points="{W},300 825,600 825,1800 {W},2000" fill="#4A3238"/>{bricks}'
            f'<rect x="120" y="1140" width="150" height="420" fill="{P["slate"]}"/>'
            f'<rect x="232" y="1340" width="24" height="60" rx="6" fill="{P["mist"]}"/>'
            f'<polygon points="300,1800 825,1800 {W},2000 {W},{H} 0,{H} 0,2000" fill="#2E2430"/>'
            f'<path d="M380 1690 q40 -110 180 -120 h120 q100 10 150 120 z" fill="#B8C0CC"/>'
            f'<rect x="340" y="1680" width="480" height="110" rx="40" fill="#C9D0DA"/>'
            f'<rect x="470" y="1590" width="200" height="70" rx="14" fill="#6F7888"/>'
            f'<circle cx="430" cy="1790" r="44" fill="{P["night"]}"/>'
            f'<circle cx="730" cy="1790" r="44" fill="{P["night"]}"/>'
            f'<rect x="350" y="1710" width="50" height="24" rx="8" fill="{P["amber"]}"/>'
            f'<rect x="760" y="1710" width="50" height="24" rx="8" fill="{P["crimson"]}"/>')
    return svg(W, H, body, defs)



BACKGROUNDS_1 = {"shop_front": night_store, "cctv_room": monitor_room, "back_alley": back_alley,
                 "stage1-4": meeting_room}
