#!/usr/bin/env bash
# Tries the release in dist/ (scripts/release.sh) as a Windows user would, under Wine
# with a new prefix on an Xvfb display: an earlier version installed silently, then
# upgraded by this one (one entry left); the files, the Start-menu shortcut, the .gsi
# association and the App Paths entry there; a .gsi file started through its
# association reaches the data file chooser; the installed converter converts the
# sample; uninstalling leaves none of it. Then the portable zip runs from a folder
# whose name has spaces and Chinese characters.
#   scripts/test-release.sh
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh wine wine64 xvfb xauth xdotool unzip msitools
version=$(scripts/project-version.sh)
portable=kestrova-$version-windows-x64
msi=$PWD/dist/$portable.msi
zip=$PWD/dist/$portable.zip
for file in "$msi" "$zip"; do
  [ -f "$file" ] || { echo "$file is missing: run scripts/release.sh first" >&2; exit 1; }
done

tmp=$(mktemp -d)
export WINEPREFIX=$tmp/wine WINEDEBUG=-all
# No menu entries or file associations on the machine that runs the test.
export WINEDLLOVERRIDES=winemenubuilder.exe=d
display=''
cleanup() {
  wineserver -k 2> /dev/null || true
  [ -z "$display" ] || kill "$display" 2> /dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

# One X server for every step, so that the Wine server keeps its display.
for n in $(seq 90 120); do [ -e "/tmp/.X11-unix/X$n" ] || break; done
Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp > /dev/null 2>&1 &
display=$!
export DISPLAY=:$n
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
wineboot --init > /dev/null 2>&1
wineserver --wait

drive_c=$WINEPREFIX/drive_c
installed=$drive_c/Program\ Files/Kestrova
# The all-users Start menu on Windows; Wine's installer puts a per-machine shortcut
# in the one user's.
shortcuts() { ls "$drive_c"/{ProgramData,users/*/AppData/Roaming}/Microsoft/Windows/Start\ Menu/Programs/Kestrova.lnk 2> /dev/null || true; }
msiexec() { wine msiexec "$@" > /dev/null 2>&1 && wineserver --wait; }
# The registry as Wine keeps it (written out when its server ends).
registry() { wineserver --wait; cat "$WINEPREFIX/system.reg"; }
# Kestrova's Apps & Features entries: the keys (blocks of system.reg) under Uninstall named so.
entry() { registry | awk -v RS= '/^\[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\/ && /\n"DisplayName"="Kestrova"\n/'; }
entries() { entry | grep -c '^"DisplayName"="Kestrova"$' || true; }
entry_version() { entry | sed -n 's/^"DisplayVersion"="\(.*\)"$/\1/p'; }

echo "== An earlier version, installed silently"
unzip -q "$zip" -d "$tmp/programs"
scripts/windows/build-msi.sh 1.0.9 "$tmp/programs/$portable" "$tmp/kestrova-1.0.9.msi"
msiexec /i "$(winepath -w "$tmp/kestrova-1.0.9.msi")" /qn || fail "msiexec /i 1.0.9"
[ "$(entries)" = 1 ] && [ "$(entry_version)" = 1.0.9 ] || fail "no entry for 1.0.9"
echo "1.0.9 installed"

echo "== $portable.msi over it"
msiexec /i "$(winepath -w "$msi")" /qn || fail "msiexec /i $portable.msi"
[ "$(entries)" = 1 ] || fail "$(entries) entries in the installed programs after the upgrade"
[ "$(entry_version)" = "$version" ] || fail "the entry says $(entry_version), not $version"
entry | grep -qFx '"Publisher"="The Kestrova developers"' || fail "the entry names no publisher"
# Apps & Features shows an installer's product icon (ARPPRODUCTICON), kept in Windows\Installer.
reg=$(registry)
icon=$(sed -n 's/^"ProductIcon"="\(.*\)"$/\1/p' <<< "$reg" | sed 's/\\\\/\\/g')
[ -n "$icon" ] && cmp "$(winepath -u "$icon")" res/kestrova.ico || fail "no product icon ($icon)"
echo "one entry: Kestrova $version, The Kestrova developers, with its icon"
for file in kestrova.exe kestrova-convert.exe README.txt LICENSE.txt THIRD-PARTY-NOTICES.txt; do
  cmp "$installed/$file" "$tmp/programs/$portable/$file" || fail "$file differs from the zip's"
done
echo "Program Files\\Kestrova holds the zip's files"
shortcut=$(shortcuts)
[ -n "$shortcut" ] || fail "no Start-menu shortcut"
grep -qa 'Kestrova\\kestrova.exe' "$shortcut" || fail "the shortcut does not start kestrova.exe"
# Its comment in English and Chinese (UTF-16 in the link).
for comment in 'comma-separated data files' '逗号分隔的数据文件'; do
  found=no
  for skip in 1 2; do  # the text may start at an odd byte
    tail -c +"$skip" "$shortcut" | iconv -f UTF-16LE -t UTF-8 -c 2> /dev/null | grep -qF "$comment" && found=yes
  done
  [ "$found" = yes ] || fail "the shortcut's comment lacks \"$comment\""
done
echo "Start-menu shortcut: Kestrova.lnk, its comment in English and Chinese"
# Keys as system.reg spells them (doubled backslashes), looked up literally.
key() { grep -F -A4 "[Software\\\\$1]" <<< "$reg" || true; }
key 'Classes\\.gsi' | grep -qFx '@="Kestrova.GsiFile"' || fail ".gsi is not associated with Kestrova"
command=$(key 'Classes\\Kestrova.GsiFile\\shell\\open\\command' | sed -n 's/^@=//p')
[[ "$command" == *'\\Kestrova\\kestrova.exe\" \"%1\""' ]] || fail "open command: $command"
key 'Classes\\Kestrova.GsiFile\\DefaultIcon' | grep -q '^@=.*kestrova.exe,0"$' || fail "no icon for .gsi files"
key 'Microsoft\\Windows\\CurrentVersion\\App Paths\\kestrova-convert.exe' | grep -q '^@=.*kestrova-convert.exe"$' ||
  fail "no App Paths entry"
echo "HKCR\\.gsi -> Kestrova.GsiFile, open: $command; App Paths\\kestrova-convert.exe"

echo "== The installed converter, and a .gsi file started through its association"
mkdir "$tmp/site"
cp samples/kestrova-sample.gsi "$tmp/site/site.gsi"
wine "$installed/kestrova-convert.exe" -q "$(winepath -w "$tmp/site/site.gsi")" "$(winepath -w "$tmp/site/converted.txt")"
cmp "$tmp/site/converted.txt" tests/fixtures/kestrova-sample.expected.txt || fail "the installed converter's output differs"
echo "kestrova-convert.exe converts the sample"
wine start /unix "$tmp/site/site.gsi" > /dev/null 2>&1
# The chooser's title is in the prefix's language: Chinese, or English elsewhere.
timeout 60 xdotool search --sync --onlyvisible --name '^(输入转换后的数据文件名|Save the data file as)$' > /dev/null ||
  fail "starting site.gsi showed no data file chooser within 60 s"
echo "start site.gsi: kestrova.exe shows the data file chooser"
wineserver -k
wineserver --wait

echo "== Uninstall"
msiexec /x "$(winepath -w "$msi")" /qn || fail "msiexec /x"
reg=$(registry)
[ "$(entries)" = 0 ] || fail "an entry is left in the installed programs"
[ ! -e "$installed" ] || fail "left behind: $(ls -A "$installed")"
[ -z "$(shortcuts)" ] || fail "the shortcut is left"
for name in 'Classes\\Kestrova.GsiFile' 'Classes\\Applications\\kestrova.exe' \
            'Microsoft\\Windows\\CurrentVersion\\App Paths\\kestrova-convert.exe'; do
  ! grep -qF "[Software\\\\$name" <<< "$reg" || fail "registry key left: $name"
done
! key 'Classes\\.gsi' | grep -qF 'Kestrova' || fail ".gsi is still associated with Kestrova"
echo "nothing left: programs, shortcut, association, App Paths, entry"

echo "== The portable zip from a folder with spaces and Chinese characters"
folder="$tmp/测量 工具 (便携)"
unzip -q "$zip" -d "$folder"
programs=$folder/$portable
wine "$programs/kestrova-convert.exe" --version | tr -d '\r' | head -1 | grep -qx "kestrova-convert $version" ||
  fail "kestrova-convert.exe --version from $programs"
wine "$programs/kestrova-convert.exe" -q "$(winepath -w "$tmp/site/site.gsi")" "$(winepath -w "$folder/site.txt")"
cmp "$folder/site.txt" tests/fixtures/kestrova-sample.expected.txt || fail "the zip's converter output differs"
wine "$programs/kestrova.exe" > /dev/null 2>&1 &
timeout 60 xdotool search --sync --onlyvisible --name '^Kestrova - ' > /dev/null ||
  fail "the zip's kestrova.exe showed no window within 60 s"
wineserver -k
echo "both programs run from $(basename "$folder")"
