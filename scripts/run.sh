#!/usr/bin/env bash
# Builds the program (installing what is missing) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Geen beeldscherm gevonden (DISPLAY en WAYLAND_DISPLAY zijn leeg): ZirnaCards kan hier niet starten." >&2
  exit 1
fi
scripts/ensure-packages.sh "${BUILD_PACKAGES[@]}"
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DZIRNA_TESTS=OFF >/dev/null
cmake --build build-release -j"$(nproc)"
exec build-release/src/ZirnaCards "$@"
