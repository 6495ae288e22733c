#!/usr/bin/env bash
# Renders the application icon's PNG sizes from data/icons/zirnacards.svg.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-packages.sh librsvg2-bin
for s in 16 32 48 64 128 256; do
  rsvg-convert -w "$s" -h "$s" data/icons/zirnacards.svg -o "data/icons/zirnacards-$s.png"
done
