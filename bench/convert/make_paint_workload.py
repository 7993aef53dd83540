#!/usr/bin/env python3
"""Writes the full-paint workload of the whole-process timing into a folder.

  paint_10k.svg   10,000 shapes (rect, circle, ellipse, path), about 2 MB,
                  drawn with what the full profile paints beyond the classic
                  records: 200 linear and radial gradients in both unit
                  systems with each spread method (a quarter of them reached
                  through href), fill and stroke opacities, colours with
                  alpha, dash arrays with offsets, caps and joins, fractional
                  stroke widths, and about 250 groups of 20 shapes with opacity.

The file is the same on every run (fixed seed).
"""
import os
import random
import sys

WIDTH, HEIGHT = 1024, 768
SPREADS = ["pad", "reflect", "repeat"]


def hex_colour(rng):
    return "#%06x" % rng.randrange(0x1000000)


def gradients(rng, out, count):
    for i in range(count):
        spread = SPREADS[i % 3]
        units = ' gradientUnits="userSpaceOnUse"' if i % 4 == 1 else ""
        if i % 8 == 7:
            # Stops through href from the gradient before.
            out.append('<linearGradient id="g%d" xlink:href="#g%d" x2="0" y2="1" spreadMethod="%s"/>'
                       % (i, i - 1, spread))
            continue
        stops = "".join('<stop offset="%.2f" stop-color="%s" stop-opacity="%.2f"/>'
                        % (k / 2, hex_colour(rng), rng.uniform(0.4, 1)) for k in range(3))
        if i % 2 == 0:
            if units:
                geometry = 'x1="%d" y1="0" x2="%d" y2="0"' % (rng.randrange(0, 400), rng.randrange(500, 1024))
            else:
                geometry = 'x1="0.2" y1="0" x2="0.6" y2="0.3"'
            out.append('<linearGradient id="g%d"%s %s spreadMethod="%s">%s</linearGradient>'
                       % (i, units, geometry, spread, stops))
        else:
            if units:
                geometry = 'cx="%d" cy="%d" r="%d" fx="%d" fy="%d"' % (
                    rng.randrange(WIDTH), rng.randrange(HEIGHT), rng.randrange(20, 120),
                    rng.randrange(WIDTH), rng.randrange(HEIGHT))
            else:
                geometry = 'cx="0.5" cy="0.5" r="0.4" fx="0.3" fy="0.35"'
            out.append('<radialGradient id="g%d"%s %s spreadMethod="%s">%s</radialGradient>'
                       % (i, units, geometry, spread, stops))


def paint(rng, gradient_count):
    parts = []
    r = rng.random()
    if r < 0.4:
        parts.append('fill="url(#g%d)"' % rng.randrange(gradient_count))
    elif r < 0.6:
        parts.append('fill="rgba(%d,%d,%d,%.2f)"' % (rng.randrange(256), rng.randrange(256),
                                                     rng.randrange(256), rng.uniform(0.2, 0.9)))
    elif r < 0.9:
        parts.append('fill="%s" fill-opacity="%.2f"' % (hex_colour(rng), rng.uniform(0.2, 1)))
    else:
        parts.append('fill="none"')
    if rng.random() < 0.7:
        parts.append('stroke="%s" stroke-width="%.2f" stroke-opacity="%.2f"'
                     % (hex_colour(rng), rng.uniform(0.2, 4), rng.uniform(0.3, 1)))
        if rng.random() < 0.5:
            parts.append('stroke-dasharray="%.1f %.1f %.1f" stroke-dashoffset="%.1f"'
                         % (rng.uniform(1, 8), rng.uniform(1, 5), rng.uniform(0.5, 4), rng.uniform(0, 6)))
        parts.append('stroke-linecap="%s" stroke-linejoin="%s"'
                     % (rng.choice(["butt", "round", "square"]), rng.choice(["miter", "round", "bevel"])))
    if rng.random() < 0.1:
        parts.append('opacity="%.2f"' % rng.uniform(0.3, 0.9))
    return " ".join(parts)


def shape(rng, gradient_count):
    x, y = rng.uniform(0, WIDTH), rng.uniform(0, HEIGHT)
    k = rng.randrange(4)
    p = paint(rng, gradient_count)
    if k == 0:
        return '<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" %s/>' % (
            x, y, rng.uniform(4, 60), rng.uniform(4, 60), p)
    if k == 1:
        return '<circle cx="%.1f" cy="%.1f" r="%.1f" %s/>' % (x, y, rng.uniform(2, 30), p)
    if k == 2:
        return '<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" %s/>' % (
            x, y, rng.uniform(2, 40), rng.uniform(2, 25), p)
    pts = " ".join("L%.1f %.1f" % (x + rng.uniform(-40, 40), y + rng.uniform(-40, 40))
                   for _ in range(5))
    return '<path d="M%.1f %.1f %s C%.1f %.1f %.1f %.1f %.1f %.1f Z" %s/>' % (
        x, y, pts, x + 10, y - 20, x + 30, y + 20, x, y + 5, p)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_paint_workload.py DIR")
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    rng = random.Random(23)
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
           'width="%d" height="%d" viewBox="0 0 %d %d">' % (WIDTH, HEIGHT, WIDTH, HEIGHT),
           '<defs>']
    gradient_count = 200
    gradients(rng, out, gradient_count)
    out.append('</defs>')
    shapes = 0
    while shapes < 10000:
        if rng.random() < 0.05 and shapes + 20 <= 10000:
            out.append('<g opacity="%.2f">' % rng.uniform(0.3, 0.9))
            for _ in range(20):
                out.append(shape(rng, gradient_count))
            out.append('</g>')
            shapes += 20
        else:
            out.append(shape(rng, gradient_count))
            shapes += 1
    out.append('</svg>')
    with open(os.path.join(folder, "paint_10k.svg"), "w") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
