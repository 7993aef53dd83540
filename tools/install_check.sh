#!/usr/bin/env bash
# Installs the release build into a scratch prefix and builds a small host
# program against it twice, through the CMake package and through
# pkg-config, then has both load an example through the filter's exports and
# checks the manual page is in place.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
test -f "$prefix/share/man/man1/svgfilter.1"
"$prefix/bin/svgfilter" info examples/shapes.svg >/dev/null

cmake -S tests/install/consumer -B "$prefix/consumer" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$prefix/consumer" >/dev/null
"$prefix/consumer/consumer" examples/shapes.svg

libdir=$(dirname "$(find "$prefix" -name svgfilter.pc)")
flags=$(PKG_CONFIG_PATH="$libdir" pkg-config --cflags --libs svgfilter)
# shellcheck disable=SC2086
g++ -std=c++20 tests/install/consumer/main.cpp $flags -o "$prefix/consumer-pc"
"$prefix/consumer-pc" examples/shapes.svg
