#!/usr/bin/env bash
# Sets up the machine, builds everything and runs all tests:
#   1. the sources checked against .clang-format (when clang-format is there),
#   2. the host records checked in the host's 32-bit layout (-m32), as C++
#      and as C99,
#   3. the release build with its tests, installed into a scratch prefix
#      with a small host program built against it,
#   4. the tests again under AddressSanitizer and UndefinedBehaviorSanitizer,
#   5. a short run of every fuzz target (10 seconds each; SVGF_SKIP_FUZZ=1
#      skips it, tools/fuzz.sh runs one for longer).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh

jobs=$(nproc 2>/dev/null || echo 2)

if command -v clang-format >/dev/null 2>&1 && git rev-parse --git-dir >/dev/null 2>&1; then
  echo "== source formatting"
  git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror
fi

echo "== host records in the 32-bit layout, as C++ and as C"
for h in host/*.h; do
  echo "#include \"$h\"" | g++ -m32 -std=c++20 -Wall -Wextra -Wpedantic -Werror -fsyntax-only -I. -x c++ -
  echo "#include \"$h\"" | gcc -m32 -std=c99 -Wall -Wextra -Werror -fsyntax-only -I. -x c -
done

echo "== release build and tests"
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
ctest --preset release -j "$jobs"

echo "== install, and a host program built against the installed tree"
bash tools/install_check.sh build

if [ "${SVGF_SKIP_SANITIZERS:-0}" != 1 ]; then
  echo "== sanitizer build and tests"
  cmake --preset asan >/dev/null
  cmake --build --preset asan -j "$jobs"
  supp=""
  [ -f tests/lsan.supp ] && supp="suppressions=$PWD/tests/lsan.supp"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 LSAN_OPTIONS="$supp" ctest --preset asan -j "$jobs"
fi

if [ "${SVGF_SKIP_FUZZ:-0}" != 1 ]; then
  echo "== short fuzzing run"
  mkdir -p build-fuzz
  log=build-fuzz/short-run.log
  if ! SVGF_FUZZ_JOBS="$jobs" bash tools/fuzz.sh all "${SVGF_FUZZ_SECONDS:-10}" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "fuzzing found a fault: see $log and build-fuzz/artifacts/" >&2
    exit 1
  fi
  grep -E '^== fuzz|^Done' "$log"
fi
