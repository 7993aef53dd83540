#!/usr/bin/env bash
# Writes photo_4000x3000.svg into a folder: one embedded 4000 by 3000 JPEG
# (quality 90, a smooth photo-like picture with fine detail, made with cjpeg
# from libjpeg-turbo-progs) placed at an offset and a scale in a 1024 by 768
# document. The file is the same on every run.
#
#   bench/convert/make_photo_workload.sh [WORKLOAD_DIR]
set -euo pipefail
work="${1:-build/workloads}"
mkdir -p "$work"
command -v cjpeg >/dev/null || { echo "cjpeg is missing (libjpeg-turbo-progs)" >&2; exit 1; }
python3 - "$work/photo.ppm" <<'PY'
import math, sys
w, h = 4000, 3000
with open(sys.argv[1], "wb") as out:
    out.write(b"P6 %d %d 255\n" % (w, h))
    # Rows built from a few precomputed waves: smooth shading plus detail.
    xs = [math.sin(x / 97.0) for x in range(w)]
    fine = [(x * 37) % 23 for x in range(w)]
    for y in range(h):
        sy = math.cos(y / 71.0)
        row = bytearray(w * 3)
        base_g = int(127 + 100 * sy)
        for x in range(w):
            v = xs[x] * sy
            row[3 * x] = int(128 + 120 * v) & 255
            row[3 * x + 1] = (base_g + fine[x]) & 255
            row[3 * x + 2] = (x * 255 // w + y % 17) & 255
        out.write(row)
PY
cjpeg -quality 90 "$work/photo.ppm" > "$work/photo.jpg"
rm -f "$work/photo.ppm"
{
  echo '<?xml version="1.0"?>'
  echo '<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="1024" height="768">'
  echo '<rect width="1024" height="768" fill="#202830"/>'
  printf '<image x="32" y="24" width="960" height="720" xlink:href="data:image/jpeg;base64,'
  base64 -w 76 "$work/photo.jpg"
  echo '"/>'
  echo '</svg>'
} > "$work/photo_4000x3000.svg"
echo "$work/photo_4000x3000.svg: $(stat -c %s "$work/photo_4000x3000.svg") bytes"
