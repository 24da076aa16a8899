#!/usr/bin/env bash
# Builds Kestrova and starts it. Without a display, converts the bundled sample
# GSI file with the command-line converter instead and shows the result.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset release > /dev/null
cmake --build build --target kestrova kestrova-convert

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -x build/app/kestrova ]; then
  exec build/app/kestrova
fi
echo "No display found: converting samples/kestrova-sample.gsi with kestrova-convert instead."
output="${TMPDIR:-/tmp}/kestrova-sample.txt"
build/cli/kestrova-convert samples/kestrova-sample.gsi "$output"
echo "Wrote $output:"
cat "$output"
