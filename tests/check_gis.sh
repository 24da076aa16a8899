#!/usr/bin/env bash
# The points conversion's GeoJSON and LandXML as their readers see them: GDAL's
# GeoJSON driver (ogrinfo) finds every point, with its height where known, its
# properties and the coordinate system --crs names; an XML parser finds LandXML's
# required parts and each CgPoint's name, code and "N E H".
#   tests/check_gis.sh KESTROVA_CONVERT FIXTURE
set -euo pipefail
if ! command -v ogrinfo > /dev/null; then
  echo "skipped: needs gdal-bin (scripts/test.sh installs it)"
  exit 77
fi
# shellcheck source=tests/reader_check.sh
. "$(dirname "$0")/reader_check.sh"

"$convert" -q --points geojson --crs EPSG:31256 "$fixture" "$tmp/points.geojson"
ogr_read "$tmp/points.geojson"
grep -q 'Feature Count: 4$' "$tmp/ogr.txt"
grep -q 'ID\["EPSG",31256\]\]$' "$tmp/ogr.txt"
grep -q 'POINT Z (1007.0711 2007.0711 100.2)' "$tmp/ogr.txt"
grep -q 'POINT (1010 2010)' "$tmp/ogr.txt"
grep -q 'id (String) = S1' "$tmp/ogr.txt"
grep -q 'code (String) = TREE' "$tmp/ogr.txt"
grep -q 'station (Integer(Boolean)) = 1' "$tmp/ogr.txt"
# Without --crs no system is named.
"$convert" -q --points geojson "$fixture" "$tmp/local.geojson"
! ogrinfo -ro -al -so "$tmp/local.geojson" | grep -q 'EPSG'

"$convert" -q --points landxml --crs EPSG:31256 "$fixture" "$tmp/points.xml"
/usr/bin/python3 - "$tmp/points.xml" << 'PYTHON'
import sys
import xml.etree.ElementTree as ET

ns = {"l": "http://www.landxml.org/schema/LandXML-1.2"}
root = ET.parse(sys.argv[1]).getroot()
assert root.tag == "{http://www.landxml.org/schema/LandXML-1.2}LandXML", root.tag
assert root.get("version") == "1.2" and root.get("date") and root.get("time"), root.attrib
assert root.find("l:Units/l:Metric", ns).get("linearUnit") == "meter"
assert root.find("l:CoordinateSystem", ns).get("epsgCode") == "31256"
points = {p.get("name"): (p.get("code"), p.text) for p in root.findall("l:CgPoints/l:CgPoint", ns)}
assert points == {
    "S1": ("STAKE", "2000.0000 1000.0000 100.0000"),
    "3": ("TREE", "2007.0711 1007.0711 100.2000"),
    "4": (None, "2010.0000 1010.0000"),
    "5": (None, "2000.0000 1020.0000 99.0000"),
}, points
PYTHON
echo "GeoJSON and LandXML read as written"
