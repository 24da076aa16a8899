#!/usr/bin/env bash
# Builds Kestrova with Clang, every warning an error, and runs every test: the
# sources are written for GCC and Clang alike.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh clang
cmake --preset clang > /dev/null
cmake --build build-clang
ctest --test-dir build-clang --output-on-failure -j "$(nproc)"
