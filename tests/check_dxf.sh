#!/usr/bin/env bash
# The points conversion's DXF opens without complaint in the readers CAD users'
# tools are built on: GDAL's DXF driver (ogrinfo) and ezdxf's audit; both find
# every point with its height (none where the file has none), its id and code,
# and the header's extents around them.
#   tests/check_dxf.sh KESTROVA_CONVERT FIXTURE
set -euo pipefail
if ! command -v ogrinfo > /dev/null || ! /usr/bin/python3 -c 'import ezdxf' 2> /dev/null; then
  echo "skipped: needs gdal-bin and python3-ezdxf (scripts/test.sh installs them)"
  exit 77
fi
# shellcheck source=tests/reader_check.sh
. "$(dirname "$0")/reader_check.sh"
"$convert" -q --points dxf "$fixture" "$tmp/points.dxf"

ogr_read "$tmp/points.dxf"
# Four points and their ids, two codes.
grep -q 'Feature Count: 10$' "$tmp/ogr.txt"
grep -q 'POINT Z (1007.0711 2007.0711 100.2)' "$tmp/ogr.txt"
grep -q 'POINT (1010 2010)' "$tmp/ogr.txt"

# The system's Python, where Debian's python3-ezdxf is.
/usr/bin/python3 - "$tmp/points.dxf" << 'PYTHON'
import sys
import ezdxf

doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
problems = [entry.message for entry in auditor.errors + auditor.fixes]
assert not problems, problems
assert doc.dxfversion == "AC1009", doc.dxfversion
msp = doc.modelspace()
points = {tuple(p.dxf.location) for p in msp.query("POINT")}
assert points == {(1000.0, 2000.0, 100.0), (1007.0711, 2007.0711, 100.2), (1010.0, 2010.0, 0.0),
                  (1020.0, 2000.0, 99.0)}, points
assert all(p.dxf.layer == "POINTS" for p in msp.query("POINT"))
ids = sorted(t.dxf.text for t in msp.query("TEXT[layer=='POINT_IDS']"))
assert ids == ["3", "4", "5", "S1"], ids
codes = sorted(t.dxf.text for t in msp.query("TEXT[layer=='POINT_CODES']"))
assert codes == ["STAKE", "TREE"], codes
assert tuple(doc.header["$EXTMIN"]) == (1000.0, 2000.0, 99.0), doc.header["$EXTMIN"]
assert tuple(doc.header["$EXTMAX"]) == (1020.0, 2010.0, 100.2), doc.header["$EXTMAX"]
PYTHON
echo "the DXF opens cleanly in GDAL and ezdxf"
