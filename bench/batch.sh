#!/usr/bin/env bash
# Folder mode at scale: converts FILES GSI files of about 60 KB each (a day's job
# from one instrument) with one `kestrova-convert -d`, and times it against
# copying the same files into a folder with one `cp`.
#
#   bench/batch.sh [BUILD_DIR] [FILES]
set -euo pipefail

build=$(realpath "${1:-build}")
count=${2:-10000}
convert="$build/cli/kestrova-convert"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$build/bench/kestrova-gsi-generate" 1 > "$work/full.gsi"
head -n 300 "$work/full.gsi" > "$work/job.gsi"
mkdir "$work/in" "$work/converted" "$work/copied"
cd "$work/in"
job=$(< ../job.gsi)
for ((i = 0; i < count; i++)); do printf '%s\n' "$job" > "job$i.gsi"; done
names=(job*.gsi)
cat "${names[@]}" > /dev/null  # both commands read from the page cache

seconds() {  # seconds COMMAND...: wall time of one run; fails when COMMAND fails
  local start=$EPOCHREALTIME
  if ! "$@"; then
    echo "bench: $1 failed" >&2
    return 1
  fi
  echo "$EPOCHREALTIME - $start" | bc -l
}

convert_s=$(seconds "$convert" -q -d ../converted "${names[@]}")
copy_s=$(seconds cp "${names[@]}" ../copied)
converted=$(find ../converted -name '*.txt' | wc -l)
[ "$converted" -eq "$count" ] || { echo "bench: $converted of $count data files written" >&2; exit 1; }
awk -v n="$count" -v bytes="$(stat -c %s ../job.gsi)" -v c="$convert_s" -v p="$copy_s" 'BEGIN {
  printf "files:                        %d of %.0f KB\n", n, bytes / 1000
  printf "kestrova-convert -d:          %.2f s  (%.0f files/s)\n", c, n / c
  printf "cp into a folder:             %.2f s  (%.0f files/s)\n", p, n / p
  printf "ratio to cp:                  %.1f\n", c / p
}'
