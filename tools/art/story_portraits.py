"""Bust portraits of the cast for the dialogue's subtitle panels, on a transparent ground.
Each portrait is one head over one outfit, built from a few shared parts so the cast reads as
one set. A portrait is 400 pixels wide; the few wider ones (more than 500 pixels) are the ones
the dialogue panel shifts left to keep them on screen."""
import portrait_props as props
from palette import HAIR
from portrait_cast import CAST
from portrait_clothes import outfit
from portrait_parts import HEIGHT, face, flush, glasses, hair_back, hair_front, hat, moustache, neck, stubble
from svgdoc import svg, write

EXTRAS_BEHIND = {"blanket"}   # drawn before the head
EXTRAS = {"stubble": stubble, "thermos": props.thermos, "glasses": glasses,
          "moustache": lambda c: moustache(c, HAIR["grey"]), "milk_tea": props.milk_tea,
          "headset": props.headset, "flush": flush}
# Later cases' props: each one is drawn by the function of the same name.
EXTRAS.update({name: getattr(props, name) for name in (
    "mole", "jade_earrings", "loupe", "phone_call", "umbrella", "ear_hand", "scarf", "tea_tray",
    "glove", "lantern_frame", "tanghulu", "filming_phone", "folder", "tablet", "pearl_pole",
    "gold_watch", "keys", "towel_neck", "tea_cup", "sweat", "lanyard")})


def portrait(who):
    width = who.get("width", 400)
    c = width // 2
    extras = who.get("extras", ())
    parts = [hair_back(c, who["style"], who["hair"])]
    if "blanket" in extras:
        parts.append(neck(c, who["skin"]) + props.blanket(c, width))
    else:
        parts.append(outfit(c, who["outfit"], who["colour"], who["skin"]))
    parts.append(face(c, who["skin"], who["hair"], who["mood"], who["mouth"],
                      who.get("eyes", "open"), who.get("lines", False)))
    parts.append(hair_front(c, who["style"], who["hair"]))
    parts.append(hat(c, who.get("hat")))
    parts += [EXTRAS[e](c) for e in extras if e not in EXTRAS_BEHIND]
    return svg(width, HEIGHT, "".join(parts))


def portraits():
    for name, who in CAST.items():
        write(f"Portraits/{name}", portrait(who))
