# Sourced by the reader checks (check_dxf.sh, check_svg.sh, check_gis.sh) with
# their arguments, KESTROVA_CONVERT FIXTURE: sets `convert`, a folder `tmp` of
# their own, removed at the end, and `fixture`, a copy of the fixture in it (a
# run holds its GSI file, and the checks run at once); and gives ogr_read.
convert=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cp "$2" "$tmp/fixture.gsi"
fixture=$tmp/fixture.gsi

# ogr_read FILE: GDAL's reading of FILE into $tmp/ogr.txt; any complaint fails the check.
ogr_read() {
  ogrinfo -ro -al "$1" > "$tmp/ogr.txt" 2> "$tmp/ogr.err"
  if [ -s "$tmp/ogr.err" ]; then
    echo "ogrinfo complained:" >&2
    cat "$tmp/ogr.err" >&2
    exit 1
  fi
}
