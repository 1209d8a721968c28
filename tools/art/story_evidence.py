"""The option pictures of the case notes ("Evidence/E_ch{c}_{n}_A" and "_B"): each shows what
its option says, drawn with shapes only (the game prints the option's words beside it). The
evidence book and the case report show the same files."""
from evidence_case1 import CHAPTER_1
from evidence_case2 import CHAPTER_2
from evidence_case3 import CHAPTER_3
from evidence_case4 import CHAPTER_4
from svgdoc import write

# For each chapter, for each note: the picture of option A and of option B.
CHAPTERS = {1: CHAPTER_1, 2: CHAPTER_2, 3: CHAPTER_3, 4: CHAPTER_4}


def evidence():
    for chapter, notes in CHAPTERS.items():
        for note, (option_a, option_b) in notes.items():
            write(f"Evidence/E_ch{chapter}_{note}_A", option_a())
            write(f"Evidence/E_ch{chapter}_{note}_B", option_b())
