#!/usr/bin/env bash
# Builds a release of the checked-out commit into dist/:
#   kestrova-VERSION-windows-x64.msi   Windows installer (wixl)
#   kestrova-VERSION-windows-x64.zip   the portable programs with README, licence and notices
#   kestrova_VERSION_amd64.deb         the Debian package
#   kestrova-VERSION.tar.gz            the source (git archive)
#   SHA256SUMS
# Every date in them is the last commit's (SOURCE_DATE_EPOCH), so two runs on the
# same commit give the same bytes (the .msi holds the same files; its own database
# is not byte-stable). The Windows and Debian builds are reused when present. A
# version whose tag (v1.2.1) names another commit is refused.
#   scripts/release.sh
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  echo "The work tree has uncommitted changes: a release is built from a commit" >&2
  exit 1
fi
scripts/install-deps.sh wixl msitools zip
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
export SOURCE_DATE_EPOCH TZ=UTC
version=$(scripts/project-version.sh)
# A version is one commit: the one its tag names. A later commit under a released
# version's number is refused (raise the version in CMakeLists.txt first).
if tagged=$(git rev-parse -q --verify "refs/tags/v$version^{commit}"); then
  if [ "$tagged" != "$(git rev-parse HEAD)" ]; then
    echo "v$version is commit ${tagged:0:12}, not this one: raise the version before releasing" >&2
    exit 1
  fi
else
  echo "v$version is not tagged yet: tag this commit (git tag -a v$version) when the release is made"
fi

scripts/build-windows.sh
scripts/build-deb.sh

rm -rf dist
mkdir dist
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

echo "== Windows programs and documents"
portable=kestrova-$version-windows-x64
win=$stage/$portable
scripts/windows/stage-programs.sh . "$version" "$win"
chmod 0755 "$win"/*.exe
chmod 0644 "$win"/*.txt
touch -d "@$SOURCE_DATE_EPOCH" "$win" "$win"/*
for exe in "$win"/*.exe; do
  size=$(stat -c %s "$exe")
  echo "$(basename "$exe"): $size bytes"
  if [ "$size" -ge $((25 * 1024 * 1024)) ]; then
    echo "$exe is 25 MB or more" >&2
    exit 1
  fi
done

echo "== $portable.zip"
# Sorted names, no extra fields (-X), no folder entries (-D): the bytes depend on
# the files alone.
(cd "$stage" && find "$portable" -type f | LC_ALL=C sort | zip -q -X -D -9 "$OLDPWD/dist/$portable.zip" -@)

echo "== $portable.msi"
scripts/windows/build-msi.sh "$version" "$win" "dist/$portable.msi"

echo "== Debian package and source"
cp build-deb/kestrova_"$version"_amd64.deb dist/
git archive --format=tar.gz --prefix="kestrova-$version/" -o "dist/kestrova-$version.tar.gz" HEAD

(cd dist && sha256sum -- * > SHA256SUMS)
echo "== dist/"
cat dist/SHA256SUMS
