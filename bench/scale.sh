#!/usr/bin/env bash
# Memory and time at scale:
#  1. generated GSI streams of two sizes piped through `kestrova-convert - -`: peak
#     memory must not grow with the stream;
#  2. files of one single line of two lengths: time must grow linearly.
#
#   bench/scale.sh [BUILD_DIR] [STREAM_MB] [LINE_MB]     (defaults: build 3000 300)
set -euo pipefail

build=${1:-build}
stream_mb=${2:-3000}
line_mb=${3:-300}
convert="$build/cli/kestrova-convert"
generate="$build/bench/kestrova-gsi-generate"
tmp=${TMPDIR:-/tmp}

measure() {  # measure COMMAND...: prints "seconds peak_kb" of COMMAND, output discarded
  /usr/bin/time -f '%e %M' "$@" 2>&1 > /dev/null | tail -n 1
}

echo "Streams through standard input (generator | kestrova-convert - -):"
for mb in $((stream_mb / 10)) "$stream_mb"; do
  read -r seconds kb < <( { /usr/bin/time -f '%e %M' "$convert" - - < <("$generate" "$mb") > /dev/null; } 2>&1 | tail -n 1)
  printf '  %6d MB: %6.1f s, peak memory %5.1f MB\n' "$mb" "$seconds" "$(echo "$kb / 1024" | bc -l)"
done

echo "One single line (a measurement with that much other text between its words):"
for mb in "$line_mb" $((line_mb * 2)); do
  file="$tmp/kestrova-one-line-${mb}MB.gsi"
  {
    printf '*110002+0000000000000007 21.324+0000000012345678 '
    head -c $((mb * 1000 * 1000)) /dev/zero | tr '\0' 'x'
    printf ' 31..00+0000000001234567 \r\n'
  } > "$file"
  read -r seconds kb < <(measure "$convert" "$file" -)
  printf '  %6d MB: %6.2f s, peak memory %6.1f MB, output: %s\n' "$mb" "$seconds" \
    "$(echo "$kb / 1024" | bc -l)" "$("$convert" "$file" - | tr -d '\r')"
  rm -f "$file"
done
