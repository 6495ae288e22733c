#!/usr/bin/env bash
# Starts the real program under Xvfb, opens each of the four card windows, the list and the
# help, and saves a screenshot of each in shots/ (QT_SCALE_FACTOR=2 also works: set it in the
# environment to see the high-density look). With --readme it also refreshes the two pictures
# the README shows (docs/).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
source scripts/packages.sh
scripts/ensure-packages.sh "${BUILD_PACKAGES[@]}" xvfb xauth xdotool imagemagick
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DZIRNA_TESTS=OFF >/dev/null
cmake --build build-release -j"$(nproc)"

out="$root/shots"
mkdir -p "$out"
work=$(mktemp -d)
trap 'kill "${app:-}" "${xvfb:-}" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
exec 3<> "$work/display"
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")" QT_QPA_PLATFORM=xcb
scale=${QT_SCALE_FACTOR:-1}

# A small journal, so the list window has something to show.
printf '%s\r\n' \
  "14.feb.24 (01) Begin, 05) Huis, 72) Optimisme) / 01 05 72" \
  "15.feb.24 *(mijn vraag) / 05 12 40 17 52" \
  "16.feb.24 #(9-Kaart) / 25 17 69 05 12 40 02 52 05" > "$work/ZirnaCards.txt"
cd "$work"
"$root/build-release/src/ZirnaCards" >"$work/app.log" 2>&1 &
app=$!

window() { timeout 20 xdotool search --sync --onlyvisible --name "$1" | head -n1; }
# Clicks at a point given in the layout's pixels, scaled like the windows are.
click() { xdotool mousemove --window "$1" "$(( $2 * scale ))" "$(( $3 * scale ))" click 1; sleep 0.6; }
key() { xdotool windowfocus --sync "$1"; xdotool key --window "$1" "$2"; sleep 0.6; }
shot() { sleep 0.4; import -window "$1" "$out/$2.png"; echo "shots/$2.png"; }

main=$(window '^Zirna DagKaarten vs 4\.4$'); sleep 1
shot "$main" main
click "$main" 377 556; three=$(window '^3 Dagkaartjes$'); shot "$three" three-cards
key "$three" Home
click "$main" 377 585; five=$(window '^Lijn van 5$'); shot "$five" line-of-five
key "$five" Home
click "$main" 377 614; nine=$(window '^9-Kaart Kruis\+Vierkant$'); shot "$nine" nine-cards
key "$nine" End; list=$(window '^ZirnaCards\.txt$'); shot "$list" list
click "$nine" 426 322; help=$(window '^Help Info$'); shot "$help" help

if [ "${1:-}" = "--readme" ]; then
  mkdir -p "$root/docs"
  cp "$out/main.png" "$root/docs/main-window.png"
  cp "$out/nine-cards.png" "$root/docs/nine-card-window.png"
fi
