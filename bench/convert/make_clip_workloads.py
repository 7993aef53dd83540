#!/usr/bin/env python3
"""Writes the clip-path workloads of the whole-process timing into a folder:
the same 10,000 mixed shapes (those of make_workloads.py) three times.

  unclipped_10k.svg    the shapes as they are
  clip_rect_10k.svg    every shape clipped by one shared clipPath holding a
                       rectangle (a plot area), defined before the shapes
  clip_circle_10k.svg  every shape clipped by one shared clipPath holding a
                       circle, defined after the shapes

and the nested clips of the full profile, on a grid of 768 cells:

  nested_clips_768.svg each cell a group clipped by a clipPath that has a
                       clip-path of its own, inside it a group clipped by a
                       clipPath whose first child has one, holding a
                       rectangle at opacity 0.8 and a stroked circle with a
                       clip path of its own (three to four levels an object)
  single_clips_768.svg the same cells with one clip path an object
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


def write_cells(path, nested):
    rng = random.Random(7)
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
           % (WIDTH, HEIGHT, WIDTH, HEIGHT), "<defs>"]
    cells = [(gx * 32, gy * 32) for gy in range(24) for gx in range(32)]
    for i, (x, y) in enumerate(cells):
        band = ' clip-path="url(#b%d)"' % i if nested else ""
        out.append('<clipPath id="b%d"><rect x="%d" y="%d" width="32" height="20"/></clipPath>'
                   % (i, x, y + 6))
        if nested:
            out.append('<clipPath id="d%d"%s><circle cx="%d" cy="%d" r="14"/>'
                       '<rect x="%d" y="%d" width="6" height="32"/></clipPath>'
                       % (i, band, x + 16, y + 16, x + 13, y))
        out.append('<clipPath id="s%d"><path d="M%d %d L%d %d L%d %d Z"%s/>'
                   '<circle cx="%d" cy="%d" r="6"/></clipPath>'
                   % (i, x, y, x + 32, y + 8, x + 24, y + 32, band, x + 8, y + 24))
    out.append("</defs>")
    for i, (x, y) in enumerate(cells):
        colour = "#%06x" % rng.randrange(0x1000000)
        rect = '<rect x="%d" y="%d" width="32" height="32" fill="%s" opacity="0.8"%s/>' % (
            x, y, colour, "" if nested else ' clip-path="url(#s%d)"' % i)
        circle = ('<circle cx="%d" cy="%d" r="10" fill="none" stroke="#000" stroke-width="2" '
                  'clip-path="url(#b%d)"/>' % (x + 16, y + 16, i))
        if nested:
            out.append('<g clip-path="url(#d%d)"><g clip-path="url(#s%d)">%s%s</g></g>'
                       % (i, i, rect, circle))
        else:
            out.append("<g><g>%s%s</g></g>" % (rect, circle))
    out.append("</svg>")
    with open(path, "w") as f:
        f.write("\n".join(out) + "\n")


def main():
    folder = output_folder(__doc__)
    os.makedirs(folder, exist_ok=True)
    write(os.path.join(folder, "unclipped_10k.svg"), "", "", False)
    write(os.path.join(folder, "clip_rect_10k.svg"), RECT_CLIP, "", True)
    write(os.path.join(folder, "clip_circle_10k.svg"), "", CIRCLE_CLIP, True)
    write_cells(os.path.join(folder, "nested_clips_768.svg"), True)
    write_cells(os.path.join(folder, "single_clips_768.svg"), False)
    for name in ("unclipped_10k.svg", "clip_rect_10k.svg", "clip_circle_10k.svg",
                 "nested_clips_768.svg", "single_clips_768.svg"):
        p = os.path.join(folder, name)
        print("%-20s %6.1f MB" % (name, os.path.getsize(p) / 1e6))


if __name__ == "__main__":
    main()
