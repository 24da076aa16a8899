#!/usr/bin/env bash
# Builds the Windows installer from the folder of the portable programs.
#   scripts/windows/build-msi.sh VERSION FOLDER OUTPUT.msi
# FOLDER holds kestrova.exe, kestrova-convert.exe, README.txt, LICENSE.txt and
# THIRD-PARTY-NOTICES.txt. A version's product code is derived from the version, so
# rebuilding a version gives the same product; the upgrade code in the .wxs is the
# same for every version, which makes a later version replace an earlier one.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
version=$1 folder=$2 output=$3
product_code=$(printf 'Kestrova %s' "$version" | sha256sum |
  sed -E 's/^(.{8})(.{4}).(.{3}).(.{3})(.{12}).*/\1-\2-5\3-8\4-\5/' | tr a-f A-F)
output=$(realpath "$output")
# wixl looks files up by names relative to the folder it runs in.
cd "$folder"
wixl -a x64 -D Version="$version" -D ProductCode="$product_code" -D Programs=. -D Icon="$(realpath --relative-to=. "$root/res/kestrova.ico")" \
  -o "$output" "$root/packaging/windows/kestrova.wxs"
