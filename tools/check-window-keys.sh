#!/bin/sh
# Plays the game in a window under a virtual display with real key presses: clicks through the
# main screen and the case list into stage 1-1, then Space and Return (each steps a line: the
# read marks in the database count them), Escape and Backspace (the back key: the exit panel
# opens, closes, opens) and F11 twice (the display and back). It prints what it saw and leaves
# the last frame in $OUT/last.png.
#   tools/check-window-keys.sh [CASEBOOK] [OUT]
# Needs xvfb, xdotool, x11-utils and sqlite3.
set -e
GAME=${1:-build/dev/app/casebook}
OUT=${2:-$(mktemp -d)}
DISPLAY_NUMBER=:$((90 + $$ % 9))
Xvfb "$DISPLAY_NUMBER" -screen 0 1280x1024x24 >/dev/null 2>&1 &
XVFB=$!
trap 'kill $XVFB 2>/dev/null' EXIT
export DISPLAY=$DISPLAY_NUMBER
sleep 1
mkdir -p "$OUT/data"
SDL_AUDIODRIVER=dummy "$GAME" --data-dir "$OUT/data" --content content --seconds 32 \
    --screenshot "$OUT/last.png" >"$OUT/game.log" 2>&1 &
GAME_PID=$!
sleep 4
WINDOW=$(xwininfo -root -tree | grep '菜鳥' | awk '{print $1}' | head -1)
SIZE=$(xwininfo -id "$WINDOW" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')
# A click at a share of the window's width and height.
click() {
    set -- "$1" "$2" $SIZE
    xdotool mousemove --window "$WINDOW" "$(awk "BEGIN {print int($1 * $3)}")" \
        "$(awk "BEGIN {print int($2 * $4)}")" click 1
}
click 0.5 0.596; sleep 2    # 開始調查
click 0.5 0.198; sleep 1.5  # the first case's header
click 0.144 0.304; sleep 1.5  # its first stage
click 0.598 0.891; sleep 7  # 開始調查 on the start page, then the stage's opening cover
# Without a window manager the keys go to the window under the mouse.
xdotool mousemove --window "$WINDOW" 10 10
reads() { sqlite3 "$OUT/data/casebook.db" "SELECT count(*) FROM prefs WHERE key LIKE 'READ:%'"; }
echo "lines read: $(reads)"
xdotool key space; sleep 2; echo "after Space: $(reads)"
xdotool key Return; sleep 2; echo "after Return: $(reads)"
xdotool key Escape; sleep 1; xdotool key BackSpace; sleep 1; xdotool key BackSpace; sleep 1
xdotool key F11; sleep 1; xdotool key F11; sleep 1
wait $GAME_PID || true
grep -E 'fills the display|in a window' "$OUT/game.log" || true
echo "last frame (the exit panel open): $OUT/last.png"
