#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each on its seed corpus.
#   scripts/fuzz.sh [SECONDS_PER_TARGET]   (default 60)
# New inputs go to build-fuzz/corpus/, crashes to build-fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}

scripts/install-deps.sh clang libclang-rt-14-dev
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKESTROVA_FUZZ=ON -DKESTROVA_BUILD_APP=OFF -DBUILD_TESTING=OFF > /dev/null
cmake --build build-fuzz

mkdir -p build-fuzz/artifacts
for target in line_converter line_reader; do
  corpus="build-fuzz/corpus/$target"
  mkdir -p "$corpus"
  echo "== ${target}_fuzzer for ${seconds}s"
  build-fuzz/fuzz/${target}_fuzzer -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 \
    -artifact_prefix="build-fuzz/artifacts/$target-" "$corpus" "fuzz/corpus/$target" 2>&1 |
    grep -E '^(stat::number_of_executed_units|stat::new_units_added|==[0-9]+==|SUMMARY|.*differ)' || true
  [ "${PIPESTATUS[0]}" -eq 0 ] || { echo "${target}_fuzzer failed"; exit 1; }
done
