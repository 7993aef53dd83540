#!/usr/bin/env bash
# Times the batch render of many small files against one svgfilter process
# per file in a shell loop, as whole processes (GNU time's wall clock):
#   bench/svgfilter/time_batch.sh [BUILD_DIR] [COUNT]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
count=${2:-1000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 bench/svgfilter/make_small_files.py "$work/in" "$count"
bin="$build/bin/svgfilter"

echo "batch: $bin render FILE... --out-dir (all cores)"
/usr/bin/time -f "  %e s wall, %U s user, %S s system, %M KiB peak" \
  "$bin" render "$work"/in/*.svg --out-dir "$work/batch" -q
echo "loop: one $bin render per file"
/usr/bin/time -f "  %e s wall, %U s user, %S s system" \
  sh -c 'mkdir -p "$1/loop"; for f in "$1"/in/*.svg; do n=${f##*/}; "$2" render "$f" -o "$1/loop/${n%.svg}.png" -q; done' \
  sh "$work" "$bin" 2>&1 || true
