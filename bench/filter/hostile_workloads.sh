#!/usr/bin/env bash
# Writes the hostile reproducers of bounded work into a folder and runs each
# once through svgfilter, printing the exit status, wall time and peak
# memory (GNU time). Each file is small for the work it used to ask for:
#
#   dash.svg         a 4e6-long line with a 5 5 dash pattern, 1e6 wide,
#                    painted at 400x400
#   zigzag.svg       one stroked path of two million "l1 1 -1 -1" (22 MB),
#                    painted at 64x16 and 64x256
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
for name, text in files.items():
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
