#!/usr/bin/env bash
# Installs the Debian 12 packages that building and testing Kestrova needs, if missing.
#   scripts/install-deps.sh [PACKAGE...]   (extra packages after the usual ones)
set -euo pipefail

packages=(g++ cmake ninja-build libgtest-dev libboost-dev qt6-base-dev qt6-l10n-tools qt6-translations-l10n fonts-wqy-microhei "$@")
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}" > /dev/null
