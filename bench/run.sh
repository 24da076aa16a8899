#!/usr/bin/env bash
# Throughput of kestrova-convert against a plain line scan (wc -l) of the same file.
#
#   bench/run.sh [BUILD_DIR] [MEGABYTES] [RUNS]
#
# Generates a realistic GSI-16 file once (kept in $TMPDIR), then times
# `kestrova-convert FILE -`, `kestrova-convert --units FILE -`, the survey
# conversion `kestrova-convert --angles gon FILE -`, the points conversion
# `kestrova-convert --points csv FILE -`, both also with `--faces mean` (each
# set-up's sights held and reduced), output discarded, and `wc -l FILE`,
# interleaved, and prints the medians, MB/s, the time ratios (the survey and
# points conversions' also to the classic one) and the converter's peak memory;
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

convert_times=() units_times=() survey_times=() points_times=() scan_times=() peak_kb=0
survey_mean_times=() points_mean_times=()
for ((i = 0; i < runs; i++)); do
  convert_times+=("$(seconds "$convert" -q "$file" -)")
  units_times+=("$(seconds "$convert" -q --units "$file" -)")
  survey_times+=("$(seconds "$convert" -q --angles gon "$file" -)")
  points_times+=("$(seconds "$convert" -q --points csv "$file" -)")
  survey_mean_times+=("$(seconds "$convert" -q --angles gon --faces mean "$file" -)")
  points_mean_times+=("$(seconds "$convert" -q --points csv --faces mean "$file" -)")
  scan_times+=("$(seconds wc -l "$file")")
  for options in "" "--angles gon" "--points csv" "--angles gon --faces mean" "--points csv --faces mean"; do
    kb=$(peak_kilobytes "$convert" -q $options "$file" -)
    ((kb > peak_kb)) && peak_kb=$kb
  done
done

bytes=$(stat -c %s "$file")
convert_s=$(printf '%s\n' "${convert_times[@]}" | median)
units_s=$(printf '%s\n' "${units_times[@]}" | median)
survey_s=$(printf '%s\n' "${survey_times[@]}" | median)
points_s=$(printf '%s\n' "${points_times[@]}" | median)
survey_mean_s=$(printf '%s\n' "${survey_mean_times[@]}" | median)
points_mean_s=$(printf '%s\n' "${points_mean_times[@]}" | median)
scan_s=$(printf '%s\n' "${scan_times[@]}" | median)
awk -v bytes="$bytes" -v c="$convert_s" -v u="$units_s" -v g="$survey_s" -v p="$points_s" -v gm="$survey_mean_s" -v pm="$points_mean_s" -v s="$scan_s" -v kb="$peak_kb" -v runs="$runs" 'BEGIN {
  printf "file:                      %.0f MB, median of %d runs\n", bytes / 1e6, runs
  printf "kestrova-convert:          %.3f s  %7.1f MB/s  ratio to wc -l %.2f\n", c, bytes / 1e6 / c, c / s
  printf "kestrova-convert --units:  %.3f s  %7.1f MB/s  ratio to wc -l %.2f\n", u, bytes / 1e6 / u, u / s
  printf "--angles gon (survey):     %.3f s  %7.1f MB/s  ratio to wc -l %.2f, to the classic %.2f\n", g, bytes / 1e6 / g, g / s, g / c
  printf "--points csv (points):     %.3f s  %7.1f MB/s  ratio to wc -l %.2f, to the classic %.2f\n", p, bytes / 1e6 / p, p / s, p / c
  printf "--angles gon --faces mean: %.3f s  %7.1f MB/s  ratio to wc -l %.2f, to the classic %.2f\n", gm, bytes / 1e6 / gm, gm / s, gm / c
  printf "--points csv --faces mean: %.3f s  %7.1f MB/s  ratio to wc -l %.2f, to the classic %.2f\n", pm, bytes / 1e6 / pm, pm / s, pm / c
  printf "wc -l:                     %.3f s  %7.1f MB/s\n", s, bytes / 1e6 / s
  printf "peak memory (any):         %.1f MB\n", kb / 1024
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
