#!/usr/bin/env python3
"""Writes the story's pictures as SVG into content/art/ in the UI kit's style and from the same
palette (palette.py): the cast's portraits, the option pictures of the case notes, the card
pictures, the stage backgrounds, the notebook and the transition curtain.
    python3 tools/art/make_story_art.py
Every picture comes from this script alone: running it twice gives the same files."""
from story_cards import cards
from story_evidence import evidence
from story_portraits import portraits
from story_stages import stages

if __name__ == "__main__":
    portraits()
    evidence()
    cards()
    stages()
