"""What the stage backgrounds share: the full canvas (1125 x 2436; few shapes so they
rasterise fast, the lower part quiet under the dialogue), fog, and the squad's meeting room
where every case ends."""
from palette import P
from svgdoc import svg, vgrad

W, H = 1125, 2436


def fog(y, opacity):
    return (f'<ellipse cx="300" cy="{y}" rx="700" ry="90" fill="#FFFFFF" fill-opacity="{opacity}"/>'
            f'<ellipse cx="900" cy="{y + 60}" rx="600" ry="70" fill="#FFFFFF" '
            f'fill-opacity="{opacity}"/>')


def meeting_room(pinned=""):
    """Stage 4 of every case: the squad's meeting room on the morning of the briefing; `pinned`
    is what the case has put up on the whiteboard."""
    defs = vgrad("wall", "#DCE3EC", "#AEB9CB")
    notes = "".join(f'<rect x="{200 + (k % 2) * 380}" y="{560 + (k // 2) * 70}" '
                    f'width="{300 - (k % 3) * 60}" height="14" rx="7" fill="{P["mist"]}"/>'
                    for k in range(8))
    photos = "".join(f'<rect x="{x}" y="{y}" width="130" height="100" fill="{P["paper"]}" '
                     f'transform="rotate({a} {x + 65} {y + 50})"/>'
                     f'<circle cx="{x + 65}" cy="{y - 2}" r="10" fill="{P["crimson"]}"/>'
                     for x, y, a in [(220, 880, -4), (420, 890, 3), (640, 875, -2)])
    body = (f'<rect width="{W}" height="{H}" fill="url(#wall)"/>'
            f'<rect x="0" y="0" width="{W}" height="260" fill="#FFF3C4" fill-opacity="0.5"/>'
            f'<rect x="140" y="460" width="845" height="600" rx="14" fill="{P["white"]}" '
            f'stroke="{P["mist"]}" stroke-width="16"/>{notes}{photos}'
            f'<path d="M240 770 h240 M560 790 l120 -60" stroke="{P["crimson"]}" stroke-width="10" '
            f'stroke-linecap="round"/>{pinned}'
            f'<rect x="140" y="1060" width="845" height="24" fill="{P["mist"]}"/>'
            f'<rect x="0" y="1500" width="{W}" height="{H - 1500}" fill="#6B4A32"/>'
            f'<polygon points="0,1500 {W},1500 {W},1620 0,1620" fill="#8A6244"/>'
            f'<rect x="800" y="1400" width="90" height="110" rx="12" fill="{P["paper"]}"/>'
            f'<path d="M830 1380 q-14 -30 0 -60 M862 1380 q-14 -30 0 -60" fill="none" '
            f'stroke="#FFFFFF" stroke-width="8" stroke-linecap="round"/>')
    return svg(W, H, body, defs)

