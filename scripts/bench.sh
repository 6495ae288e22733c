#!/usr/bin/env bash
# Builds the benchmarks (optimised) and runs every one of them, then prints each figure beside
# its floor as a ratio against its goal.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
scripts/ensure-packages.sh "${BUILD_PACKAGES[@]}" "${BENCH_PACKAGES[@]}" python3
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DZIRNA_TESTS=OFF -DZIRNA_BENCH=ON >/dev/null
cmake --build build-bench -j"$(nproc)"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
out=$(mktemp -d)
for b in build-bench/bench/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  name=$(basename "$b")
  echo "== $name"
  # Each program in an empty folder of its own, never the user's: the list benchmarks write a
  # journal of 100,000 lines there (the start-up benchmark starts each run in a folder it
  # makes, with or without a journal). The repetitions of a
  # figure and its floor are interleaved, so that a busy spell of the machine hits both.
  work=$(mktemp -d)
  (cd "$work" && "$OLDPWD/$b" --benchmark_out="$out/$name.json" --benchmark_out_format=json \
      --benchmark_repetitions="${BENCH_REPETITIONS:-3}" --benchmark_report_aggregates_only=true \
      --benchmark_enable_random_interleaving=true)
  rm -rf "$work"
done
echo
python3 bench/report.py "$out"/*.json
