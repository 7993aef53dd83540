#!/usr/bin/env bash
# Installs the Debian packages the project needs, only when some are missing.
# Uses sudo when not run as root.
#   tools/setup.sh          everything: building, testing, benchmarks, fuzzing
#   tools/setup.sh --build  only what building and rendering need (tools/demo.sh)
set -euo pipefail

# Building the libraries and svgfilter, and rendering with them.
build_packages=(
  cmake g++ make pkg-config
  libcairo2-dev libpng-dev libjpeg62-turbo-dev libgif-dev libwebp-dev libfontconfig-dev libfreetype-dev libharfbuzz-dev libfribidi-dev
  fonts-dejavu-core fonts-liberation2
)

# The tests, benchmarks and fuzzing on top.
test_packages=(
  # fallback faces of the full profile's text tests: CJK and Devanagari (DejaVu has Arabic)
  fonts-noto-cjk fonts-lohit-deva
  # a variable face (Inter) for font-variation-settings
  fonts-inter-variable
  # the host records in the 32-bit layout
  g++-multilib
  libgtest-dev libgmock-dev libbenchmark-dev
  # benchmarks compare against these parsers and renderers
  libpugixml-dev libexpat1-dev libxml2-dev
  # reference renders and document checks in the tests
  librsvg2-bin libxml2-utils
  # the CLI's PDF output read back as text (tests/tools/cli_output_test.cpp)
  poppler-utils
  # regenerates the matplotlib fixture (tests/data/matplotlib/make_scatter.py)
  python3-matplotlib
  # saved documents opened in a browser (tests/writer/browser_open_test.cpp)
  chromium
  # peak memory of the whole-process timing (bench/convert/time_workloads.sh)
  time
  # the JPEG encoder that makes the image benchmark's picture
  libjpeg-turbo-progs
  # the test of the filter's export table reads it with readelf
  binutils
  # locale sources: the number readers' test compiles a decimal-comma locale
  locales
  # the fuzz targets (tools/fuzz.sh): clang with its libFuzzer and sanitizer runtimes
  clang libclang-rt-dev
)

packages=("${build_packages[@]}")
if [ "${1:-}" != "--build" ]; then
  packages+=("${test_packages[@]}")
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
