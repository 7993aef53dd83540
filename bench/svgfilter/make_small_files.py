#!/usr/bin/env python3
"""Writes COUNT small SVG files (default 1,000) of a few dozen shapes each
into DIR, the same on every run, for timing the batch render:

  make_small_files.py DIR [COUNT]
"""
import os
import random
import sys


def shape(rng):
    fill = "#%06x" % rng.randrange(0x1000000)
    x, y = rng.uniform(0, 200), rng.uniform(0, 150)
    kind = rng.randrange(4)
    if kind == 0:
        return '<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="%s"/>' % (
            x, y, rng.uniform(5, 60), rng.uniform(5, 60), fill)
    if kind == 1:
        return '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" stroke="black"/>' % (
            x, y, rng.uniform(3, 30), fill)
    if kind == 2:
        return '<path d="M %.1f %.1f q 20 -30 40 0 t 40 0" fill="none" stroke="%s" stroke-width="2"/>' % (
            x, y, fill)
    return '<polygon points="%.1f,%.1f %.1f,%.1f %.1f,%.1f" fill="%s"/>' % (
        x, y, x + 30, y, x + 15, y + 25, fill)


def main():
    folder = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 1000
    os.makedirs(folder, exist_ok=True)
    rng = random.Random(16)
    for i in range(count):
        body = "\n".join("  " + shape(rng) for _ in range(rng.randint(10, 60)))
        with open(os.path.join(folder, "small_%04d.svg" % i), "w") as out:
            out.write('<?xml version="1.0"?>\n<svg xmlns="http://www.w3.org/2000/svg" '
                      'width="240" height="180">\n%s\n</svg>\n' % body)


if __name__ == "__main__":
    main()
