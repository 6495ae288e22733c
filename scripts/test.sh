#!/usr/bin/env bash
# Builds everything (installing what is missing), the benchmarks included, and runs every test;
# each benchmark runs once on a small journal among them (bench_smoke_*).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
scripts/ensure-packages.sh "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${BENCH_PACKAGES[@]}"
jobs=$(nproc)
cmake -S . -B build -DZIRNA_WERROR=ON -DZIRNA_BENCH=ON >/dev/null
cmake --build build -j"$jobs"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
(cd build && QT_QPA_PLATFORM=offscreen ctest -j"$jobs" --output-on-failure)
