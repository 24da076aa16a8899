#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each on its seed corpus.
#   scripts/fuzz.sh [SECONDS_PER_TARGET]   (default 60)
# New inputs go to build-fuzz/corpus/, crashes to build-fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}

scripts/install-deps.sh clang libclang-rt-14-dev
cmake --preset fuzz > /dev/null
cmake --build build-fuzz

mkdir -p build-fuzz/artifacts
for target in line_converter line_reader survey_converter point_layouts; do
  corpus="build-fuzz/corpus/$target"
  mkdir -p "$corpus"
  log="build-fuzz/$target.log"
  echo "== ${target}_fuzzer for ${seconds}s"
  if ! build-fuzz/fuzz/${target}_fuzzer -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 \
      -artifact_prefix="build-fuzz/artifacts/$target-" "$corpus" "fuzz/corpus/$target" > "$log" 2>&1; then
    tail -n 40 "$log"
    echo "${target}_fuzzer failed: the input is in build-fuzz/artifacts/"
    exit 1
  fi
  grep -E '^stat::(number_of_executed_units|new_units_added)' "$log"
done
