#!/usr/bin/env bash
# Sets up the machine, builds the filter and the command-line host, and renders
# the bundled example drawing to examples-out/shapes.png.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc 2>/dev/null || echo 2)" --target svgfilter
mkdir -p examples-out
build/bin/svgfilter info examples/shapes.svg
build/bin/svgfilter render examples/shapes.svg -o examples-out/shapes.png
echo "wrote examples-out/shapes.png"
