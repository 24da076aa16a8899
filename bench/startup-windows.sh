#!/usr/bin/env bash
# Start-up of kestrova.exe under Wine against Wine's own Notepad and the least dialog
# of the same Qt (what no Qt Widgets program avoids), in the same run: the time from
# starting each program until its window is shown, warm (the Wine server stays up
# between runs), interleaved, median of RUNS. The window is looked for without a
# pause between looks; the script prints how long one look takes (its resolution).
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
tmp=$(mktemp)
trap 'wineserver -k 2>/dev/null || true; rm -f "$tmp"' EXIT

looks=0 looked=0  # how many looks for a window, and the seconds they took
shown_after() {  # shown_after TITLE PROGRAM...: seconds until a window titled TITLE shows
  local title=$1 start pid end
  shift
  start=$EPOCHREALTIME
  scripts/windows/wine.sh "$@" > /dev/null 2>&1 &
  pid=$!
  # Not xdotool's --sync, which looks twice a second.
  until xdotool search --onlyvisible --name "$title" > /dev/null 2>&1; do
    looks=$((looks + 1))
    if ((${EPOCHREALTIME%.*} - ${start%.*} > 60)); then
      echo "bench: no window \"$title\" within 60 s" >&2
      return 1
    fi
  done
  end=$EPOCHREALTIME
  looks=$((looks + 1))
  looked=$(echo "$looked + $end - $start" | bc -l)
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  while xdotool search --onlyvisible --name "$title" > /dev/null 2>&1; do sleep 0.05; done
  echo "$end - $start" | bc -l
}

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

kestrova() { shown_after '^Kestrova - ' "$build/app/kestrova.exe"; }
notepad() { shown_after 'Notepad$' notepad.exe; }
least_qt() { shown_after '^Least Qt dialog$' "$build/bench/kestrova-least-qt-dialog.exe"; }
kestrova > /dev/null  # first runs fill the caches
notepad > /dev/null
least_qt > /dev/null
looks=0 looked=0
kestrova_times='' notepad_times='' least_times=''
for ((i = 0; i < runs; i++)); do
  # In the shell itself, not a subshell, so that the looks are counted.
  kestrova > "$tmp" && kestrova_times+="$(cat "$tmp") "
  notepad > "$tmp" && notepad_times+="$(cat "$tmp") "
  least_qt > "$tmp" && least_times+="$(cat "$tmp") "
done
k=$(printf '%s\n' $kestrova_times | median)
n=$(printf '%s\n' $notepad_times | median)
e=$(printf '%s\n' $least_times | median)
awk -v k="$k" -v n="$n" -v e="$e" -v runs="$runs" -v look="$(echo "$looked / $looks" | bc -l)" 'BEGIN {
  printf "window shown, median of %d warm starts under Wine (one look: %.1f ms)\n", runs, look * 1000
  printf "kestrova.exe:          %.3f s\n", k
  printf "notepad.exe:           %.3f s\n", n
  printf "least Qt dialog:       %.3f s\n", e
  printf "ratio to Notepad:      %.2f\n", k / n
  printf "least Qt to Notepad:  %.2f\n", e / n
}'
