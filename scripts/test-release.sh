#!/usr/bin/env bash
# Tries the release in dist/ (scripts/release.sh) as a Windows user would, under Wine
# with a new prefix on an Xvfb display: the release before (1.2.0, its installer built
# from its own commit) installed silently and a setting of its dialog stored, then
# upgraded by this one as a double click runs it (its progress, a message at the end;
# one entry left, with its size, location and no Repair; the programs the new ones,
# the setting kept); the earlier installer then refused; a second install of this one
# repairs a deleted file; the programs' publisher and
# copyright; the files, the Start-menu shortcut, the .gsi association and the App
# Paths entry there; a .gsi file started through its association reaches the data
# file chooser; the installed converter converts the sample; uninstalling by hand
# leaves none of it. Then the portable zip runs from a folder whose name has spaces
# and Chinese characters, converts through its dialog and the system's chooser, and
# leaves nothing in the registry but its own setting.
#   scripts/test-release.sh
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh wine wine64 xvfb xauth xdotool unzip msitools icoutils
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
  git worktree remove --force "$tmp/earlier-source" 2> /dev/null || true
  rm -rf "$tmp"
  git worktree prune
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
# msiexec at the full UI level, as a double click or Apps & Features runs it: a window
# shows while it works, and when DONE (a test) holds, a message waits for its OK.
msiexec_by_hand() {  # msiexec_by_hand DONE ARGUMENT...
  local done=$1 pid
  shift
  wine msiexec "$@" > /dev/null 2>&1 &
  pid=$!
  timeout 60 xdotool search --sync --onlyvisible --name '^Kestrova$' > /dev/null || fail "msiexec $*: no window"
  for _ in $(seq 600); do eval "$done" && break; sleep 0.1; done
  eval "$done" || fail "msiexec $*: not done within 60 s"
  sleep 3
  kill -0 "$pid" 2> /dev/null || fail "msiexec $*: ended without a message"
  xdotool key Return
  wait "$pid" || fail "msiexec $* failed"
  wineserver --wait
}
# The data file chooser's title, in the prefix's language: Chinese, or English elsewhere.
data_chooser='^(输入转换后的数据文件名|Save the data file as)$'
# The registry as Wine keeps it (written out when its server ends).
registry() { wineserver --wait; cat "$WINEPREFIX/system.reg"; }
# Kestrova's Apps & Features entries: the keys (blocks of system.reg) under Uninstall named so.
entry() { registry | awk -v RS= '/^\[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\/ && /\n"DisplayName"="Kestrova"\n/'; }
entries() { entry | grep -c '^"DisplayName"="Kestrova"$' || true; }
entry_version() { entry | sed -n 's/^"DisplayVersion"="\(.*\)"$/\1/p'; }

echo "== The release before, built from its own commit and installed silently"
# 1.2.0 as its users have it: its programs, documents and installer from its commit.
earlier_commit=b08f49878c90bdbb35d88c17b44aeb67bc031f23
earlier_source=$tmp/earlier-source
git worktree add --detach "$earlier_source" "$earlier_commit" > /dev/null 2>&1 ||
  fail "no commit $earlier_commit in this clone: the test needs the history"
earlier_version=$(sed -n 's/^project(Kestrova VERSION \([0-9.]*\).*/\1/p' "$earlier_source/CMakeLists.txt")
earlier=$tmp/kestrova-$earlier_version-windows-x64
(
  cd "$earlier_source"
  KESTROVA_QT_MINGW=${KESTROVA_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/kestrova}/qt-6.4.2-mingw64-static \
    cmake --preset windows > /dev/null
  cmake --build build-win --target kestrova kestrova-convert > /dev/null
) || fail "building $earlier_version from $earlier_commit"
# Staged as this release is, from that commit's programs and documents, and made
# into an installer by that commit's own script.
scripts/windows/stage-programs.sh "$earlier_source" "$earlier_version" "$earlier"
"$earlier_source/scripts/windows/build-msi.sh" "$earlier_version" "$earlier" "$tmp/kestrova-$earlier_version.msi" ||
  fail "the installer of $earlier_version"
[ "$earlier_version" != "$version" ] || fail "the release before has this one's version, $version"
msiexec /i "$(winepath -w "$tmp/kestrova-$earlier_version.msi")" /qn || fail "msiexec /i $earlier_version"
[ "$(entries)" = 1 ] && [ "$(entry_version)" = "$earlier_version" ] || fail "no entry for $earlier_version"
wine "$installed/kestrova-convert.exe" --version | tr -d '\r' | head -1 | grep -qx "kestrova-convert $earlier_version" ||
  fail "the installed converter is not $earlier_version"
# A setting of its dialog, as it stores one (its check box, left clear).
setting='[HKEY_CURRENT_USER\Software\应用程序向导生成的本地应用程序\kestrova\Open]'
printf '\xff\xfe' > "$tmp/setting.reg"
printf 'Windows Registry Editor Version 5.00\r\n\r\n%s\r\n"File"=dword:00000000\r\n' "$setting" |
  iconv -f UTF-8 -t UTF-16LE >> "$tmp/setting.reg"
