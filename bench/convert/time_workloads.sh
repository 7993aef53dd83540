#!/usr/bin/env bash
# Times whole processes rendering the same SVG files at 1024 by 768, side by
# side in one run: the filter (svgfilter render, or the bench driver over the
# exports while the command-line tool cannot render), rsvg-convert and resvg.
# Prints wall time and peak memory (GNU time -v) of each, and the ratios.
#
#   bench/convert/time_workloads.sh [BUILD_DIR] [WORKLOAD_DIR]
#
# Workloads are made by make_workloads.py and make_photo_workload.sh (one
# embedded 4000 by 3000 JPEG) into WORKLOAD_DIR (default BUILD_DIR/workloads)
# when missing; examples/shapes.svg is the tiny file.
# resvg is the npm package @resvg/resvg-js, installed outside the project:
#   mkdir -p /tmp/resvg && cd /tmp/resvg && npm install @resvg/resvg-js
# (RESVG_DIR overrides /tmp/resvg). RUNS (default 3) sets the runs per tool and
# file; the best wall time and its peak memory are kept. NAMES (workload names
# without .svg) picks the files; the clip workloads (make_clip_workloads.py)
# compare 10,000 shapes clipped by one shared clipPath with the same unclipped.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="${1:-$root/build}"
work="${2:-$build/workloads}"
resvg_dir="${RESVG_DIR:-/tmp/resvg}"
runs="${RUNS:-3}"
W=1024
H=768

[ -x /usr/bin/time ] || { echo "GNU time is missing (Debian package time)" >&2; exit 1; }
if [ ! -f "$work/shapes_200k.svg" ] || [ ! -f "$work/uses_20k.svg" ] ||
   [ ! -f "$work/labels_5k.svg" ]; then
  python3 "$here/make_workloads.py" "$work"
fi
if [ ! -f "$work/clip_circle_10k.svg" ]; then
  python3 "$here/make_clip_workloads.py" "$work"
fi
if [ ! -f "$work/photo_4000x3000.svg" ]; then
  bash "$here/make_photo_workload.sh" "$work"
fi
cp "$root/examples/shapes.svg" "$work/tiny.svg"

# The filter's command: the CLI when it renders, otherwise the bench driver.
filter=()
if [ -x "$build/bin/svgfilter" ] &&
   "$build/bin/svgfilter" render "$work/tiny.svg" -o "$work/probe.png" --width 8 --height 8 \
     >/dev/null 2>&1 && [ -s "$work/probe.png" ]; then
  filter=("$build/bin/svgfilter")
  filter_name="svgfilter"
elif [ -x "$build/bin/svgf_render_driver" ]; then
  filter=("$build/bin/svgf_render_driver")
  filter_name="driver"
else
  echo "neither $build/bin/svgfilter render nor $build/bin/svgf_render_driver works" >&2
  exit 1
fi
have_resvg=0
if [ -d "$resvg_dir/node_modules/@resvg/resvg-js" ] && command -v node >/dev/null; then
  have_resvg=1
fi

# One measured run: prints "seconds kilobytes", fails when the tool fails.
measure() {
  local log
  log="$(mktemp)"
  if ! /usr/bin/time -v -o "$log" "$@" >/dev/null 2>"$log.err"; then
    echo "failed: $* ($(tail -1 "$log.err"))" >&2
    rm -f "$log" "$log.err"
    return 1
  fi
  awk -F': ' '
    /Elapsed \(wall clock\)/ { n = split($2, t, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + t[i] }
    /Maximum resident set size/ { kb = $2 }
    END { printf "%.3f %d\n", s, kb }' "$log"
  rm -f "$log" "$log.err"
}

# Best of $runs: "seconds kilobytes".
best() {
  local best_s="" best_kb="" s kb
  for _ in $(seq "$runs"); do
    read -r s kb < <(measure "$@") || return 1
    if [ -z "$best_s" ] || awk -v a="$s" -v b="$best_s" 'BEGIN { exit !(a < b) }'; then
      best_s="$s"; best_kb="$kb"
    fi
  done
  echo "$best_s $best_kb"
}

echo "machine: $(nproc) CPUs, $(awk '/MemTotal/ { printf "%.1f GiB", $2 / 1048576 }' /proc/meminfo), $(uname -sr)"
echo "filter via: $filter_name; best of $runs runs; ${W}x${H}"
printf '%-16s %8s | %18s | %18s | %18s | %14s %14s\n' \
  file MB "filter s / MiB" "rsvg s / MiB" "resvg s / MiB" "time f/rsvg f/resvg" "mem f/rsvg f/resvg"
for name in ${NAMES:-tiny shapes_10k paths_2k shapes_200k uses_20k photo_4000x3000 labels_5k unclipped_10k clip_rect_10k clip_circle_10k}; do
  svg="$work/$name.svg"
  mb="$(awk -v b="$(stat -c %s "$svg")" 'BEGIN { printf "%.1f", b / 1e6 }')"
  read -r fs fk < <(best "${filter[@]}" render "$svg" -o "$work/$name.filter.png" --width $W --height $H)
  read -r rs rk < <(best rsvg-convert -w $W -h $H "$svg" -o "$work/$name.rsvg.png")
  if [ $have_resvg = 1 ]; then
    fonts=""
    case "$name" in labels_*) fonts=fonts ;; esac
    read -r vs vk < <(NODE_PATH="$resvg_dir/node_modules" best node "$here/resvg_render.js" "$svg" "$work/$name.resvg.png" $W $H $fonts)
  else
    vs=0; vk=0
  fi
  awk -v n="$name" -v mb="$mb" -v fs="$fs" -v fk="$fk" -v rs="$rs" -v rk="$rk" -v vs="$vs" -v vk="$vk" '
    function ratio(a, b) { return b > 0 ? sprintf("%.2f", a / b) : "-" }
    BEGIN {
      printf "%-16s %8s | %8.3f %9.1f | %8.3f %9.1f | %8.3f %9.1f | %6s %6s | %6s %6s\n",
        n, mb, fs, fk / 1024, rs, rk / 1024, vs, vk / 1024,
        ratio(fs, rs), ratio(fs, vs), ratio(fk, rk), ratio(fk, vk)
    }'
done
echo "goal: time f/rsvg <= 0.50 and f/resvg < 1; memory ratios < 1"
