#!/usr/bin/env bash
# Puts the portable programs of a source tree into FOLDER, as the zip and the
# installer carry them: the stripped programs of its build-win/, and its licence,
# third-party notices and README in Windows line ends (for Notepad).
#   scripts/windows/stage-programs.sh SOURCE_TREE VERSION FOLDER
# The release stages this tree's; the release test stages the release before's,
# from its own commit.
set -euo pipefail
source=$1 version=$2 folder=$3
mkdir -p "$folder"
# strip writes SOURCE_DATE_EPOCH, where set, as the PE time stamp.
x86_64-w64-mingw32-strip -o "$folder/kestrova.exe" "$source/build-win/app/kestrova.exe"
x86_64-w64-mingw32-strip -o "$folder/kestrova-convert.exe" "$source/build-win/cli/kestrova-convert.exe"
crlf() { sed 's/$/\r/' "$@"; }
crlf "$source/LICENSE" > "$folder/LICENSE.txt"
crlf "$source/packaging/windows/THIRD-PARTY-NOTICES.txt" > "$folder/THIRD-PARTY-NOTICES.txt"
sed "s/@VERSION@/$version/" "$source/packaging/windows/README.txt" | crlf > "$folder/README.txt"
