#!/usr/bin/env bash
# Memory and time at scale:
#  1. generated GSI streams of two sizes piped through `kestrova-convert - -`: peak
#     memory must not grow with the stream; then every conversion and layout on
#     streams of 1 MB and STREAM_MB (the levelling conversion on a level's lines);
#  2. files with one long line: a line up to the 16 MiB limit converts, a longer
#     one (no LF at all, CR-only line ends, /dev/zero) ends the run at the limit
#     with a named error, and memory stays bounded.
#
#   bench/scale.sh [BUILD_DIR] [STREAM_MB] [LINE_MB]     (defaults: build 3000 1000)
set -euo pipefail

build=${1:-build}
stream_mb=${2:-3000}
line_mb=${3:-1000}
convert="$build/cli/kestrova-convert"
generate="$build/bench/kestrova-gsi-generate"
tmp=${TMPDIR:-/tmp}

measure() {  # measure COMMAND...: prints "seconds peak_kb" of COMMAND, output and messages discarded
  /usr/bin/time -o "$tmp/kestrova-time.txt" -f '%e %M' "$@" > /dev/null 2>&1 || true
  tail -n 1 "$tmp/kestrova-time.txt"
}

echo "Streams through standard input (generator | kestrova-convert - -):"
for mb in $((stream_mb / 10)) "$stream_mb"; do
  read -r seconds kb status < <( { /usr/bin/time -f '%e %M %x' "$convert" - - < <("$generate" "$mb") > /dev/null; } 2>&1 | tail -n 1)
  if [ "$status" != 0 ]; then
    echo "scale: converting the $mb MB stream failed (exit $status)" >&2
    exit 1
  fi
  printf '  %6d MB: %6.1f s, peak memory %5.1f MB\n' "$mb" "$seconds" "$(echo "$kb / 1024" | bc -l)"
done

echo "Every conversion's peak memory, on streams of 1 MB and $stream_mb MB:"
for options in "" "--units" "--angles gon" "--angles gon --faces mean" "--points csv" "--points csv --faces mean" \
  "--points dxf" "--points geojson" "--points landxml" "--levelling"; do
  peaks=()
  for mb in 1 "$stream_mb"; do
    kind=()
    [ "$options" = "--levelling" ] && kind=(--levelling)
    # shellcheck disable=SC2086 # the options are words
    read -r kb status < <( { /usr/bin/time -f '%M %x' "$convert" -q $options - - < <("$generate" "${kind[@]}" "$mb") > /dev/null; } 2>&1 | tail -n 1)
    if [ "$status" != 0 ]; then
      echo "scale: ${options:-the classic conversion} of the $mb MB stream failed (exit $status)" >&2
      exit 1
    fi
    peaks+=("$(echo "$kb / 1024" | bc -l)")
  done
  printf '  %-26s %5.1f MB, %5.1f MB\n' "${options:-classic}" "${peaks[0]}" "${peaks[1]}"
done

echo "Long lines (a GSI line is a few hundred bytes; one over 16 MiB ends the run):"
limit=$((16 * 1024 * 1024))
line_file="$tmp/kestrova-long-line.gsi"
one_line() {  # one_line FILLER_BYTES: a measurement with that much other text between its words
  printf '*110002+0000000000000007 21.324+0000000012345678 '
  head -c "$1" /dev/zero | tr '\0' 'x'
  printf ' 31..00+0000000001234567 \r\n'
}
report() {  # report NAME FILE: time, peak memory, exit status and output of one conversion
  local seconds kb status output
  read -r seconds kb < <(measure "$convert" "$2" -)
  output=$("$convert" "$2" - 2>&1 | tr -d '\r') && status=0 || status=$?
  printf '  %-28s %6.2f s, peak memory %5.1f MB, exit %d: %s\n' "$1" "$seconds" \
    "$(echo "$kb / 1024" | bc -l)" "$status" "$output"
}
one_line $((limit - 100)) > "$line_file"
report "a line of just under 16 MiB" "$line_file"
one_line $((line_mb * 1000 * 1000)) | tr -d '\n' > "$line_file"
report "${line_mb} MB without LF" "$line_file"
one_line $((line_mb * 1000 * 1000)) | tr '\n' '\r' > "$line_file"
report "${line_mb} MB, CR-only line ends" "$line_file"
rm -f "$line_file"
report "/dev/zero" /dev/zero
