#!/usr/bin/env bash
# Cross-builds Kestrova for 64-bit Windows with MinGW-w64: static kestrova.exe and
# kestrova-convert.exe (no DLL beside them) and the test programs, in build-win/.
#
#   scripts/build-windows.sh
#
# The static Qt 6.4.2 for MinGW comes from ../shared/win (checked and unpacked into
# the cache folder) or, when that is missing, is built from Debian's qt6-base source
# with scripts/windows/build-qt-mingw.sh (about 40 minutes on 2 cores).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix xz-utils
cache=${KESTROVA_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/kestrova}
qt_name=qt-6.4.2-mingw64-static
qt=$cache/$qt_name
if [ ! -d "$qt" ]; then
  mkdir -p "$cache"
  kit=../shared/win
  if [ -f "$kit/$qt_name.tar.xz" ]; then
    (cd "$kit" && sha256sum --check --quiet "$qt_name.tar.xz.sha256")
    archive=$kit/$qt_name.tar.xz
  else
    echo "No prebuilt Qt for MinGW in $kit: building a static Qt 6.4.2 (qtbase) for MinGW-w64 from"
    echo "Debian's source once, into $cache (about 40 minutes on 2 cores; Ninja counts its steps)."
    scripts/windows/build-qt-mingw.sh "$cache/qt-build"
    archive=$cache/qt-build/$qt_name.tar.xz
  fi
  tar -C "$cache" -xJf "$archive"
fi

KESTROVA_QT_MINGW="$qt" cmake --preset windows > /dev/null
cmake --build build-win
echo "Built build-win/app/kestrova.exe and build-win/cli/kestrova-convert.exe"
