#!/usr/bin/env bash
# Builds the Debian package build-deb/kestrova_VERSION_amd64.deb and checks it:
# lintian reports no error, the desktop entry and the AppStream data validate.
#   scripts/build-deb.sh
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh dpkg-dev lintian appstream desktop-file-utils
cmake --preset deb > /dev/null
cmake --build build-deb
(cd build-deb && cpack > /dev/null 2>&1)
# This version's: build-deb/ may still hold the package of an earlier one.
deb=build-deb/kestrova_$(scripts/project-version.sh)_amd64.deb
echo "== $deb"
dpkg-deb --field "$deb" Package Version Depends Recommends

echo "== lintian"
lintian --allow-root --fail-on error "$deb"
desktop-file-validate res/kestrova.desktop
appstreamcli validate --no-net build-deb/packaging/org.kestrova.Kestrova.metainfo.xml
