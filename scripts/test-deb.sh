#!/usr/bin/env bash
# Builds the Debian package, installs it with apt (which pulls its dependencies),
# checks the installed programs, menu entry and man pages, and removes it again,
# checking that nothing of it is left.
#   scripts/test-deb.sh
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/build-deb.sh
scripts/install-deps.sh man-db
deb=$(ls build-deb/kestrova_*_amd64.deb)
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)

echo "== apt-get install ./$deb"
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "./$deb" > /dev/null
files=$(dpkg -L kestrova | while read -r path; do [ -f "$path" ] && echo "$path"; done)
echo "$files"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
/usr/bin/kestrova-convert samples/kestrova-sample.gsi "$tmp/sample.txt"
cmp "$tmp/sample.txt" tests/fixtures/kestrova-sample.expected.txt
echo "installed kestrova-convert: the sample converts as expected"
test -x /usr/bin/kestrova
test -f /usr/share/applications/kestrova.desktop
for page in kestrova kestrova-convert; do
  man -l "/usr/share/man/man1/$page.1.gz" 2>&1 > "$tmp/$page.txt"
  grep -q "^NAME" "$tmp/$page.txt"
  echo "man $page: $(wc -l < "$tmp/$page.txt") lines"
done

echo "== apt-get remove kestrova"
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get remove -y -qq kestrova > /dev/null
left=$(for path in $files; do [ -e "$path" ] && echo "$path"; done || true)
if [ -n "$left" ]; then
  echo "left behind after removal: $left" >&2
  exit 1
fi
echo "removed: nothing left behind"
