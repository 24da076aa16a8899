#!/usr/bin/env bash
# Every real sample's plan parses as XML, with one title per point written, and
# so do its GeoJSON (as JSON) and LandXML, with one feature and CgPoint a point.
#   tests/check_sample_svgs.sh KESTROVA_CONVERT SAMPLES_DIR
set -euo pipefail
convert=$1
samples=$2
if [ ! -d "$samples" ]; then
  echo "skipped: no $samples beside the sources"
  exit 77
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for sample in "$samples"/*.gsi "$samples"/*.GSI; do
  [ -e "$sample" ] || continue
  cp "$sample" "$tmp/in.gsi"
  for options in "" "--station 0,0,0"; do
    rm -f "$tmp/plan.svg" "$tmp/points.csv"
    # shellcheck disable=SC2086 # the options are words
    "$convert" -q --points csv $options --plot "$tmp/plan.svg" "$tmp/in.gsi" "$tmp/points.csv"
    # shellcheck disable=SC2086
    "$convert" -q --points geojson $options "$tmp/in.gsi" "$tmp/points.geojson"
    # shellcheck disable=SC2086
    "$convert" -q --points landxml $options "$tmp/in.gsi" "$tmp/points.xml"
    /usr/bin/python3 - "$tmp/plan.svg" "$tmp/points.csv" "$(basename "$sample") $options" "$tmp/points.geojson" \
      "$tmp/points.xml" << 'PYTHON'
import json
import sys
import xml.etree.ElementTree as ET

svg, csv, name, geojson, landxml = sys.argv[1:6]
try:
    root = ET.parse(svg).getroot()
except ET.ParseError as error:
    sys.exit(f"{name}: the plan is not well-formed XML: {error}")
titles = len(root.findall(".//{http://www.w3.org/2000/svg}title"))
rows = sum(1 for _ in open(csv, "rb"))
if titles != rows:
    sys.exit(f"{name}: {titles} titles for {rows} points")
features = json.load(open(geojson, encoding="utf-8"))["features"]
if len(features) != rows:
    sys.exit(f"{name}: {len(features)} GeoJSON features for {rows} points")
cgpoints = ET.parse(landxml).getroot().findall(".//{http://www.landxml.org/schema/LandXML-1.2}CgPoint")
if len(cgpoints) != rows:
    sys.exit(f"{name}: {len(cgpoints)} CgPoints for {rows} points")
PYTHON
  done
done
echo "every sample's plan, GeoJSON and LandXML are well-formed"
