#!/usr/bin/env bash
# Writes the real-world corpus: SVG files as common tools write them. Run once
# by hand and commit the result; the tests only read the files. Needs the
# Debian packages python3-matplotlib, gnuplot-nox, graphviz, python3-cairo,
# inkscape, adwaita-icon-theme and nodejs. The illustrator_style_*.svg files
# are written by hand in the layout a design tool exports (class rules in a
# style element, styles and shapes declared as entities) and are not made
# here.
set -euo pipefail
cd "$(dirname "$0")"

/usr/bin/python3 - <<'PY'
import matplotlib
matplotlib.use("svg")
import matplotlib.pyplot as plt
import numpy as np

matplotlib.rcParams["svg.hashsalt"] = "corpus"  # stable ids
matplotlib.rcParams["svg.fonttype"] = "path"
x = np.linspace(0, 6.28, 60)

fig, ax = plt.subplots(figsize=(4, 3))
ax.plot(x, np.sin(x), label="sin")
ax.plot(x, np.cos(x), "--", label="cos")
ax.set_title("Sine and cosine")
ax.legend()
fig.savefig("matplotlib_lines.svg", metadata={"Date": None})

fig, ax = plt.subplots(figsize=(4, 3))
ax.bar(["a", "b", "c", "d"], [3, 7, 2, 5], color=["#1f77b4", "#ff7f0e", "#2ca02c", "#d62728"])
fig.savefig("matplotlib_bars.svg", metadata={"Date": None})

fig, ax = plt.subplots(figsize=(3, 3))
ax.pie([30, 20, 50], labels=["x", "y", "z"])
fig.savefig("matplotlib_pie.svg", metadata={"Date": None})

fig, ax = plt.subplots(figsize=(3, 3))
rng = np.random.default_rng(1)
ax.scatter(rng.random(40), rng.random(40), c=rng.random(40), s=30)
ax.set_axis_off()
fig.savefig("matplotlib_scatter.svg", metadata={"Date": None})

matplotlib.rcParams["svg.fonttype"] = "none"
fig, ax = plt.subplots(figsize=(3, 2))
ax.plot([0, 1, 2], [1, 0, 1])
ax.set_xlabel("text kept as text")
fig.savefig("matplotlib_text.svg", metadata={"Date": None})
PY

gnuplot <<'GP'
set terminal svg size 400,300 dynamic enhanced
set output "gnuplot_functions.svg"
plot sin(x) title "sin", cos(x) with points title "cos"
set output "gnuplot_histogram.svg"
set style data histograms
set style fill solid
plot '-' using 2:xtic(1) title "n"
a 3
b 5
c 2
e
set output "gnuplot_surface.svg"
set isosamples 20
splot x*y
GP

cat > /tmp/corpus_graph.dot <<'DOT'
digraph g { rankdir=LR; node [shape=box]; a -> b -> c; a -> c [color=red]; c [shape=ellipse, style=filled, fillcolor=yellow]; }
DOT
dot -Tsvg /tmp/corpus_graph.dot -o graphviz_digraph.svg
cat > /tmp/corpus_graph.dot <<'DOT'
graph u { node [shape=circle]; 1 -- 2 -- 3 -- 1; 3 -- 4; 4 [shape=doublecircle]; subgraph cluster_x { label="cluster"; 5 -- 6; } }
DOT
neato -Tsvg /tmp/corpus_graph.dot -o graphviz_neato.svg
rm -f /tmp/corpus_graph.dot

/usr/bin/python3 - <<'PY'
import math
import cairo

s = cairo.SVGSurface("cairo_shapes.svg", 200, 150)
c = cairo.Context(s)
c.set_source_rgb(0.2, 0.4, 0.8)
c.rectangle(10, 10, 80, 60)
c.fill()
c.set_source_rgba(1, 0, 0, 0.6)
c.arc(120, 75, 40, 0, 2 * math.pi)
c.fill()
c.set_line_width(4)
c.set_source_rgb(0, 0.5, 0)
c.move_to(10, 140)
c.curve_to(60, 90, 140, 150, 190, 100)
c.stroke()
s.finish()

s = cairo.SVGSurface("cairo_gradient_text.svg", 200, 100)
c = cairo.Context(s)
g = cairo.LinearGradient(0, 0, 200, 0)
g.add_color_stop_rgb(0, 1, 1, 0)
g.add_color_stop_rgb(1, 0, 0.6, 0.6)
c.set_source(g)
c.rectangle(0, 0, 200, 100)
c.fill()
c.set_source_rgb(0, 0, 0)
c.select_font_face("sans")
c.set_font_size(24)
c.move_to(20, 60)
c.show_text("Cairo")
s.finish()
PY

# Inkscape: the project's examples as Inkscape saves them, and one edited
# (rotated, shapes turned into paths) before saving.
for f in ../../../examples/*.svg; do
  name=$(basename "$f" .svg)
  inkscape "$f" --export-type=svg --export-filename="inkscape_$name.svg" 2>/dev/null
done
inkscape ../../../examples/shapes.svg \
  --actions="select-all;object-rotate-90-cw;object-to-path;export-filename:inkscape_edited.svg;export-do" \
  2>/dev/null

# Icons as icon sets ship them, without an XML declaration (their licences are
# LICENSE.adwaita-icon-theme and LICENSE.fontawesome-cc-by-4.0 here).
adwaita=/usr/share/icons/Adwaita/scalable
cp "$adwaita/emotes/face-smile-symbolic.svg" adwaita_face_smile.svg
cp "$adwaita/legacy/help-browser-symbolic.svg" adwaita_help_browser.svg
cp "$adwaita/legacy/user-info-symbolic.svg" adwaita_user_info.svg
cp "$adwaita/legacy/battery-full-charged-symbolic.svg" adwaita_battery_charged.svg
cp "$adwaita/legacy/preferences-desktop-wallpaper-symbolic.svg" adwaita_wallpaper.svg
cp "$adwaita/devices/phone-old-symbolic.svg" adwaita_phone_old.svg
cp /usr/share/doc/nodejs/api/assets/js-flavor-esm.svg fontawesome_js_flavor_esm.svg
