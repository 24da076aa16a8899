#!/usr/bin/env bash
# The points conversion's DXF opens without complaint in the readers CAD users'
# tools are built on: GDAL's DXF driver (ogrinfo), ezdxf's audit and, where it is
# installed, LibreCAD (its dxf2pdf prints the drawing). They find each point on the
# layer of its kind (a code's own, made valid where the code is no layer name;
# stations; points without a height apart, in 2D), its id, code, height and
# attributes as texts of the height asked for, every layer in the layer table, and
# the header's extents around the points. A drawing of more codes than it holds
# layers for stays clean, the rest of the points on POINTS.
#   tests/check_dxf.sh KESTROVA_CONVERT FIXTURE   (FIXTURE: tests/fixtures/drafting.gsi)
set -euo pipefail
if ! command -v ogrinfo > /dev/null || ! /usr/bin/python3 -c 'import ezdxf' 2> /dev/null; then
  echo "skipped: needs gdal-bin and python3-ezdxf (scripts/test.sh installs them)"
  exit 77
fi
# shellcheck source=tests/reader_check.sh
. "$(dirname "$0")/reader_check.sh"
"$convert" -q --points dxf --attributes --text-height 0.2 "$fixture" "$tmp/points.dxf"

ogr_read "$tmp/points.dxf"
# Five points and their labels: five ids, five codes, four heights, five attributes.
grep -q 'Feature Count: 24$' "$tmp/ogr.txt"
grep -q 'POINT Z (1007.0711 2007.0711 100.2)' "$tmp/ogr.txt"
grep -q 'POINT (1010 2010)' "$tmp/ogr.txt"
grep -q 'Layer (String) = TREE_1' "$tmp/ogr.txt"

# Many codes: one a point, past the layers a drawing holds.
/usr/bin/python3 -c '
for i in range(1, 301):
    print("*11%04d+%016d 81..00+%016d 82..00+%016d 83..00+%016d 71....+%s \r" % (i, i, 1000000 + i, 2000000, 100000, ("C%d" % i).rjust(16, "0")))
' > "$tmp/codes.gsi"
"$convert" -q --points dxf "$tmp/codes.gsi" "$tmp/codes.dxf"
ogr_read "$tmp/codes.dxf"
grep -q 'Feature Count: 1200$' "$tmp/ogr.txt"

# The system's Python, where Debian's python3-ezdxf is.
/usr/bin/python3 - "$tmp/points.dxf" "$tmp/codes.dxf" << 'PYTHON'
import sys
import ezdxf


def read(path):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    problems = [entry.message for entry in auditor.errors + auditor.fixes]
    assert not problems, problems
    assert doc.dxfversion == "AC1009", doc.dxfversion
    listed = {layer.dxf.name for layer in doc.layers}
    for entity in doc.modelspace():
        assert entity.dxf.layer in listed, (entity.dxf.layer, sorted(listed))
    return doc


doc = read(sys.argv[1])
msp = doc.modelspace()
points = {p.dxf.layer: [] for p in msp.query("POINT")}
for p in msp.query("POINT"):
    points[p.dxf.layer].append(tuple(p.dxf.location))
assert points == {
    "STATIONS": [(1000.0, 2000.0, 100.0)],
    "TREE_1": [(1007.0711, 2007.0711, 100.2)],
    "POINTS_NO_HEIGHT": [(1010.0, 2010.0, 0.0)],
    "CODE_POINTS": [(1020.0, 2000.0, 99.0)],
    "TREE": [(1007.0711, 1992.9289, 100.2)],
}, points
texts = {}
for t in msp.query("TEXT"):
    texts.setdefault(t.dxf.layer, []).append(t.dxf.text)
    assert t.dxf.height == 0.2, t.dxf.height
assert sorted(texts["POINT_IDS"]) == ["3", "4", "5", "6", "S1"], texts
assert sorted(texts["POINT_CODES"]) == ["POINTS", "STAKE", "TREE", "TREE", "tree.1"], texts
assert sorted(texts["POINT_HEIGHTS"]) == ["100.0000", "100.2000", "100.2000", "99.0000"], texts
assert texts["TREE_1"] == ["OAK", "35"] and texts["STATIONS"] == ["IRON"], texts
assert texts["POINTS_NO_HEIGHT"] == ["ASH"] and texts["TREE"] == ["ELM"], texts
# The labels one under the other, beside point 3: a line and a half of text apart.
place = {t.dxf.text: tuple(t.dxf.insert) for t in msp.query("TEXT") if t.dxf.insert[0] == 1007.1711}
assert place["3"][1] == 2007.1711 and place["tree.1"][1] == 2006.8711 and place["OAK"][1] == 2006.2711, place
assert tuple(doc.header["$EXTMIN"]) == (1000.0, 1992.9289, 99.0), doc.header["$EXTMIN"]
assert tuple(doc.header["$EXTMAX"]) == (1020.0, 2010.0, 100.2), doc.header["$EXTMAX"]

codes = read(sys.argv[2])
layers = [layer.dxf.name for layer in codes.layers if layer.dxf.name.startswith("C")]
assert layers == ["C%d" % i for i in range(1, 257)], layers
on_points = [p for p in codes.modelspace().query("POINT") if p.dxf.layer == "POINTS"]
assert len(on_points) == 44, len(on_points)
PYTHON

# LibreCAD prints what it could read; a drawing it cannot read gives no PDF.
if command -v librecad > /dev/null; then
  (cd "$tmp" && QT_QPA_PLATFORM=offscreen timeout 120 librecad dxf2pdf points.dxf codes.dxf > librecad.txt 2>&1)
  test -s "$tmp/points.pdf" && test -s "$tmp/codes.pdf"
fi
echo "the DXF opens cleanly in GDAL, ezdxf and LibreCAD"
