#!/usr/bin/env bash
# Builds Kestrova and runs every test: the Linux build, then the Windows build
# under Wine (scripts/test-windows.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh desktop-file-utils shared-mime-info gdal-bin python3-ezdxf exfatprogs exfat-fuse dosfstools fusefat \
  btrfs-progs xfsprogs chromium librecad
cmake --preset release > /dev/null
cmake --build build
ctest --test-dir build --output-on-failure -j "$(nproc)"
scripts/test-windows.sh
