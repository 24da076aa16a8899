#!/usr/bin/env bash
# Cross-builds the Windows programs and runs every test under Wine (64-bit, its own
# prefix, on an Xvfb display for the dialog tests); checks that both programs import
# only system DLLs and write the same bytes as the Linux build. CTest's summary
# closes the output.
set -euo pipefail
cd "$(dirname "$0")/.."
tmp='' full='' mounted=''
trap '[ -z "$mounted" ] || umount "$mounted"; rm -rf ${tmp:+"$tmp"} ${full:+"$full"}' EXIT

scripts/build-windows.sh
scripts/install-deps.sh wine wine64 xvfb xauth icoutils xdotool bc

echo "== DLLs imported, icon and version"
for exe in build-win/app/kestrova.exe build-win/cli/kestrova-convert.exe; do
  resources=$(wrestool -l "$exe")
  version=$(wrestool -x --raw --type=16 "$exe" | iconv -f UTF-16LE -t UTF-8 -c | tr -c '[:print:]' ' ')
  name=$(basename "$exe")
  if ! grep -q 'type=group_icon' <<< "$resources" || ! grep -q "OriginalFilename *$name" <<< "$version" ||
     ! grep -q "ProductVersion *$(scripts/project-version.sh)" <<< "$version"; then
    echo "$exe lacks the icon or the version information" >&2
    exit 1
  fi
  dlls=$(x86_64-w64-mingw32-objdump -p "$exe" | awk '/DLL Name/ { print $3 }')
  echo "$exe: $(echo $dlls)"
  if echo "$dlls" | grep -Eiq '^(lib|qt6)'; then
    echo "$exe needs a DLL that is not part of Windows" >&2
    exit 1
  fi
done

if [ ! -x build/cli/kestrova-convert ] || [ ! -x build/bench/kestrova-gsi-generate ]; then
  echo "The Linux build is missing: scripts/test.sh builds it before the Windows tests" >&2
  exit 1
fi
echo "== Same bytes as the Linux build"
tmp=$(mktemp -d)
cp samples/kestrova-sample.gsi "$tmp/sample.gsi"
build/bench/kestrova-gsi-generate 50 7 > "$tmp/generated.gsi"
# The real samples beside the sources too, where they are (the survey conversion's
# sines and cosines are Kestrova's own, so every digit must agree).
for real in ../shared/gsi-samples/*.gsi ../shared/gsi-samples/*.GSI; do
  [ -f "$real" ] && cp "$real" "$tmp/real-$(basename "$real" | tr A-Z a-z)"
done
for input in "$tmp"/*.gsi; do
  file=$(basename "$input" .gsi)
  for options in "" "--units" "--angles deg --header" "--angles gon"; do
    build/cli/kestrova-convert -q $options "$input" "$tmp/$file-linux.txt"
    scripts/windows/wine.sh build-win/cli/kestrova-convert.exe -q $options "$input" "$tmp/$file-windows.txt"
    cmp "$tmp/$file-linux.txt" "$tmp/$file-windows.txt"
    echo "$file.gsi $options: identical ($(stat -c %s "$tmp/$file-windows.txt") bytes)"
  done
done

echo "== A full disk under Wine"
# Windows reports it as ERROR_DISK_FULL, which must reach the user as no space.
full=$(mktemp -d)
if [ "$(id -u)" -eq 0 ] && mount -t tmpfs -o size=1m tmpfs "$full" 2>/dev/null; then
  mounted=$full
  build/bench/kestrova-gsi-generate 5 > "$full.gsi"
  printf 'earlier data\r\n' > "$full/out.txt"
  status=0
  message=$(scripts/windows/wine.sh build-win/cli/kestrova-convert.exe "$full.gsi" "$full/out.txt" 2>&1 | tr -d "\r") || status=$?
  rm -f "$full.gsi"
  expected="kestrova-convert: $full/out.txt: cannot write the data file: No space left on device"
  if [ "$status" -ne 74 ] || [ "$message" != "$expected" ] || [ "$(ls -A "$full")" != out.txt ] ||
     [ "$(cat "$full/out.txt")" != $'earlier data\r' ]; then
    echo "full disk: status $status, message: $message, left: $(ls -A "$full")" >&2
    exit 1
  fi
  echo "status 74, \"No space left on device\", the data file as it was"
else
  echo "skipped: mounting a small file system needs root"
fi

echo "== Start-up under Wine"
# Nothing probes the graphics card before the window shows (Qt does for a window
# of type Qt::Window: Direct3D, half a second under Wine).
xvfb-run -a bash -c '
  source scripts/windows/wine-env.sh
  end_wine_server  # the steps above ran without the display
  WINEDEBUG=trace+d3d9 wine build-win/app/kestrova.exe > build-win/startup-trace.log 2>&1 &
  shown=0
  timeout 60 xdotool search --sync --onlyvisible --name "^Kestrova - " > /dev/null || shown=1
  wineserver -k || true
  exit $shown' || { echo "kestrova.exe showed no window within 60 s" >&2; exit 1; }
if grep -q Direct3DCreate9 build-win/startup-trace.log; then
  echo "kestrova.exe starts Direct3D before its window shows" >&2
  exit 1
fi
echo "no Direct3D before the window"
bench/startup-windows.sh build-win 5

echo "== Tests under Wine"
scripts/windows/wine.sh wineboot --init > /dev/null 2>&1 || true
(source scripts/windows/wine-env.sh && end_wine_server)  # wineboot's server has no display
# One Wine server on the display for every test program, started before them, so
# that the first programs of the parallel run do not race to start it (one of
# them could end at once, without a word).
xvfb-run -a bash -c '
  source scripts/windows/wine-env.sh
  wineserver -p
  wine cmd /c exit > /dev/null 2>&1
  ctest --test-dir build-win --output-on-failure -j "$(nproc)"
  status=$?
  wineserver -k
  exit $status'
