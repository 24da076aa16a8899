#!/usr/bin/env bash
# Builds the release of the checked-out commit twice, each time in a fresh clone in its own
# folder, and checks that the two dist/ folders hold the same bytes: programs, zip,
# Debian package and source archive; the two .msi files hold the same files.
#   scripts/check-reproducible.sh [WORKDIR]   (about 10 minutes on 2 cores)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh msitools unzip
work=${1:-$(mktemp -d)}
mkdir -p "$work"
# The Windows kit is looked up beside the clone, as beside this checkout.
[ -e "$work/shared" ] || ln -s "$(realpath ../shared)" "$work/shared"
commit=$(git rev-parse HEAD)
for run in a b; do
  rm -rf "$work/$run"
  mkdir "$work/$run"
  git clone -q "$PWD" "$work/$run/kestrova"
  git -C "$work/$run/kestrova" checkout -q --detach "$commit"
  ln -s ../shared "$work/$run/shared"
  echo "== release of $commit in $work/$run/kestrova"
  (cd "$work/$run/kestrova" && scripts/release.sh > ../release.log 2>&1) ||
    { tail -20 "$work/$run/release.log"; exit 1; }
done

a=$work/a/kestrova/dist b=$work/b/kestrova/dist
status=0
same() {  # same LABEL FILE FILE: says whether the two hold the same bytes
  if cmp -s "$2" "$3"; then
    echo "$1: identical"
  else
    echo "$1: differs" >&2
    status=1
  fi
}
for file in "$a"/*; do
  name=$(basename "$file")
  case $name in
    *.msi)
      for run in a b; do
        mkdir -p "$work/$run/msi"
        (cd "$work/$run/msi" && msiextract "../kestrova/dist/$name" > /dev/null)
      done
      if diff -r "$work/a/msi" "$work/b/msi" > /dev/null; then
        echo "$name: the same files ($(find "$work/a/msi" -type f | wc -l))"
      else
        echo "$name: the files differ" >&2
        status=1
      fi
      ;;
    *.zip)
      # The programs by name, then the archive around them.
      for exe in kestrova.exe kestrova-convert.exe; do
        same "$exe" <(unzip -p "$file" "*/$exe") <(unzip -p "$b/$name" "*/$exe")
      done
      same "$name" "$file" "$b/$name"
      ;;
    SHA256SUMS) ;;
    *) same "$name" "$file" "$b/$name" ;;
  esac
done
exit $status
