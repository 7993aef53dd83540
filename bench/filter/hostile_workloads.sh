#!/usr/bin/env bash
# Writes the hostile reproducers of bounded work into a folder and runs each
# once through svgfilter, printing the exit status, wall time and peak
# memory (GNU time). Each file is small for the work it used to ask for:
#
#   dash.svg         a 4e6-long line with a 5 5 dash pattern, 1e6 wide,
#                    painted at 400x400
#   zigzag.svg       one stroked path of two million "l1 1 -1 -1" (22 MB),
#                    painted at 64x16 and 64x256, and in the classic profile
#                    (round joins) at 1024x768: its peak should stay near that
#                    of loading it (info)
#   groups_1m.svg    a million <g/> (4 MB)
#   rects_1m.svg     a million <rect width="1" height="1"/> (28 MB)
#   path_16m.svg     path data of 16 M + 1 points (67 MB), refused with -13
#   points_16m.svg   a polygon of 16 M + 1 points (67 MB), refused with -13
#   wide.svg         painted at 40000x4 and 4x40000
#   glyphs_300k.svg  a text of 300,000 characters placed by a dx list (0.9 MB),
#                    converted: was one element a character (some 45 MB),
#                    now one text with position lists; the saved size is shown
#   images_20k.svg   20,000 distinct one-pixel data-URI pictures, converted
#                    with image files: one file a picture, none overwritten
#   css_rules.svg    90,000 universal rules over 10,000 rects (2.4 MB)
#   css_chain.svg    50 rules of a 32-compound descendant chain that never
#                    matches, over 200 rects 250 groups deep
#
# and content drawn again, each bounded or refused with -1 (exit 1):
#
#   clip_same.svg    a clipPath of 100 rects clipping one rect, 5 levels of
#                    10 uses at one place: the instances share one region
#   clip_moved.svg   the same with every instance at a place of its own:
#                    10 M outlines asked for, refused with -1
#   glyphs.svg       a 1,000-character text placed glyph by glyph, 4 levels
#                    of 10 uses, refused with -1
#   trefs.svg        2,000 trefs to a 100,000-character text, refused with -1
#   points.svg       a 100,000-point path, 4 levels of 10 uses (a billion
#                    points), refused with -1
#   images_3000.svg  3,000 uses of one 1000x1000 data-URI PNG: decoded once,
#                    and saved with the picture encoded once
#   files_40.svg     40 images naming one 10000x10000 PNG file: read once
#   files_3.svg      three distinct 10000x10000 PNG files: past the pixels of
#                    one load, refused with -1
#   bbox_100k.svg    100,000 rects with an objectBoundingBox clip
#   stops.svg        a gradient of 300,000 stops filling 1,000 rects
#   path_err_8m.svg  an error after 8 M points, strict and tolerant
#   path_17m.svg     path data of 17 M points, strict and tolerant, refused
#   chunks.svg       1,048,577 "A" then a tspan "b": -13, not "b" alone
#
#   bench/filter/hostile_workloads.sh [BUILD_DIR] [WORK_DIR]
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="${1:-$root/build}"
work="${2:-$build/hostile}"
cli="$build/bin/svgfilter"
[ -x /usr/bin/time ] || { echo "GNU time is missing (Debian package time)" >&2; exit 1; }
mkdir -p "$work"

python3 - "$work" <<'PY'
import os
import sys

work = sys.argv[1]
head = '<?xml version="1.0"?>\n<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">'
files = {
    "dash.svg": head.replace('height="100"', 'height="100" viewBox="0 0 100 100"')
                + '<line x1="0" y1="50" x2="4e6" y2="50" stroke="black" stroke-width="1e6" '
                'stroke-dasharray="5 5"/>',
    "zigzag.svg": head + '<path fill="none" stroke="black" d="m0 0'
                  + " l1 1 -1 -1" * 2000000 + '"/>',
    "groups_1m.svg": head + "<g/>" * 1000000,
    "rects_1m.svg": head + '<rect width="1" height="1"/>' * 1000000,
    "path_16m.svg": head + '<path d="M0 0' + " 1 1" * (16 * 1024 * 1024 + 1) + '"/>',
    "points_16m.svg": head + '<polygon points="' + "1 1 " * (16 * 1024 * 1024 + 1) + '"/>',
    "css_rules.svg": head + '<style type="text/css">' + "*{fill:red;stroke:blue}\n" * 90000
                     + "</style>" + '<rect width="1" height="1"/>' * 10000,
    "css_chain.svg": head + '<style type="text/css">'
                     + ("x " + "g " * 30 + "rect{fill:red}\n") * 50 + "</style>"
                     + "<g>" * 250 + '<rect width="1" height="1"/>' * 200 + "</g>" * 250,
    "wide.svg": '<?xml version="1.0"?>\n<svg xmlns="http://www.w3.org/2000/svg" width="40000" '
                'height="4"><rect width="40000" height="4" fill="red"/>',
}
files["glyphs_300k.svg"] = (
    '<?xml version="1.0"?>\n<svg xmlns="http://www.w3.org/2000/svg" width="800" height="100">'
    '<text x="10" y="50" font-size="4" dx="' + " 1" * 300000 + '">' + "A" * 300000 + "</text>")


