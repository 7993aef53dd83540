#!/usr/bin/env bash
# Renders every SVG fixture in this folder (and paint_servers/, full/) with rsvg-convert (Debian package
# librsvg2-bin) into the PNG of the same name, at the fixture's own width and
# height, composited onto white: the references of the render test.
set -euo pipefail
cd "$(dirname "$0")"
command -v rsvg-convert >/dev/null || { echo "rsvg-convert is missing (librsvg2-bin)" >&2; exit 1; }
for svg in *.svg paint_servers/*.svg full/*.svg; do
  rsvg-convert --background-color=white --format=png --output="${svg%.svg}.png" "$svg"
done
# Where rsvg-convert draws otherwise than browsers, headless Chromium makes
# the reference: a gradient whose href chain loops draws with what the chain
# gave before the loop (rsvg-convert draws nothing).
for svg in full/gradient_href.svg; do
  size=$(rsvg-convert "$svg" | head -c 24 | od -An -tu1 -j16 -N8 | awk '{print $3*256+$4 "," $7*256+$8}')
  chromium --headless --disable-gpu --no-sandbox --screenshot="$PWD/${svg%.svg}.png" \
    --window-size="$size" "$PWD/$svg"
done
rsvg-convert --version
