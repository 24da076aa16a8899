#!/bin/sh
# The engine's rooms as docs/architecture.md lists them are the ones the build
# made (engine-rooms.txt, written by engine/CMakeLists.txt).
#   check_rooms_doc.sh DOC ROOMS_FILE
set -eu
sed -n '/^  ```text$/,/^  ```$/p' "$1" | sed '1d;$d;s/^  //' | diff -u - "$2"