def one_pixel_png(rgb):
    import base64
    import struct
    import zlib

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    raw = b"\x00" + bytes(rgb)
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 1, 1, 8, 2, 0, 0, 0))
           + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))
    return "data:image/png;base64," + base64.b64encode(png).decode()


files["images_20k.svg"] = (
    '<?xml version="1.0"?>\n<svg xmlns="http://www.w3.org/2000/svg" '
    'xmlns:xlink="http://www.w3.org/1999/xlink" width="800" height="800">'
    + "".join('<image x="%d" y="%d" width="4" height="4" xlink:href="%s"/>'
              % (i % 200 * 4, i // 200 * 4, one_pixel_png((i & 255, i >> 8 & 255, 7)))
              for i in range(20000)))
xhead = head.replace("<svg ", '<svg xmlns:xlink="http://www.w3.org/1999/xlink" ')


def nested(content, levels, moved):
    body = "<defs>" + content
    for level in range(1, levels + 1):
        body += '<g id="l%d">' % level
        for i in range(10):
            x = ' x="%d"' % (i * 10 ** (level - 1)) if moved else ""
            body += '<use xlink:href="#l%d"%s/>' % (level - 1, x)
        body += "</g>"
    return body + '</defs><use xlink:href="#l%d"/>' % levels


def png(width, height):
    import struct
    import zlib
    row = b"\x00" + bytes([200, 30, 30]) * width
    packer = zlib.compressobj(9)
    data = b"".join(packer.compress(row) for _ in range(height)) + packer.flush()

    def chunk(kind, payload):
        crc = zlib.crc32(kind + payload) & 0xFFFFFFFF
        return struct.pack(">I", len(payload)) + kind + payload + struct.pack(">I", crc)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", data)
            + chunk(b"IEND", b""))


clip100 = '<clipPath id="c">' + '<rect width="1" height="1"/>' * 100 + "</clipPath>"
clipped = clip100 + '<rect id="l0" width="5" height="5" clip-path="url(#c)"/>'
files.update({
    "clip_same.svg": xhead + nested(clipped, 5, False),
    "clip_moved.svg": xhead + nested(clipped, 5, True),
    "glyphs.svg": xhead + nested('<text id="l0" dx="1 1">' + "a" * 1000 + "</text>", 4, False),
    "trefs.svg": xhead + '<defs><text id="t">' + "a" * 100000 + "</text></defs><text>"
                 + '<tref xlink:href="#t"/>' * 2000 + "</text>",
    "points.svg": xhead + nested('<path id="l0" d="M0 0' + " 1 1" * 100000 + '"/>', 4, False),
    "bbox_100k.svg": head + '<clipPath id="b" clipPathUnits="objectBoundingBox">'
                     '<rect width="0.5" height="0.5"/></clipPath>'
                     + '<rect width="2" height="2" clip-path="url(#b)"/>' * 100000,
    "stops.svg": head + '<linearGradient id="g">'
                 + "".join('<stop offset="%g" stop-color="#%06x"/>' % (i / 300000, i * 53 % 0xFFFFFF)
                           for i in range(300000))
                 + "</linearGradient>" + '<rect width="9" height="9" fill="url(#g)"/>' * 1000,
    "path_err_8m.svg": head + '<path d="M0 0' + " 1 1" * (8 * 1024 * 1024) + ' L+1 1"/>',
    "path_17m.svg": head + '<path d="M0 0' + " 1 1" * 17000000 + '"/>',
    "chunks.svg": head + "<text>" + "A" * 1048577 + "<tspan>b</tspan></text>",
})
for name, text in files.items():
    path = os.path.join(work, name)
    if not os.path.exists(path):
        with open(path, "w") as out:
            out.write(text + "</svg>\n")

