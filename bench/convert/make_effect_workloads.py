#!/usr/bin/env python3
"""Writes the filter workloads of the whole-process timing into a folder
(1024 by 768, as the other workloads):

  blur_100.svg         100 shapes, each blurred (feGaussianBlur, deviation 4)
  shadow_100.svg       100 shapes, each with a drop shadow built from
                       feGaussianBlur, feOffset, feFlood, feComposite, feMerge
  blur_full_20.svg     one picture-wide group of 200 shapes blurred with
                       deviation 20
"""
import os
import random

from workload_folder import output_folder

WIDTH, HEIGHT = 1024, 768

HEAD = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" '
        'viewBox="0 0 %d %d">\n' % (WIDTH, HEIGHT, WIDTH, HEIGHT))
FILTERS = """<defs>
<filter id="blur"><feGaussianBlur stdDeviation="4"/></filter>
<filter id="blur20"><feGaussianBlur stdDeviation="20"/></filter>
<filter id="shadow" x="-30%" y="-30%" width="170%" height="170%">
  <feGaussianBlur in="SourceAlpha" stdDeviation="3" result="b"/>
  <feOffset in="b" dx="4" dy="4" result="o"/>
  <feFlood flood-color="#000" flood-opacity="0.5"/>
  <feComposite in2="o" operator="in" result="s"/>
  <feMerge><feMergeNode in="s"/><feMergeNode in="SourceGraphic"/></feMerge>
</filter>
</defs>
"""


def shape(rng, extra=""):
    colour = "#%06x" % rng.randrange(0xFFFFFF)
    x, y = rng.uniform(20, WIDTH - 120), rng.uniform(20, HEIGHT - 120)
    if rng.random() < 0.5:
        return '<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="%s"%s/>\n' % (
            x, y, rng.uniform(20, 100), rng.uniform(20, 100), colour, extra)
    return '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s"%s/>\n' % (
        x + 50, y + 50, rng.uniform(10, 50), colour, extra)


def write(path, body):
    with open(path, "w") as out:
        out.write(HEAD)
        out.write(FILTERS)
        out.write(body)
        out.write("</svg>\n")


def main():
    folder = output_folder(__doc__)
    os.makedirs(folder, exist_ok=True)
    rng = random.Random(11)
    write(os.path.join(folder, "blur_100.svg"),
          "".join(shape(rng, ' filter="url(#blur)"') for _ in range(100)))
    write(os.path.join(folder, "shadow_100.svg"),
          "".join(shape(rng, ' filter="url(#shadow)"') for _ in range(100)))
    write(os.path.join(folder, "blur_full_20.svg"),
          '<g filter="url(#blur20)">\n' + "".join(shape(rng) for _ in range(200)) + "</g>\n")


if __name__ == "__main__":
    main()
