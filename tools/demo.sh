#!/usr/bin/env bash
# Sets up the machine with only what building and rendering need, builds the
# filter and the command-line host (no tests, no benchmarks), and renders the
# bundled example drawing to examples-out/shapes.png and shapes.pdf.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh --build
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DSVGF_BUILD_TESTS=OFF -DSVGF_BUILD_BENCH=OFF >/dev/null
cmake --build build -j "$(nproc 2>/dev/null || echo 2)" --target svgfilter
mkdir -p examples-out
build/bin/svgfilter info examples/shapes.svg
build/bin/svgfilter render examples/shapes.svg -o examples-out/shapes.png
build/bin/svgfilter render examples/shapes.svg -o examples-out/shapes.pdf
echo "wrote examples-out/shapes.png and examples-out/shapes.pdf"
