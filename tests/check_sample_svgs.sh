#!/usr/bin/env bash
# Every real sample's plan parses as XML, with one title per point written, and
# so do its GeoJSON (as JSON) and LandXML; they and the drawing hold each point
# the csv layout writes, with its coordinates to the last digit.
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
    # shellcheck disable=SC2086
    "$convert" -q --points dxf $options "$tmp/in.gsi" "$tmp/points.dxf"
    /usr/bin/python3 - "$tmp/plan.svg" "$tmp/points.csv" "$(basename "$sample") $options" "$tmp/points.geojson" \
      "$tmp/points.xml" "$tmp/points.dxf" << 'PYTHON'
import csv as rows_of
import decimal
import json
import sys
import xml.etree.ElementTree as ET

svg, csv, name, geojson, landxml, dxf = sys.argv[1:7]
try:
    root = ET.parse(svg).getroot()
except ET.ParseError as error:
    sys.exit(f"{name}: the plan is not well-formed XML: {error}")
titles = len(root.findall(".//{http://www.w3.org/2000/svg}title"))
rows = sum(1 for _ in open(csv, "rb"))
if titles != rows:
    sys.exit(f"{name}: {titles} titles for {rows} points")
# Each point's E, N and H as the csv layout writes them (H may be empty).
points = [(row[1], row[2], row[3]) for row in rows_of.reader(open(csv, newline="", encoding="latin-1"))]
features = json.load(open(geojson, encoding="utf-8"), parse_float=decimal.Decimal)["features"]
in_geojson = [tuple(str(c) for c in f["geometry"]["coordinates"]) for f in features]
if in_geojson != [p if p[2] else p[:2] for p in points]:
    sys.exit(f"{name}: the GeoJSON's coordinates are not the csv layout's")
cgpoints = ET.parse(landxml).getroot().findall(".//{http://www.landxml.org/schema/LandXML-1.2}CgPoint")
if [tuple(c.text.split(" ")) for c in cgpoints] != [(p[1], p[0], p[2]) if p[2] else (p[1], p[0]) for p in points]:
    sys.exit(f"{name}: the LandXML's coordinates are not the csv layout's")
lines = open(dxf, encoding="latin-1", newline="").read().split("\r\n")
drawn = []
for at in range(0, len(lines) - 1, 2):
    if lines[at] == "0" and lines[at + 1] == "POINT":
        groups = dict(zip(lines[at + 2 : at + 10 : 2], lines[at + 3 : at + 11 : 2]))
        drawn.append((groups["10"], groups["20"], groups.get("30", "")))
if drawn != points:
    sys.exit(f"{name}: the drawing's points are not the csv layout's")
PYTHON
  done
done
echo "every sample's plan, GeoJSON and LandXML are well-formed, and every layout holds the csv layout's points"
