#!/usr/bin/python3
"""Writes scatter.svg: a small scatter plot as matplotlib (Debian package
python3-matplotlib) saves it, every marker and every glyph of its text a path
in defs placed by `use`, and scatter.png, rsvg-convert's picture of it (the
reference of the render test). The output is fixed: no date, a fixed id
salt."""
import os
import subprocess

import matplotlib

matplotlib.use("svg")
import matplotlib.pyplot as plt  # noqa: E402

matplotlib.rcParams["svg.hashsalt"] = "svgfilter"
matplotlib.rcParams["svg.fonttype"] = "path"
matplotlib.rcParams["font.family"] = "DejaVu Sans"
# Whole-unit line widths: the drawing's pens have whole widths.
for key in ("axes.linewidth", "xtick.major.width", "ytick.major.width"):
    matplotlib.rcParams[key] = 1.0

xs = [0.5, 1.2, 1.9, 2.4, 3.1, 3.7, 4.4, 5.0, 5.6, 6.3]
ys = [1.0, 2.6, 1.8, 3.9, 3.1, 4.8, 4.0, 5.9, 5.1, 6.6]

# 180 by 135 points: 240 by 180 pixels at 96 dpi, a whole number of either.
fig, ax = plt.subplots(figsize=(2.5, 1.875), dpi=72)
ax.scatter(xs, ys, s=30, c="tab:blue", marker="o")
ax.scatter([x + 0.3 for x in xs], [y - 0.8 for y in ys], s=30, c="tab:red", marker="^")
# One word: the space glyph is a path without d, which the strict load refuses.
ax.set_title("Scatter42", fontsize=9)
ax.tick_params(labelsize=7)
fig.tight_layout()
here = os.path.dirname(os.path.abspath(__file__))
svg = os.path.join(here, "scatter.svg")
fig.savefig(svg, format="svg", metadata={"Date": None, "Creator": None})
subprocess.run(["rsvg-convert", "--background-color=white", "--format=png",
                "--output=" + os.path.join(here, "scatter.png"), svg], check=True)
