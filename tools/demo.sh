#!/usr/bin/env bash
# Sets up the machine with only what building and rendering need, builds the
# filter and the command-line host (no tests, no benchmarks), and renders the
# bundled example drawing to examples-out/shapes.png and shapes.pdf.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh --build
# Its own folder: the test command's build/ keeps its tests.
cmake -S . -B build-demo -DCMAKE_BUILD_TYPE=Release -DSVGF_BUILD_TESTS=OFF -DSVGF_BUILD_BENCH=OFF >/dev/null
cmake --build build-demo -j "$(nproc 2>/dev/null || echo 2)" --target svgfilter
mkdir -p examples-out
build-demo/bin/svgfilter info examples/shapes.svg
build-demo/bin/svgfilter render examples/shapes.svg -o examples-out/shapes.png
build-demo/bin/svgfilter render examples/shapes.svg -o examples-out/shapes.pdf
echo "wrote examples-out/shapes.png and examples-out/shapes.pdf"
