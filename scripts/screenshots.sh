#!/usr/bin/env bash
# Starts the real program under Xvfb, opens each of the four card windows, the list, its card
# statistics and the help, and saves a screenshot of each in shots/ (QT_SCALE_FACTOR=2 also
# works: set it in the environment to see the high-density look). With --readme it also
# refreshes the pictures the README shows (docs/), a printed page among them.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
source scripts/packages.sh
scripts/ensure-packages.sh "${BUILD_PACKAGES[@]}" xvfb xauth xdotool imagemagick poppler-utils
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DZIRNA_TESTS=OFF >/dev/null
cmake --build build-release -j"$(nproc)"

out="$root/shots"
mkdir -p "$out"
work=$(mktemp -d)
trap 'kill "${app:-}" "${xvfb:-}" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
exec 3<> "$work/display"
scale=${QT_SCALE_FACTOR:-1}
# A screen as large in layout pixels at every scale factor.
Xvfb -displayfd 3 -screen 0 "$((1600 * scale))x$((1200 * scale))x24" -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")" QT_QPA_PLATFORM=xcb

# A small journal, so the list window and the card statistics have something to show: three
# lines as written by hand, then a few months of made-up readings.
{
  printf '%s\r\n' \
    "14.feb.24 (01) Begin, 05) Huis, 72) Optimisme) / 01 05 72" \
    "15.feb.24 *(mijn vraag) / 05 12 40 17 52" \
    "16.feb.24 #(9-Kaart) / 25 17 69 05 12 40 02 52 05"
  months=(jan feb mrt apr mei jun)
  questions=("werk" "de verhuizing" "mijn gezondheid" "de reis" "familie" "geld lenen")
  card() { local n=$(( RANDOM % 72 + 1 )); (( RANDOM % 4 == 0 )) && n=$(( RANDOM % 6 * 7 + 5 )); printf '%02d' "$n"; }
  for i in $(seq 0 59); do
    date=$(printf '%02d.%s.25' $(( i % 28 + 1 )) "${months[$(( i / 10 ))]}")
    q="vraag over ${questions[$(( RANDOM % 6 ))]}"
    case $(( i % 3 )) in
      0) printf '%s (%s) / %s %s %s\r\n' "$date" "$q" "$(card)" "$(card)" "$(card)" ;;
      1) printf '%s *(%s) / %s %s %s %s %s\r\n' "$date" "$q" "$(card)" "$(card)" "$(card)" "$(card)" "$(card)" ;;
      2) printf '%s #(9-Kaart) / %s %s %s %s %s %s %s %s %s\r\n' "$date" "$(card)" "$(card)" "$(card)" \
           "$(card)" "$(card)" "$(card)" "$(card)" "$(card)" "$(card)" ;;
    esac
  done
} > "$work/ZirnaCards.txt"
cd "$work"
"$root/build-release/src/ZirnaCards" >"$work/app.log" 2>&1 &
app=$!

window() { timeout 20 xdotool search --sync --onlyvisible --name "$1" | sed -n 1p; }
# Clicks at a point given in the layout's pixels, scaled like the windows are.
click() { xdotool mousemove --window "$1" "$(( $2 * scale ))" "$(( $3 * scale ))" click 1; sleep 0.6; }
# Typed as on the keyboard, into the window that has the focus (a key sent to one window
# with --window goes astray when the program still takes another window for the focused one).
key() { xdotool windowfocus --sync "$1"; xdotool key "$2"; sleep 0.6; }
shot() { sleep 0.4; import -window "$1" "$out/$2.png"; echo "shots/$2.png"; }
# Clicks a button of window $1 at $2,$3 until the window titled $4 is on screen (a click that
# lands while a window is still being mapped can get lost); prints that window's id.
open_with() {
  local id
  for _ in 1 2 3; do
    click "$1" "$2" "$3"
    id=$(timeout 5 xdotool search --sync --onlyvisible --name "$4" | sed -n 1p) || true
    [ -n "$id" ] && { echo "$id"; return 0; }
  done
  echo "Venster niet gevonden: $4" >&2
  return 1
}

main_title='^Zirna DagKaarten vs 4\.4$'
main=$(window "$main_title"); sleep 1
shot "$main" main
three=$(open_with "$main" 377 556 '^3 Dagkaartjes$'); shot "$three" three-cards
# Home brings the main window back; wait until it is on screen before clicking in it.
key "$three" Home; window "$main_title" >/dev/null
five=$(open_with "$main" 377 585 '^Lijn van 5$'); shot "$five" line-of-five
key "$five" Home; window "$main_title" >/dev/null
nine=$(open_with "$main" 377 614 '^9-Kaart Kruis\+Vierkant$'); shot "$nine" nine-cards
key "$nine" End; list=$(window '^ZirnaCards\.txt$'); shot "$list" list
# The statistics of every kind: the list came narrowed to nine cards, so check the other boxes.
click "$list" 20 530; click "$list" 147 530
# A search for a card name that is also a word: the bar counts both, and the statistics say
# what they count; the chart's keys on card 15.
key "$list" ctrl+f; xdotool type --delay 80 geld; sleep 0.6; shot "$list" list-search
key "$list" ctrl+i; stats=$(window '^Kaartstatistiek$')
# The story of card 15, chosen with Enter on its bar.
xdotool key --delay 30 --repeat 14 Right; key "$stats" Return; sleep 0.4; shot "$stats" statistics
key "$stats" Escape
help=$(open_with "$nine" 426 322 '^Help Info$'); shot "$help" help

# A reading on paper: Ctrl+P in the nine-card window opens the print preview, Ctrl+S in it saves
# the page as PDF through the file dialog, and pdftoppm makes a picture of that page.
key "$nine" ctrl+p; preview=$(window '^Afdrukvoorbeeld'); shot "$preview" print-preview
key "$preview" ctrl+s; save=$(window '^Opslaan als PDF$')
xdotool windowfocus --sync "$save"; xdotool key ctrl+a
xdotool type --delay 20 "$work/lezing.pdf"; sleep 0.3; xdotool key Return
for _ in $(seq 50); do [ -s "$work/lezing.pdf" ] && break; sleep 0.2; done
pdftoppm -png -r 70 -singlefile "$work/lezing.pdf" "$out/printed-reading"
echo "shots/printed-reading.png"

if [ "${1:-}" = "--readme" ]; then
  mkdir -p "$root/docs"
  cp "$out/main.png" "$root/docs/main-window.png"
  cp "$out/nine-cards.png" "$root/docs/nine-card-window.png"
  cp "$out/statistics.png" "$root/docs/card-statistics.png"
  cp "$out/list-search.png" "$root/docs/list-search.png"
  cp "$out/printed-reading.png" "$root/docs/printed-reading.png"
fi
