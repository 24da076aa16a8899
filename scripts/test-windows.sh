#!/usr/bin/env bash
# Cross-builds the Windows programs and runs every test under Wine (64-bit, its own
# prefix, on an Xvfb display for the dialog tests); checks that both programs import
# only system DLLs and write the same bytes as the Linux build. CTest's summary
# closes the output.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/build-windows.sh
scripts/install-deps.sh wine wine64 xvfb xauth

echo "== DLLs imported"
for exe in build-win/app/kestrova.exe build-win/cli/kestrova-convert.exe; do
  dlls=$(x86_64-w64-mingw32-objdump -p "$exe" | awk '/DLL Name/ { print $3 }')
  echo "$exe: $(echo $dlls)"
  if echo "$dlls" | grep -Eiq '^(lib|qt6)'; then
    echo "$exe needs a DLL that is not part of Windows" >&2
    exit 1
  fi
done

if [ -x build/cli/kestrova-convert ]; then
  echo "== Same bytes as the Linux build"
  tmp=$(mktemp -d)
  trap 'rm -rf "$tmp"' EXIT
  cp samples/kestrova-sample.gsi "$tmp/sample.gsi"
  build/bench/kestrova-gsi-generate 50 7 > "$tmp/generated.gsi"
  for file in sample generated; do
    for options in "" "--units"; do
      build/cli/kestrova-convert -q $options "$tmp/$file.gsi" "$tmp/$file-linux.txt"
      scripts/windows/wine.sh build-win/cli/kestrova-convert.exe -q $options "$tmp/$file.gsi" "$tmp/$file-windows.txt"
      cmp "$tmp/$file-linux.txt" "$tmp/$file-windows.txt"
      echo "$file.gsi $options: identical ($(stat -c %s "$tmp/$file-windows.txt") bytes)"
    done
  done
fi

echo "== Tests under Wine"
scripts/windows/wine.sh wineboot --init > /dev/null 2>&1 || true
xvfb-run -a ctest --test-dir build-win --output-on-failure -j "$(nproc)"
