#!/usr/bin/env bash
# The plan's SVG as a browser shows it: headless Chromium draws the fixture's
# plan, and every mark is where the SVG puts it (a point blue, a station red),
# with white paper between them; the document parses as XML with one element per
# point written.
#   tests/check_svg.sh KESTROVA_CONVERT FIXTURE
set -euo pipefail
browser=$(command -v chromium || command -v chromium-browser || true)
if [ -z "$browser" ]; then
  echo "skipped: needs chromium (scripts/test.sh installs it)"
  exit 77
fi
# shellcheck source=tests/reader_check.sh
. "$(dirname "$0")/reader_check.sh"
"$convert" -q --points csv --plot "$tmp/plan.svg" "$fixture" "$tmp/points.csv"
size=$(/usr/bin/python3 -c 'import sys, xml.etree.ElementTree as t; r = t.parse(sys.argv[1]).getroot(); print(r.get("width") + "," + r.get("height"))' "$tmp/plan.svg")
timeout 120 "$browser" --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
  --disable-background-networking --disable-component-update --disable-sync --hide-scrollbars \
  --user-data-dir="$tmp/profile" --window-size="$size" --screenshot="$tmp/plan.png" "file://$tmp/plan.svg" \
  > "$tmp/browser.log" 2>&1 || { cat "$tmp/browser.log" >&2; exit 1; }

/usr/bin/python3 - "$tmp/plan.svg" "$tmp/plan.png" "$tmp/points.csv" << 'PYTHON'
import struct, sys, zlib
import xml.etree.ElementTree as ET

svg, png, csv = sys.argv[1:4]
NS = "{http://www.w3.org/2000/svg}"

def pixels(path):
    """RGB rows of an 8-bit, non-interlaced PNG, as Chromium writes it."""
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    at, idat = 8, b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and interlace == 0 and colour in (2, 6), (depth, colour, interlace)
            step = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    raw, rows, previous = zlib.decompress(idat), [], bytearray(width * step)
    stride = width * step
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - step] if i >= step else 0
            up, corner = previous[i], previous[i - step] if i >= step else 0
            if kind == 1: line[i] = (line[i] + left) & 255
            elif kind == 2: line[i] = (line[i] + up) & 255
            elif kind == 3: line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append([tuple(line[x * step:x * step + 3]) for x in range(width)])
        previous = line
    return rows

image = pixels(png)
root = ET.parse(svg).getroot()
marks = [e for e in root.iter() if e.get("class") in ("point", "station")]
points = [line for line in open(csv, encoding="ascii").read().splitlines() if line]
assert len(marks) == len(points), (len(marks), len(points))
for mark, row in zip(marks, points):
    title = mark.find(NS + "title").text
    assert title.startswith(row.split(",")[0] + " ") or title.startswith(row.split(",")[0] + ":"), (title, row)
    if mark.get("class") == "point":
        x, y = float(mark.get("cx")), float(mark.get("cy"))
    else:
        corners = [tuple(map(float, c.split(","))) for c in mark.get("points").split()]
        x, y = sum(c[0] for c in corners) / 3, sum(c[1] for c in corners) / 3
    r, g, b = image[round(y)][round(x)]
    if mark.get("class") == "point":
        assert b > r + 60 and b > g + 60, ("a point is not drawn blue", title, (r, g, b))
    else:
        assert r > g + 60 and r > b + 60, ("a station is not drawn red", title, (r, g, b))
# Paper between the marks: the middle of the drawing's lower half is empty in the fixture.
height, width = len(image), len(image[0])
assert image[height * 3 // 4 - 40][width // 2] == (255, 255, 255), image[height * 3 // 4 - 40][width // 2]
print(f"{len(marks)} marks where the SVG puts them in a {width}x{height} screenshot")
PYTHON