wine regedit /s "$(winepath -w "$tmp/setting.reg")" > /dev/null 2>&1
wineserver --wait
kept_setting() { wineserver --wait; awk -v RS= '/^\[Software\\\\.*\\\\kestrova\\\\Open\]/' "$WINEPREFIX/user.reg" | grep -qFx '"File"=dword:00000000'; }
kept_setting || fail "the earlier dialog's setting was not stored"
echo "$earlier_version (from ${earlier_commit:0:7}) installed, its dialog's setting stored"

echo "== $portable.msi over it, by hand"
unzip -q "$zip" -d "$tmp/programs"
msiexec_by_hand 'cmp -s "$installed/README.txt" "$tmp/programs/$portable/README.txt"' /i "$(winepath -w "$msi")"
echo "a window while it works, a message at the end"
[ "$(entries)" = 1 ] || fail "$(entries) entries in the installed programs after the upgrade"
[ "$(entry_version)" = "$version" ] || fail "the entry says $(entry_version), not $version"
entry | grep -qFx '"Publisher"="The Kestrova developers"' || fail "the entry names no publisher"
# Apps & Features shows an installer's product icon (ARPPRODUCTICON), kept in Windows\Installer.
reg=$(registry)
icon=$(sed -n 's/^"ProductIcon"="\(.*\)"$/\1/p' <<< "$reg" | sed 's/\\\\/\\/g')
[ -n "$icon" ] && cmp "$(winepath -u "$icon")" res/kestrova.ico || fail "no product icon ($icon)"
echo "one entry: Kestrova $version, The Kestrova developers, with its icon"
# Its size is the files' (KiB), its location the folder; no Repair, no Change, and no
# help link that leads nowhere.
size=$(entry | sed -n 's/^"EstimatedSize"=dword://p')
files=$(du -k --apparent-size -c "$tmp/programs/$portable"/* | tail -1 | cut -f1)
[ -n "$size" ] && [ $((16#$size)) -ge "$files" ] && [ $((16#$size)) -le $((files + 8)) ] ||
  fail "EstimatedSize $size, the files take $files KiB"
entry | grep -qFx '"InstallLocation"="C:\\Program Files\\Kestrova\\"' || fail "no InstallLocation"
entry | grep -qFx '"NoRepair"=dword:00000001' && entry | grep -qFx '"NoModify"=dword:00000001' ||
  fail "the entry offers Repair or Change"
! entry | grep -q '^"HelpLink"="[^"]' || fail "a help link: $(entry | grep HelpLink)"
echo "its size ($((16#$size)) KiB), C:\Program Files\Kestrova\, no Repair, no help link"
for file in kestrova.exe kestrova-convert.exe README.txt LICENSE.txt THIRD-PARTY-NOTICES.txt; do
  cmp "$installed/$file" "$tmp/programs/$portable/$file" || fail "$file differs from the zip's"
done
echo "Program Files\\Kestrova holds the zip's files"
wine "$installed/kestrova-convert.exe" --version | tr -d '\r' | head -1 | grep -qx "kestrova-convert $version" ||
  fail "the installed converter is not $version"
kept_setting || fail "the upgrade lost the dialog's setting"
echo "the installed programs are $version; the dialog's setting is kept"

echo "== The earlier installer over this version, and this one again"
! msiexec /i "$(winepath -w "$tmp/kestrova-$earlier_version.msi")" /qn /l*v "$(winepath -w "$tmp/downgrade.log")" ||
  fail "$earlier_version installed over $version"
# Refused by its launch condition, whose text Windows shows (Wine logs only the
# detection).
grep -qa '^Property(S): WIX_DOWNGRADE_DETECTED = ' "$tmp/downgrade.log" || fail "the downgrade was not detected"
msiinfo export "$tmp/kestrova-$earlier_version.msi" LaunchCondition | tr -d '\r' |
  grep -qFx $'NOT WIX_DOWNGRADE_DETECTED\tA later version of Kestrova is already installed.' ||
  fail "the earlier installer has no message for a downgrade"
cmp -s "$installed/README.txt" "$tmp/programs/$portable/README.txt" || fail "the refused downgrade changed the files"
echo "$earlier_version refused: A later version of Kestrova is already installed."
rm "$installed/README.txt"
msiexec /i "$(winepath -w "$msi")" /qn || fail "msiexec /i $version again"
cmp -s "$installed/README.txt" "$tmp/programs/$portable/README.txt" || fail "installing $version again repaired nothing"
[ "$(entries)" = 1 ] || fail "$(entries) entries after the repair"
echo "$version installed again: the deleted README.txt is back, one entry"
# Properties -> Details: the publisher and copyright of the entry's and the licence's.
for file in kestrova.exe kestrova-convert.exe; do
  details=$(wrestool -x --raw --type=16 "$installed/$file" | iconv -f UTF-16LE -t UTF-8 -c | tr -c '[:print:]' ' ')
  grep -q 'CompanyName *The Kestrova developers ' <<< "$details" ||
    fail "$file: no CompanyName \"The Kestrova developers\""
  grep -qF "LegalCopyright $(grep -m1 '^Copyright (c)' LICENSE)" <<< "$details" || fail "$file: no LegalCopyright"
done
echo "both programs name The Kestrova developers and their copyright"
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
timeout 60 xdotool search --sync --onlyvisible --name "$data_chooser" > /dev/null ||
  fail "starting site.gsi showed no data file chooser within 60 s"
echo "start site.gsi: kestrova.exe shows the data file chooser"
# Cancelled, and the dialog closed as a user closes it (WM_CLOSE).
sleep 1
xdotool key Escape
timeout 60 xdotool search --sync --onlyvisible --name '^Kestrova - ' > /dev/null || fail "no dialog after the chooser"
wine taskkill /im kestrova.exe > /dev/null 2>&1 || fail "taskkill kestrova.exe"
wineserver --wait

echo "== Uninstall, by hand"
msiexec_by_hand '[ ! -e "$installed" ]' /x "$(winepath -w "$msi")"
reg=$(registry)
[ "$(entries)" = 0 ] || fail "an entry is left in the installed programs"
[ ! -e "$installed" ] || fail "left behind: $(ls -A "$installed")"
[ -z "$(shortcuts)" ] || fail "the shortcut is left"
for name in 'Classes\\Kestrova.GsiFile' 'Classes\\Applications\\kestrova.exe' \
            'Microsoft\\Windows\\CurrentVersion\\App Paths\\kestrova-convert.exe'; do
  ! grep -qF "[Software\\\\$name" <<< "$reg" || fail "registry key left: $name"
done
! key 'Classes\\.gsi' | grep -qF 'Kestrova' || fail ".gsi is still associated with Kestrova"
kept_setting || fail "uninstalling removed the dialog's setting"
echo "nothing left: programs, shortcut, association, App Paths, entry; the dialog's setting stays"

echo "== The portable zip from a folder with spaces and Chinese characters"
folder="$tmp/测量 工具 (便携)"
unzip -q "$zip" -d "$folder"
programs=$folder/$portable
wine "$programs/kestrova-convert.exe" --version | tr -d '\r' | head -1 | grep -qx "kestrova-convert $version" ||
  fail "kestrova-convert.exe --version from $programs"
wine "$programs/kestrova-convert.exe" -q "$(winepath -w "$tmp/site/site.gsi")" "$(winepath -w "$folder/site.txt")"
cmp "$folder/site.txt" tests/fixtures/kestrova-sample.expected.txt || fail "the zip's converter output differs"
# --version and /? are answered in a message box, not taken for a GSI file's name.
for word in --version /?; do
  wine "$programs/kestrova.exe" "$word" > /dev/null 2>&1 &
  pid=$!
  timeout 60 xdotool search --sync --onlyvisible --name '^Kestrova$' > /dev/null || fail "kestrova.exe $word: no message"
  ! xdotool search --onlyvisible --name "$data_chooser" > /dev/null || fail "kestrova.exe $word: a data file chooser"
  sleep 1
  xdotool key Return
  wait "$pid" || fail "kestrova.exe $word failed"
done
echo "kestrova.exe --version and /? answer in a message box"
# A conversion through the dialog: the file it starts with, the system's chooser.
wine "$programs/kestrova.exe" "$(winepath -w "$tmp/site/site.gsi")" > /dev/null 2>&1 &
timeout 60 xdotool search --sync --onlyvisible --name "$data_chooser" > /dev/null ||
  fail "the zip's kestrova.exe showed no data file chooser within 60 s"
sleep 1
xdotool type --delay 20 "$(winepath -w "$tmp/site/dialog.txt")"
xdotool key Return
for _ in $(seq 300); do [ -s "$tmp/site/dialog.txt" ] && break; sleep 0.1; done
timeout 60 xdotool search --sync --onlyvisible --name '^Kestrova - ' > /dev/null ||
  fail "the zip's kestrova.exe showed no window within 60 s"
cmp "$tmp/site/dialog.txt" tests/fixtures/kestrova-sample.expected.txt || fail "the dialog's conversion differs"
wine taskkill /im kestrova.exe > /dev/null 2>&1 || fail "taskkill kestrova.exe"
wineserver --wait
# The user's registry holds the program's setting, and no other key of it or of Qt's.
grep -q '^\[Software\\\\.*\\\\kestrova\\\\Open\]' "$WINEPREFIX/user.reg" || fail "no setting of kestrova.exe"
qt=$(awk -v RS= '/^\[Software\\\\QtProject/' "$WINEPREFIX/user.reg")
[ -z "$qt" ] || fail "Qt's file dialog record is left in the registry: $qt"
echo "both programs run from $(basename "$folder"); the dialog converts, and the registry holds its setting only"
