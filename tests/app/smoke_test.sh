#!/usr/bin/env bash
# Starts the real program on a real X server, waits for its main window, presses "Kopieer",
# reads the copy text from the X clipboard, opens and closes the print preview and ends the
# program with Escape.
# Usage: smoke_test.sh PATH_TO_ZirnaCards
set -uo pipefail
program=$1
for tool in Xvfb xdotool xclip; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

work=$(mktemp -d)
trap 'kill "$app" "$xvfb" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# -displayfd picks a free display number and tells it once the server is ready.
exec 3<> "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
display=$(head -n1 "$work/display")
[ -n "$display" ] || { echo "FAIL: Xvfb did not start"; exit 1; }
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb

cd "$work"
touch ZirnaCards.bak   # not this run's backup: the program leaves it when it ends
"$program" >"$work/app.log" 2>&1 &
app=$!

win=$(timeout 20 xdotool search --sync --onlyvisible --name '^Zirna DagKaarten vs 4\.4$' | sed -n 1p)
[ -n "$win" ] || { echo "FAIL: main window did not appear"; cat "$work/app.log"; exit 1; }
sleep 0.5
xdotool windowfocus --sync "$win"

# "Kopieer" sits at (23, 586), 75 x 25 in the window.
xdotool mousemove --window "$win" 60 598 click 1
text=""
for _ in $(seq 50); do
  text=$(timeout 2 xclip -o -selection clipboard 2>/dev/null | tr '\r' '\n')
  [ -n "$text" ] && break
  sleep 0.1
done
echo "clipboard:"
echo "$text"
case "$text" in
  "Mijn Zirna kaartjes voor "*"MC: "*) ;;
  *) echo "FAIL: the clipboard does not hold the day spread's copy text"; exit 1 ;;
esac
lines=$(printf '%s\n' "$text" | wc -l)
[ "$lines" -eq 6 ] || { echo "FAIL: expected 6 lines, got $lines"; exit 1; }

# Ctrl+P opens the print preview, which the program loads from its module beside it.
xdotool windowfocus --sync "$win"
xdotool key --window "$win" ctrl+p
preview=$(timeout 20 xdotool search --sync --onlyvisible --name '^Afdrukvoorbeeld' | sed -n 1p)
[ -n "$preview" ] || { echo "FAIL: Ctrl+P showed no print preview"; cat "$work/app.log"; exit 1; }
xdotool windowfocus --sync "$preview"
xdotool key --window "$preview" Escape
for _ in $(seq 100); do
  xdotool search --onlyvisible --name '^Afdrukvoorbeeld' >/dev/null 2>&1 || break
  sleep 0.1
done
xdotool search --onlyvisible --name '^Afdrukvoorbeeld' >/dev/null 2>&1 &&
  { echo "FAIL: Escape did not close the print preview"; exit 1; }

# The main window takes the keyboard back once the preview's modal loop has ended; until it
# has, a key may reach no window, so Escape is given again after a while.
for _ in $(seq 5); do
  xdotool windowfocus --sync "$win" 2>/dev/null
  xdotool key --window "$win" Escape 2>/dev/null
  for _ in $(seq 20); do
    kill -0 "$app" 2>/dev/null || break 2
    sleep 0.1
  done
done
if kill -0 "$app" 2>/dev/null; then echo "FAIL: Escape did not end the program"; exit 1; fi
wait "$app"
rc=$?
[ "$rc" -eq 0 ] || { echo "FAIL: the program ended with $rc"; cat "$work/app.log"; exit 1; }
[ -e ZirnaCards.bak ] || { echo "FAIL: a backup this run did not write was removed"; exit 1; }
echo "smoke test passed"
