#!/usr/bin/env bash
# Runs a Windows program under Wine in Kestrova's own Wine prefix, made on first use.
#   scripts/windows/wine.sh PROGRAM.exe [ARGUMENT...]
set -euo pipefail
source "$(dirname "$0")/wine-env.sh"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$WINEPREFIX"
  wineboot --init > /dev/null 2>&1
  wineserver --wait
fi
exec wine "$@"