import base64

pictures = {
    "images_3000.svg": xhead + '<defs><image id="i" width="10" height="10" '
                       'xlink:href="data:image/png;base64,'
                       + base64.b64encode(png(1000, 1000)).decode() + '"/></defs>'
                       + "".join('<use xlink:href="#i" x="%d" y="%d"/>' % (i % 100, i // 100)
                                 for i in range(3000)),
    "files_40.svg": xhead + "".join('<image x="%d" width="10" height="10" xlink:href="big.png"/>'
                                    % i for i in range(40)),
    "files_3.svg": xhead + "".join('<image x="%d" width="10" height="10" '
                                   'xlink:href="big%d.png"/>' % (i, i) for i in range(3)),
}
if not os.path.exists(os.path.join(work, "big.png")):
    big = png(10000, 10000)
    for name in ["big.png", "big0.png", "big1.png", "big2.png"]:
        with open(os.path.join(work, name), "wb") as out:
            out.write(big)
for name, text in pictures.items():
    path = os.path.join(work, name)
    if not os.path.exists(path):
        with open(path, "w") as out:
            out.write(text + "</svg>\n")
PY

run() {
  local label="$1"
  shift
  local status=0
  /usr/bin/time -f "%e s %M KB" -o "$work/time.txt" "$@" >/dev/null 2>"$work/err.txt" || status=$?
  printf '%-28s exit %d  %s\n' "$label" "$status" "$(cat "$work/time.txt" | tail -1)"
}

run "dash render 400x400" "$cli" render "$work/dash.svg" -o "$work/out.png" --width 400 --height 400
run "zigzag render 64x16" "$cli" render "$work/zigzag.svg" -o "$work/out.png" --width 64 --height 16
run "zigzag render 64x256" "$cli" render "$work/zigzag.svg" -o "$work/out.png" --width 64 --height 256
# Round joins and caps (the classic painter's): the stroke's edges are filled
# in parts, so painting stays within what loading the path takes.
run "zigzag classic 1024x768" "$cli" render --classic "$work/zigzag.svg" -o "$work/out.png" --width 1024 --height 768
run "zigzag info" "$cli" info "$work/zigzag.svg"
run "groups_1m info" "$cli" info "$work/groups_1m.svg"
run "rects_1m info" "$cli" info "$work/rects_1m.svg"
run "path_16m info" "$cli" info "$work/path_16m.svg"
run "points_16m info" "$cli" info "$work/points_16m.svg"
run "wide render 40000x4" "$cli" render "$work/wide.svg" -o "$work/out.png" --width 40000 --height 4
run "wide render 4x40000" "$cli" render "$work/wide.svg" -o "$work/out.png" --width 4 --height 40000
run "glyphs_300k convert" "$cli" convert "$work/glyphs_300k.svg" -o "$work/glyphs_out.svg"
printf '%-28s %d bytes from %d\n' "  saved size" "$(stat -c %s "$work/glyphs_out.svg")" \
  "$(stat -c %s "$work/glyphs_300k.svg")"
rm -rf "$work/images_out" "$work/images_out.svg"
run "images_20k convert" "$cli" convert "$work/images_20k.svg" -o "$work/images_out.svg"
printf '%-28s %d files, %d references\n' "  image files" \
  "$(find "$work/images_out" -type f | wc -l)" "$(grep -c 'xlink:href="./images_out/' "$work/images_out.svg")"
for name in clip_same clip_moved glyphs trefs points images_3000 files_40 files_3 bbox_100k \
  stops; do
  run "$name render" "$cli" render "$work/$name.svg" -o "$work/out.png"
done
run "images_3000 convert embedded" "$cli" convert "$work/images_3000.svg" -o "$work/out.svg" \
  --embed-images
run "path_err_8m strict" "$cli" info "$work/path_err_8m.svg" --classic
run "path_err_8m tolerant" "$cli" info "$work/path_err_8m.svg" --classic --tolerant -q
run "path_17m strict" "$cli" info "$work/path_17m.svg" --classic
run "path_17m tolerant" "$cli" info "$work/path_17m.svg" --classic --tolerant -q
run "chunks convert" "$cli" convert "$work/chunks.svg" -o "$work/out.svg" --classic
run "css_rules info (full)" "$cli" info "$work/css_rules.svg"
run "css_chain info (full)" "$cli" info "$work/css_chain.svg"
