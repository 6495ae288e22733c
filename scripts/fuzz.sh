#!/usr/bin/env bash
# Builds the fuzz targets of the list file as libFuzzer programs (clang, with the address and
# undefined-behaviour sanitizers) and fuzzes them from their committed corpus.
#
#   scripts/fuzz.sh [target] [runs]
#     target  listcodec, utf8lines, savedline, remarksplit or all (the default)
#     runs    executions per target (default 1000000)
#
# Every target first replays its committed corpus and the large generated inputs, then fuzzes.
# Inputs that reach new code are kept in build-fuzz/corpus/<target>; a crash or broken property
# is written to build-fuzz/crashes/<target>/ and ends the run. Put such an input into
# tests/fuzz/corpus/<target>/ together with its fix, so every test run replays it.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
target=${1:-all}
runs=${2:-1000000}
case "$target" in
  all) targets=(listcodec utf8lines savedline remarksplit) ;;
  listcodec|utf8lines|savedline|remarksplit) targets=("$target") ;;
  *) echo "Onbekend doel: $target (listcodec, utf8lines, savedline, remarksplit of all)" >&2; exit 2 ;;
esac

source scripts/packages.sh
FUZZ_PACKAGES=(clang libclang-rt-14-dev)
# Configuring also finds GoogleTest, as for every build of the tests.
scripts/ensure-packages.sh "${BUILD_PACKAGES[@]}" googletest libgtest-dev "${FUZZ_PACKAGES[@]}"

# The whole rules library is built instrumented (coverage and sanitizers); only the fuzz
# programs link libFuzzer itself.
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
# The project's g++-only warning switch means nothing to clang.
flags+=" -Wno-unknown-warning-option"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZIRNA_FUZZ=ON \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target replay_listcodec "${targets[@]/#/fuzz_}"

# No allocation stacks: unwinding through Qt (built without frame pointers) gives a new stack
# at nearly every allocation, and keeping them grows without bound and costs most of the time.
# For a full report, run the fuzz program on the crash file with ASAN_OPTIONS unset.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:halt_on_error=1:malloc_context_size=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# Megabyte lines are fed in by the replay, not kept in the repository.
big=build-fuzz/generated
mkdir -p "$big"
build-fuzz/tests/fuzz/replay_listcodec --write "$big"

for t in "${targets[@]}"; do
  bin=build-fuzz/tests/fuzz/fuzz_$t
  corpus=build-fuzz/corpus/$t
  crashes=build-fuzz/crashes/$t
  mkdir -p "$corpus" "$crashes"
  echo "== $t: replaying the committed corpus and the generated inputs"
  "$bin" -runs=0 -rss_limit_mb=4096 -artifact_prefix="$crashes/" "tests/fuzz/corpus/$t" "$big"
  echo "== $t: fuzzing, $runs executions"
  start=$(date +%s)
  # Low priority: the machine stays usable for building meanwhile.
  # The fuzzer's own status decides; grep finding nothing to show is no failure.
  set +e
  nice -n 10 "$bin" -runs="$runs" -max_len=1024 -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
    -artifact_prefix="$crashes/" "$corpus" "tests/fuzz/corpus/$t" 2>&1 | tee "build-fuzz/$t.log" |
    grep -E '^(#[0-9]+ *(INITED|DONE|pulse)|stat::|==[0-9]+==|SUMMARY|.*property broken|artifact_prefix|Test unit written)'
  status=${PIPESTATUS[0]}
  set -e
  end=$(date +%s)
  seeds=$(find "tests/fuzz/corpus/$t" -type f | wc -l)
  found=$(find "$corpus" -type f | wc -l)
  size=$(du -sk "$corpus" | cut -f1)
  execs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "build-fuzz/$t.log" | grep -o '[0-9]*$' || echo 0)
  echo "== $t: $execs executions in $((end - start)) s; corpus $seeds seed files and $found found ($size KB)"
  if [ "$status" -ne 0 ]; then
    echo "== $t: crash or broken property, see build-fuzz/$t.log and $crashes/" >&2
    exit 1
  fi
done
