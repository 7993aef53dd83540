#!/usr/bin/env python3
"""Writes the clip-path workloads of the whole-process timing into a folder:
the same 10,000 mixed shapes (those of make_workloads.py) three times.

  unclipped_10k.svg    the shapes as they are
  clip_rect_10k.svg    every shape clipped by one shared clipPath holding a
                       rectangle (a plot area), defined before the shapes
  clip_circle_10k.svg  every shape clipped by one shared clipPath holding a
                       circle, defined after the shapes
"""
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_workloads import HEIGHT, WIDTH, header, shape  # noqa: E402
from workload_folder import output_folder  # noqa: E402

COUNT = 10000
RECT_CLIP = '<defs><clipPath id="c"><rect x="100" y="80" width="824" height="608"/></clipPath></defs>\n'
CIRCLE_CLIP = '<defs><clipPath id="c"><circle cx="%d" cy="%d" r="360"/></clipPath></defs>\n' % (
    WIDTH // 2, HEIGHT // 2)


def write(path, before, after, clipped):
    rng = random.Random(7)
    with open(path, "w") as out:
        header(out)
        out.write(before)
        for _ in range(COUNT):
            s = shape(rng)
            if clipped:
                s = s[:-2] + ' clip-path="url(#c)"/>'
            out.write(s + "\n")
        out.write(after)
        out.write("</svg>\n")


def main():
    folder = output_folder(__doc__)
    os.makedirs(folder, exist_ok=True)
    write(os.path.join(folder, "unclipped_10k.svg"), "", "", False)
    write(os.path.join(folder, "clip_rect_10k.svg"), RECT_CLIP, "", True)
    write(os.path.join(folder, "clip_circle_10k.svg"), "", CIRCLE_CLIP, True)
    for name in ("unclipped_10k.svg", "clip_rect_10k.svg", "clip_circle_10k.svg"):
        p = os.path.join(folder, name)
        print("%-20s %6.1f MB" % (name, os.path.getsize(p) / 1e6))


if __name__ == "__main__":
    main()
