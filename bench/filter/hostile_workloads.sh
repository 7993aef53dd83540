#!/usr/bin/env bash
# Writes the hostile reproducers of bounded work into a folder and runs each
# once through svgfilter, printing the exit status, wall time and peak
# memory (GNU time). Each file is small for the work it used to ask for:
#
#   dash.svg         a 4e6-long line with a 5 5 dash pattern, 1e6 wide,
#                    painted at 400x400
#   zigzag.svg       one stroked path of two million "l1 1 -1 -1" (22 MB),
#                    painted at 64x16 and 64x256
#   groups_1m.svg    a million <g/> (4 MB)
#   rects_1m.svg     a million <rect width="1" height="1"/> (28 MB)
#   path_16m.svg     path data of 16 M + 1 points (67 MB), refused with -13
#   points_16m.svg   a polygon of 16 M + 1 points (67 MB), refused with -13
#   wide.svg         painted at 40000x4 and 4x40000
#   css_rules.svg    90,000 universal rules over 10,000 rects (2.4 MB)
#   css_chain.svg    50 rules of a 32-compound descendant chain that never
#                    matches, over 200 rects 250 groups deep
#
#   bench/filter/hostile_workloads.sh [BUILD_DIR] [WORK_DIR]
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="${1:-$root/build}"
work="${2:-$build/hostile}"
cli="$build/bin/svgfilter"
[ -x /usr/bin/time ] || { echo "GNU time is missing (Debian package time)" >&2; exit 1; }
mkdir -p "$work"

python3 - "$work" <<'PY'
import os
import sys

work = sys.argv[1]
head = '<?xml version="1.0"?>\n<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">'
files = {
    "dash.svg": head.replace('height="100"', 'height="100" viewBox="0 0 100 100"')
                + '<line x1="0" y1="50" x2="4e6" y2="50" stroke="black" stroke-width="1e6" '
                'stroke-dasharray="5 5"/>',
    "zigzag.svg": head + '<path fill="none" stroke="black" d="m0 0'
                  + " l1 1 -1 -1" * 2000000 + '"/>',
    "groups_1m.svg": head + "<g/>" * 1000000,
    "rects_1m.svg": head + '<rect width="1" height="1"/>' * 1000000,
    "path_16m.svg": head + '<path d="M0 0' + " 1 1" * (16 * 1024 * 1024 + 1) + '"/>',
    "points_16m.svg": head + '<polygon points="' + "1 1 " * (16 * 1024 * 1024 + 1) + '"/>',
    "css_rules.svg": head + '<style type="text/css">' + "*{fill:red;stroke:blue}\n" * 90000
                     + "</style>" + '<rect width="1" height="1"/>' * 10000,
    "css_chain.svg": head + '<style type="text/css">'
                     + ("x " + "g " * 30 + "rect{fill:red}\n") * 50 + "</style>"
                     + "<g>" * 250 + '<rect width="1" height="1"/>' * 200 + "</g>" * 250,
    "wide.svg": '<?xml version="1.0"?>\n<svg xmlns="http://www.w3.org/2000/svg" width="40000" '
                'height="4"><rect width="40000" height="4" fill="red"/>',
}
for name, text in files.items():
    path = os.path.join(work, name)
    if not os.path.exists(path):
        with open(path, "w") as out:
            out.write(text + "</svg>\n")
PY

run() {
  local label="$1"
  shift
  local status=0
  /usr/bin/time -f "%e s %M KB" -o "$work/time.txt" "$@" >/dev/null 2>"$work/err.txt" || status=$?
  printf '%-28s exit %d  %s\n' "$label" "$status" "$(cat "$work/time.txt" | tail -1)"
}

run "dash render 400x400" "$cli" render "$work/dash.svg" -o "$work/out.png" --width 400 --height 400
run "zigzag render 64x16" "$cli" render "$work/zigzag.svg" -o "$work/out.png" --width 64 --height 16
run "zigzag render 64x256" "$cli" render "$work/zigzag.svg" -o "$work/out.png" --width 64 --height 256
run "groups_1m info" "$cli" info "$work/groups_1m.svg"
run "rects_1m info" "$cli" info "$work/rects_1m.svg"
run "path_16m info" "$cli" info "$work/path_16m.svg"
run "points_16m info" "$cli" info "$work/points_16m.svg"
run "wide render 40000x4" "$cli" render "$work/wide.svg" -o "$work/out.png" --width 40000 --height 4
run "wide render 4x40000" "$cli" render "$work/wide.svg" -o "$work/out.png" --width 4 --height 40000
run "css_rules info (full)" "$cli" info "$work/css_rules.svg"
run "css_chain info (full)" "$cli" info "$work/css_chain.svg"
