# Sourced by the reader checks (check_dxf.sh, check_svg.sh, check_gis.sh) with
# their arguments, KESTROVA_CONVERT FIXTURE: sets `convert`, a folder `tmp` of
# their own, removed at the end, and `fixture`, a copy of the fixture in it (a
# run holds its GSI file, and the checks run at once).
convert=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cp "$2" "$tmp/fixture.gsi"
fixture=$tmp/fixture.gsi
