#!/usr/bin/env bash
# Prints Kestrova's version, as the project() line of CMakeLists.txt states it.
set -euo pipefail
cd "$(dirname "$0")/.."
sed -n 's/^project(Kestrova VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt
