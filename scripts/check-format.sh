#!/usr/bin/env bash
# Checks that every C++ source follows .clang-format; lists the files that do not.
#   scripts/check-format.sh      (clang-format -i on a file mends it)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh clang-format
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
echo "format: every source follows .clang-format"
