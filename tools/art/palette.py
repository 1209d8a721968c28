"""The colours every generated picture of the game shares: the UI kit, the story art."""

PALETTE = {
    "night": "#141B2D",     # deepest background
    "navy": "#1F2A44",      # panels, headers
    "slate": "#3A4A6B",     # secondary surfaces
    "mist": "#8C9BB5",      # muted lines
    "paper": "#F7F1E3",     # cards, note paper
    "paper_dark": "#E6DCC3",
    "amber": "#F2B544",     # primary action, highlights
    "amber_dark": "#C98A1B",
    "crimson": "#D64545",   # markers, warnings
    "crimson_dark": "#A12F2F",
    "teal": "#2FA4A9",      # done / success
    "teal_dark": "#1F7478",
    "ink": "#2B2B33",       # text on paper
    "white": "#FFFFFF",
}
P = PALETTE
CHAPTER_COLOURS = [("#2FA4A9", "#1F7478"), ("#B55BA8", "#7E3B75"), ("#3F7CC9", "#2A568F"),
                   ("#D9774A", "#A2532F")]

# People: skin and hair tones for the portraits, kept few so the cast reads as one set.
SKIN = {"light": "#F3D2B3", "warm": "#E8B98F", "tan": "#C98F65", "shade": "#D9A57E"}
HAIR = {"black": "#23242E", "brown": "#4A3426", "grey": "#A3A7B0", "white": "#D9DBE0"}
