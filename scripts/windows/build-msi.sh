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
# The publisher, as the licence's copyright line names it ("Copyright (c) YEAR NAME").
manufacturer=$(sed -n 's/^Copyright (c) [0-9]* //p' "$root/LICENSE" | head -1)
# What the files take, in KiB, for the Apps & Features entry.
estimated_size=$(find "$folder" -type f -printf '%s\n' | awk '{ kib += int(($1 + 1023) / 1024) } END { print kib }')
# wixl looks files up by names relative to the folder it runs in.
cd "$folder"
wixl -a x64 -D Version="$version" -D ProductCode="$product_code" -D Manufacturer="$manufacturer" \
  -D EstimatedSize="$estimated_size" -D Programs=. -D Icon="$(realpath --relative-to=. "$root/res/kestrova.ico")" \
  -o "$output" "$root/packaging/windows/kestrova.wxs"
# The Start-menu shortcut's comment in English and Chinese. Windows Installer has
# no UTF-8 code page and wixl writes code page 1252 only: the database is moved to
# code page 936 (GBK), which holds the Chinese text and every ASCII one, and the
# comment is set afterwards.
codepage=$(mktemp)
printf '\n\n936\t_ForceCodepage\n' > "$codepage"
msibuild "$output" -i "$codepage"
rm -f "$codepage"
# Its dialogs, which wixl cannot write: the installer's progress while it works and a
# message when it ends, at the full UI level (a double click, Apps & Features).
for table in "$root"/packaging/windows/ui/*.idt; do msibuild "$output" -i "$table"; done
for row in "'ProgressDlg', 1299" "'ExitDialog', -1" "'UserExit', -2" "'FatalError', -3"; do
  msibuild "$output" -q "INSERT INTO \`InstallUISequence\` (\`Action\`, \`Sequence\`) VALUES ($row)"
done
# The earlier version removed before this one's files are copied (wixl schedules it
# after InstallFinalize, which keeps an older file of the same version or none).
msibuild "$output" -q "UPDATE \`InstallExecuteSequence\` SET \`Sequence\` = 1401 WHERE \`Action\` = 'RemoveExistingProducts'"
# Installing the installed version again repairs it: every missing or older file
# put back (REINSTALL=ALL, REINSTALLMODE's default "omus").
msibuild "$output" -q "INSERT INTO \`CustomAction\` (\`Action\`, \`Type\`, \`Source\`, \`Target\`) VALUES ('RepairSameVersion', 51, 'REINSTALL', 'ALL')"
for sequence in InstallUISequence InstallExecuteSequence; do
  msibuild "$output" -q "INSERT INTO \`$sequence\` (\`Action\`, \`Condition\`, \`Sequence\`) VALUES ('RepairSameVersion', 'Installed AND NOT REMOVE AND NOT REINSTALL', 790)"
done
msibuild "$output" -q "UPDATE \`Shortcut\` SET \`Description\` = 'GSI survey files to comma-separated data files / 将GSI测量数据文件转换为逗号分隔的数据文件' WHERE \`Shortcut\` = 'StartMenuShortcut'"
