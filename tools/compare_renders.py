#!/usr/bin/python3
"""Renders SVG files with svgfilter and with rsvg-convert (and, with
--chromium, headless Chromium) at the same size and lists how far apart the
pictures are, worst first, so that wrong pictures are found by looking at the
few that differ most.

    tools/compare_renders.py [--svgfilter PATH] [--args "..."] [--chromium]
                             [--out DIR] [--size WxH] FILE|DIR...

For each file it prints the share of pixels that differ by more than 48 in
some channel from rsvg-convert's (and Chromium's) picture, and the mean
difference. --out DIR keeps, per file, the pictures side by side: ours, rsvg-convert's
and, with --chromium, Chromium's.
Both pictures are composed onto white, as svgfilter paints.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile

import numpy as np
from PIL import Image


def svg_files(paths):
    for path in paths:
        if os.path.isdir(path):
            for root, _, names in os.walk(path):
                for name in sorted(names):
                    if name.endswith(".svg"):
                        yield os.path.join(root, name)
        else:
            yield path


def load_on_white(path, size):
    picture = Image.open(path).convert("RGBA")
    if picture.size != size:
        picture = picture.resize(size)
    white = Image.new("RGBA", size, (255, 255, 255, 255))
    white.alpha_composite(picture)
    return np.asarray(white.convert("RGB"), dtype=np.int16)


def distance(ours, theirs):
    delta = np.abs(ours - theirs)
    return float((delta.max(axis=2) > 48).mean()), float(delta.mean())


def render_chromium(svg, size, target):
    width, height = size
    page = target + ".html"
    with open(page, "w", encoding="utf-8") as html:
        html.write(
            "<html><body style='margin:0;background:white'>"
            f"<img src='file://{os.path.abspath(svg)}' "
            f"style='width:{width}px;height:{height}px;display:block'></body></html>"
        )
    subprocess.run(
        ["chromium", "--headless", "--disable-gpu", "--no-sandbox", "--hide-scrollbars",
         f"--window-size={width},{height}", f"--screenshot={target}", page],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60, check=False)
    return os.path.exists(target)


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("files", nargs="+")
    parser.add_argument("--svgfilter", default="build/bin/svgfilter")
    parser.add_argument("--args", default="", help="extra arguments of svgfilter render")
    parser.add_argument("--size", help="WxH for every render (default: svgfilter's natural size)")
    parser.add_argument("--chromium", action="store_true", help="compare with Chromium too")
    parser.add_argument("--out", help="folder that keeps the pictures")
    options = parser.parse_args()

    work = tempfile.mkdtemp(prefix="compare-renders-")
    rows = []
    try:
        for index, svg in enumerate(svg_files(options.files)):
            ours = os.path.join(work, f"{index}-ours.png")
            command = [options.svgfilter, "render", svg, "-o", ours, "-q"] + options.args.split()
            if options.size:
                width, height = options.size.split("x")
                command += ["--width", width, "--height", height]
            status = subprocess.run(command, stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL, timeout=120, check=False)
            if status.returncode != 0 or not os.path.exists(ours):
                rows.append((2.0, 0.0, None, svg, f"svgfilter exit {status.returncode}"))
                continue
            size = Image.open(ours).size
            theirs = os.path.join(work, f"{index}-rsvg.png")
            subprocess.run(["rsvg-convert", "-w", str(size[0]), "-h", str(size[1]), "-o", theirs,
                            svg], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                           timeout=120, check=False)
            if not os.path.exists(theirs):
                rows.append((0.0, 0.0, None, svg, "rsvg-convert failed"))
                continue
            mine = load_on_white(ours, size)
            share, mean = distance(mine, load_on_white(theirs, size))
            chromium = None
            if options.chromium:
                shot = os.path.join(work, f"{index}-chromium.png")
                if render_chromium(svg, size, shot):
                    chromium = distance(mine, load_on_white(shot, size))[0]
            rows.append((share, mean, chromium, svg, ""))
            if options.out:
                os.makedirs(options.out, exist_ok=True)
                stem = os.path.splitext(os.path.basename(svg))[0]
                # ours | rsvg-convert's [| Chromium's]
                panels = [mine, load_on_white(theirs, size)]
                if chromium is not None:
                    panels.append(load_on_white(shot, size))
                both = Image.new("RGB", ((size[0] + 4) * len(panels) - 4, size[1]), (255, 0, 255))
                for place, panel in enumerate(panels):
                    both.paste(Image.fromarray(panel.astype(np.uint8)), ((size[0] + 4) * place, 0))
                both.save(os.path.join(options.out, f"{stem}.side.png"))
    finally:
        shutil.rmtree(work, ignore_errors=True)

    rows.sort(key=lambda row: -row[0])
    for share, mean, chromium, svg, note in rows:
        extra = f"  chromium {chromium:6.1%}" if chromium is not None else ""
        if note:
            print(f"{'':>7}  {'':>6}  {svg}  ({note})")
        else:
            print(f"{share:7.1%}  {mean:6.2f}{extra}  {svg}")
    close = sum(1 for row in rows if not row[4] and row[0] < 0.01)
    print(f"{close} of {len(rows)} within 1% of rsvg-convert's pixels", file=sys.stderr)


if __name__ == "__main__":
    main()
