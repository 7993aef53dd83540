#!/usr/bin/env bash
# Renders every SVG fixture in this folder (and paint_servers/) with rsvg-convert (Debian package
# librsvg2-bin) into the PNG of the same name, at the fixture's own width and
# height, composited onto white: the references of the render test.
set -euo pipefail
cd "$(dirname "$0")"
command -v rsvg-convert >/dev/null || { echo "rsvg-convert is missing (librsvg2-bin)" >&2; exit 1; }
for svg in *.svg paint_servers/*.svg; do
  rsvg-convert --background-color=white --format=png --output="${svg%.svg}.png" "$svg"
done
rsvg-convert --version
