#!/usr/bin/env bash
# Builds the card picture generator and redraws data/cards/01.jpg .. 73.jpg and their large
# versions 01@3x.jpg .. 73@3x.jpg (the generator needs fonts-noto-color-emoji).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/packages.sh"
"$root/scripts/ensure-packages.sh" "${BUILD_PACKAGES[@]}" "${TOOLS_PACKAGES[@]}"
cmake -S "$root" -B "$root/build-tools" -DZIRNA_TOOLS=ON -DZIRNA_TESTS=OFF
cmake --build "$root/build-tools" --target zirna_cardgen --parallel "${JOBS:-2}"
mkdir -p "$root/data/cards"
# No display is needed: the pictures are painted off screen.
QT_QPA_PLATFORM=offscreen "$root/build-tools/tools/zirna_cardgen" "$root/data/cards"
