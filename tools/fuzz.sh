#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan and UBSan) in build-fuzz/ and runs
# one of them:
#   tools/fuzz.sh TARGET [SECONDS]   fuzz for SECONDS (default 60)
#   tools/fuzz.sh TARGET FILE...     run the target once on each file
#   tools/fuzz.sh all [SECONDS]      every target in turn, SECONDS each
# TARGET is one of: xml load round_trip path_data base64 image raster.
# The corpus grows in build-fuzz/corpus/TARGET, seeded from the test fixtures,
# the examples and fuzz/seeds; inputs that crash land in build-fuzz/artifacts/
# (once mended, keep one in tests/fuzz/data/TARGET/: the normal tests run it).
# SVGF_FUZZ_BUILD names another build folder; SVGF_FUZZ_JOBS sets the build's parallel jobs (default 4); SVGF_FUZZ_KEEP_GOING=1
# runs in a child process that carries on after a crash, a timeout or running
# out of memory (for long runs: every finding is kept in the artifacts).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
targets=(xml load round_trip path_data base64 image raster)

usage() {
  echo "usage: tools/fuzz.sh TARGET|all [SECONDS | FILE...]" >&2
  echo "targets: ${targets[*]}" >&2
  exit 2
}
[ $# -ge 1 ] || usage
target=$1
shift
if [ "$target" != all ] && [[ ! " ${targets[*]} " == *" $target "* ]]; then
  usage
fi

bash tools/setup.sh
build=${SVGF_FUZZ_BUILD:-$root/build-fuzz}
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake --preset fuzz -B "$build" >/dev/null
fi
cmake --build "$build" -j "${SVGF_FUZZ_JOBS:-4}" >/dev/null

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tests/lsan.supp}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# The SVG documents of the tree: fixtures, examples and the hand-made seeds.
svg_files() {
  find tests examples fuzz/seeds/svg -name '*.svg' -size -64k -print 2>/dev/null
}

# Fills build-fuzz/seeds/TARGET for one target.
make_seeds() {
  local name=$1 dir=$build/seeds/$1
  rm -rf "$dir"
  mkdir -p "$dir"
  case $name in
    xml | load | round_trip)
      svg_files | while read -r f; do cp "$f" "$dir/$(echo "$f" | tr '/' '_')"; done
      ;;
    path_data)
      cp fuzz/seeds/path_data/* "$dir/"
      # every d attribute of the documents, one seed each
      svg_files | xargs grep -ho ' d="[^"]*"' | sed 's/^ d="//; s/"$//' | sort -u |
        split -l 1 - "$dir/d_"
      ;;
    base64)
      cp fuzz/seeds/base64/* "$dir/"
      ;;
    raster)
      cp fuzz/seeds/raster/* "$dir/"
      ;;
    image)
      cp fuzz/seeds/image/* "$dir/"
      find tests -name '*.png' -size -16k -exec cp {} "$dir/" \;
      ;;
  esac
}

flags_for() {
  case $1 in
    xml | load | round_trip) echo "-dict=$root/fuzz/svg.dict -max_len=16384" ;;
    path_data) echo "-dict=$root/fuzz/svg.dict -max_len=4096" ;;
    base64) echo "-max_len=4096" ;;
    raster) echo "-max_len=4096" ;;
    image) echo "-max_len=65536" ;;
  esac
}

run_one() {
  local name=$1 seconds=$2
  make_seeds "$name"
  local corpus=$build/corpus/$name artifacts=$build/artifacts
  mkdir -p "$corpus" "$artifacts"
  echo "== fuzz $name for ${seconds}s"
  local keep=""
  [ "${SVGF_FUZZ_KEEP_GOING:-0}" != 1 ] || keep="-fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1"
  # shellcheck disable=SC2046,SC2086
  "$build/bin/fuzz_$name" $(flags_for "$name") -max_total_time="$seconds" -timeout=25 \
    -rss_limit_mb=2560 -print_final_stats=1 -artifact_prefix="$artifacts/$name-" $keep \
    "$corpus" "$build/seeds/$name"
}

if [ $# -ge 1 ] && [ -e "$1" ]; then
  [ "$target" != all ] || usage
  exec "$build/bin/fuzz_$target" "$@"
fi
seconds=${1:-60}
[[ $seconds =~ ^[0-9]+$ ]] || usage
if [ "$target" = all ]; then
  for t in "${targets[@]}"; do run_one "$t" "$seconds"; done
else
  run_one "$target" "$seconds"
fi
