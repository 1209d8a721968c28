#!/usr/bin/python3
"""Cuts the game's face (Noto Sans CJK TC, regular and bold) down to the characters its
content uses, for the web package: the whole collections are tens of megabytes, the cut faces
a few hundred kilobytes.

    cut-font.py CONTENT_DIR OUT_DIR   -> OUT_DIR/regular.otf, OUT_DIR/bold.otf
"""
import pathlib
import subprocess
import sys

FACES = {
    "regular.otf": "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "bold.otf": "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
}
FAMILY = "Noto Sans CJK TC"
# Text the player types or the game writes that no content file holds: digits, Latin
# letters and the punctuation of both scripts.
ALWAYS = "".join(chr(c) for c in range(0x20, 0x7F)) + "，。、；：？！「」『』（）…—～·《》〈〉％＋－／"
TEXT_SUFFIXES = {".yaml", ".yml", ".txt", ".lua", ".md", ".json", ".csv"}


def characters_in(content):
    chars = set(ALWAYS)
    for path in pathlib.Path(content).rglob("*"):
        if path.is_file() and path.suffix in TEXT_SUFFIXES:
            chars.update(path.read_text(encoding="utf-8", errors="ignore"))
    return "".join(sorted(c for c in chars if c.isprintable()))


def face_index(collection):
    listing = subprocess.run(["fc-query", "-f", "%{index}\t%{family}\n", collection],
                             check=True, capture_output=True, text=True).stdout
    for line in listing.splitlines():
        index, family = line.split("\t", 1)
        if FAMILY in family.split(","):
            return index
    sys.exit(f"{collection} has no face of {FAMILY}")


def main():
    content, out = sys.argv[1], pathlib.Path(sys.argv[2])
    out.mkdir(parents=True, exist_ok=True)
    text = out / "characters.txt"
    text.write_text(characters_in(content), encoding="utf-8")
    for name, collection in FACES.items():
        subprocess.run(["/usr/bin/python3", "-m", "fontTools.subset", collection, f"--font-number={face_index(collection)}",
                        f"--text-file={text}", "--layout-features=*", "--no-hinting",
                        f"--output-file={out / name}"], check=True)
    text.unlink()


if __name__ == "__main__":
    main()
