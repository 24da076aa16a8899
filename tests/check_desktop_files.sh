#!/usr/bin/env bash
# The desktop entry passes desktop-file-validate and the MIME definition builds a
# MIME database that knows *.gsi and *.GSI as application/x-gsi.
#   tests/check_desktop_files.sh RES_DIR
set -euo pipefail
res=$1
desktop-file-validate "$res/kestrova.desktop"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/mime/packages"
cp "$res/kestrova-gsi.xml" "$tmp/mime/packages/"
update-mime-database "$tmp/mime" > /dev/null 2>&1
grep -q '^application/x-gsi:\*\.gsi$' "$tmp/mime/globs"
grep -q '^application/x-gsi:\*\.GSI' "$tmp/mime/globs"
grep -q '^application/x-gsi text/plain$' "$tmp/mime/subclasses"
echo "desktop entry and MIME definition are valid"
