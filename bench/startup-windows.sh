#!/usr/bin/env bash
# Start-up of kestrova.exe under Wine against Wine's own Notepad, in the same run:
# the time from starting each program until its window is shown, warm (the Wine
# server stays up between runs), interleaved, median of RUNS.
#
#   bench/startup-windows.sh [BUILD_WIN_DIR] [RUNS]
#
# Needs xdotool; without a display it runs itself in Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-win}
runs=${2:-5}
if [ -z "${DISPLAY:-}" ]; then exec xvfb-run -a "$0" "$@"; fi
scripts/install-deps.sh xdotool bc > /dev/null

source scripts/windows/wine-env.sh
end_wine_server
scripts/windows/wine.sh wineboot --init > /dev/null 2>&1 || true
wineserver -p 2>/dev/null || true  # stays up (or already is): every start is a warm one
trap 'wineserver -k 2>/dev/null || true' EXIT

shown_after() {  # shown_after TITLE PROGRAM...: seconds until a window titled TITLE shows
  local title=$1 start pid end
  shift
  start=$EPOCHREALTIME
  scripts/windows/wine.sh "$@" > /dev/null 2>&1 &
  pid=$!
  if ! timeout 60 xdotool search --sync --onlyvisible --name "$title" > /dev/null; then
    echo "bench: no window \"$title\" within 60 s" >&2
    return 1
  fi
  end=$EPOCHREALTIME
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  while xdotool search --onlyvisible --name "$title" > /dev/null 2>&1; do sleep 0.05; done
  echo "$end - $start" | bc -l
}

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

shown_after '^Kestrova - ' "$build/app/kestrova.exe" > /dev/null  # first runs fill the caches
shown_after 'Notepad$' notepad.exe > /dev/null
kestrova_times=() notepad_times=()
for ((i = 0; i < runs; i++)); do
  kestrova_times+=("$(shown_after '^Kestrova - ' "$build/app/kestrova.exe")")
  notepad_times+=("$(shown_after 'Notepad$' notepad.exe)")
done
k=$(printf '%s\n' "${kestrova_times[@]}" | median)
n=$(printf '%s\n' "${notepad_times[@]}" | median)
awk -v k="$k" -v n="$n" -v runs="$runs" 'BEGIN {
  printf "window shown, median of %d warm starts under Wine\n", runs
  printf "kestrova.exe:       %.3f s\n", k
  printf "notepad.exe:        %.3f s\n", n
  printf "ratio to Notepad:   %.2f\n", k / n
}'
