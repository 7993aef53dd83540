#!/usr/bin/env bash
# Installs the release build into a scratch prefix and builds two host
# programs against it: the C++ consumer and the C example (examples/host.c,
# as C99), through the CMake package (SvgFilter::SvgFilter) and through
# pkg-config, then runs each on an example. Also checks the manual page, the
# bash completion, the libraries' sonames and a pkg-config file without rpath.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
test -f "$prefix/share/man/man1/svgfilter.1"
test -f "$prefix/share/bash-completion/completions/svgfilter"
test -f "$prefix/include/svgfilter/filter_records.h"
"$prefix/bin/svgfilter" info examples/shapes.svg >/dev/null

libdir=$(dirname "$(find "$prefix" -name svgfilter.pc)")/..
test -f "$(dirname "$(find "$prefix" -name SvgFilterConfigVersion.cmake)")/SvgFilterConfig.cmake"
for lib in qfsvg14n qikrn14n qvkrn14n qifil14n; do
  readelf -d "$libdir/lib$lib.so" | grep -q "Library soname: \[lib$lib.so.1\]"
  ls "$libdir"/lib$lib.so.1.*.* >/dev/null
done

cmake -S tests/install/consumer -B "$prefix/consumer" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$prefix/consumer" >/dev/null
"$prefix/consumer/consumer" examples/shapes.svg
"$prefix/consumer/host" examples/shapes.svg "$prefix/shapes-cmake.ppm"

pcdir=$(dirname "$(find "$prefix" -name svgfilter.pc)")
flags=$(PKG_CONFIG_PATH="$pcdir" pkg-config --cflags --libs svgfilter)
if grep -q rpath <<<"$flags"; then
  echo "install check: the pkg-config flags carry an rpath: $flags" >&2
  exit 1
fi
# shellcheck disable=SC2086
g++ -std=c++20 tests/install/consumer/main.cpp $flags -o "$prefix/consumer-pc"
# shellcheck disable=SC2086
gcc -std=c99 -Wall -Wextra -Werror examples/host.c $flags -o "$prefix/host-pc"
# Without an rpath the programs find the libraries through the loader's path.
LD_LIBRARY_PATH="$libdir" "$prefix/consumer-pc" examples/shapes.svg
LD_LIBRARY_PATH="$libdir" "$prefix/host-pc" examples/shapes.svg "$prefix/shapes-pc.ppm"
cmp "$prefix/shapes-cmake.ppm" "$prefix/shapes-pc.ppm"
