#!/usr/bin/env bash
# Throughput of kestrova-convert against a plain line scan (wc -l) of the same file.
#
#   bench/run.sh [BUILD_DIR] [MEGABYTES] [RUNS]
#
# Generates a realistic GSI-16 file once (kept in $TMPDIR), then times
# `kestrova-convert FILE -`, `--units`, the survey conversion (`--angles gon`),
# the points conversion (`--points csv`), both also with `--faces mean` (each
# set-up's sights held and reduced), and the other layouts (dxf, geojson,
# landxml), output discarded, and `wc -l FILE`, interleaved, and prints the
# medians, MB/s, the time ratios (to `wc -l`, and each conversion's to the
# classic one) and the converter's peak memory; then the levelling conversion on a
# level's file of the same size (made once) against the classic conversion of it;
# last what the plan of `--plot` adds to the peak, per point.
set -euo pipefail

build=${1:-build}
megabytes=${2:-200}
runs=${3:-5}
convert="$build/cli/kestrova-convert"
file="${TMPDIR:-/tmp}/kestrova-bench-${megabytes}MB.gsi"

if [ ! -s "$file" ]; then
  "$build/bench/kestrova-gsi-generate" "$megabytes" > "$file.part"
  mv "$file.part" "$file"
fi
cat "$file" > /dev/null  # both commands read from the page cache

seconds() {  # seconds COMMAND...: wall time of one run, output discarded; fails when COMMAND fails
  local start=$EPOCHREALTIME
  if ! "$@" > /dev/null; then
    echo "bench: $* failed" >&2
    return 1
  fi
  local end=$EPOCHREALTIME
  echo "$end - $start" | bc -l
}

peak_kilobytes() {  # peak_kilobytes COMMAND...: the command's peak memory, its messages kept apart
  local report
  report=$(mktemp)
  if ! /usr/bin/time -o "$report" -f '%M' "$@" > /dev/null; then
    echo "bench: $* failed" >&2
    rm -f "$report"
    return 1
  fi
  tail -n 1 "$report"
  rm -f "$report"
}

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Every conversion, the classic one first: the others are compared with it.
conversions=("" "--units" "--angles gon" "--points csv" "--angles gon --faces mean" "--points csv --faces mean"
  "--points dxf" "--points geojson" "--points landxml")
declare -A times  # by "x" and the options, as a key cannot be empty
scan_times=() peak_kb=0
for ((i = 0; i < runs; i++)); do
  for options in "${conversions[@]}"; do
    # shellcheck disable=SC2086 # the options are words
    times["x$options"]+=" $(seconds "$convert" -q $options "$file" -)"
    # shellcheck disable=SC2086
    kb=$(peak_kilobytes "$convert" -q $options "$file" -)
    ((kb > peak_kb)) && peak_kb=$kb
  done
  scan_times+=("$(seconds wc -l "$file")")
done

bytes=$(stat -c %s "$file")
scan_s=$(printf '%s\n' "${scan_times[@]}" | median)
classic_s=$(tr ' ' '\n' <<< "${times[x]}" | sed '/^$/d' | median)
printf "file:                      %.0f MB, median of %d runs\n" "$(bc -l <<< "$bytes / 1000000")" "$runs"
for options in "${conversions[@]}"; do
  median_s=$(tr ' ' '\n' <<< "${times[x$options]}" | sed '/^$/d' | median)
  awk -v name="${options:-kestrova-convert}" -v t="$median_s" -v c="$classic_s" -v s="$scan_s" -v bytes="$bytes" 'BEGIN {
    printf "%-26s %.3f s  %7.1f MB/s  ratio to wc -l %.2f", name ":", t, bytes / 1e6 / t, t / s
    if (t != c) printf ", to the classic %.2f", t / c
    printf "\n"
  }'
done
awk -v s="$scan_s" -v bytes="$bytes" -v kb="$peak_kb" 'BEGIN {
  printf "wc -l:                     %.3f s  %7.1f MB/s\n", s, bytes / 1e6 / s
  printf "peak memory (any):         %.1f MB\n", kb / 1024
}'

# The levelling conversion on a level's file of the same size, against the
# classic conversion of that file.
level="${TMPDIR:-/tmp}/kestrova-bench-${megabytes}MB-level.gsi"
if [ ! -s "$level" ]; then
  "$build/bench/kestrova-gsi-generate" --levelling "$megabytes" > "$level.part"
  mv "$level.part" "$level"
fi
cat "$level" > /dev/null
level_classic=() level_times=()
for ((i = 0; i < runs; i++)); do
  level_classic+=("$(seconds "$convert" -q "$level" -)")
  level_times+=("$(seconds "$convert" -q --levelling "$level" -)")
done
level_kb=$(peak_kilobytes "$convert" -q --levelling "$level" -)
awk -v c="$(printf '%s\n' "${level_classic[@]}" | median)" -v t="$(printf '%s\n' "${level_times[@]}" | median)" \
  -v bytes="$(stat -c %s "$level")" -v kb="$level_kb" 'BEGIN {
  printf "level file:                %.0f MB: classic %.3f s, --levelling %.3f s  %7.1f MB/s, to the classic %.2f, peak %.1f MB\n", bytes / 1e6, c, t, bytes / 1e6 / t, t / c, kb / 1024
}'

# The plan of --plot holds every point: what it adds to the points conversion's
# peak, per point.
plan="${TMPDIR:-/tmp}/kestrova-bench-plan.svg"
points=$("$convert" -q --points csv "$file" - | wc -l)
alone_kb=$(peak_kilobytes "$convert" -q --points csv "$file" -)
plot_kb=$(peak_kilobytes "$convert" -q --points csv --plot "$plan" "$file" -)
rm -f "$plan"
awk -v n="$points" -v a="$alone_kb" -v p="$plot_kb" 'BEGIN {
  printf "--points csv --plot:       %d points, peak %.1f MB, %.0f bytes a point beyond the conversion'"'"'s own\n", n, p / 1024, (p - a) * 1024 / n
}'
