#!/usr/bin/env python3
"""Writes the large SVG workloads of the whole-process timing into a folder.

Every file uses only what the filter reads: rect, circle, ellipse, line,
polyline, polygon and path elements, g elements with one translation, hex and
named colours, stroke widths, dash arrays and fill rules. The files are the
same on every run (fixed seeds).

  shapes_10k.svg    10,000 mixed shapes, a tenth of them in groups
  paths_2k.svg      2,000 long paths of lines, cubics, quadratics and arcs
  shapes_200k.svg   200,000 mixed shapes, about 20 MB
  uses_20k.svg      20,000 use references to one marker path in defs, placed
                    by x and y with their own fill and stroke, as matplotlib
                    writes scatter plots
  shapes_200k_transformed.svg
                    the same shapes with a transform list on every shape and
                    group (lists that leave them where they are, so the
                    picture and the object types stay those of
                    shapes_200k.svg): the cost of composing transforms
  labels_5k.svg     5,000 text labels of mixed face, size, anchor and rotation
                    (some with tspans), as charts carry them, about 1 MB
  textpath_2k.svg   2,000 characters set along one spiral path (the full
                    profile's textPath)
  rules_10k.svg     10,000 rects painted by 200 class rules of a style element
                    (the full profile's cascade), and
  presentation_10k.svg
                    the same picture with the paint as presentation attributes
"""
import os
import random

from workload_folder import output_folder

WIDTH, HEIGHT = 1024, 768
NAMES = ["crimson", "teal", "gold", "navy", "orchid", "seagreen", "tomato", "steelblue",
         "darkorange", "slateblue", "olive", "maroon", "black", "white", "LightGrey"]


def colour(rng):
    if rng.random() < 0.3:
        return rng.choice(NAMES)
    return "#%06x" % rng.randrange(0x1000000)


def paint(rng):
    parts = []
    parts.append('fill="%s"' % (colour(rng) if rng.random() < 0.8 else "none"))
    if rng.random() < 0.6:
        parts.append('stroke="%s" stroke-width="%d"' % (colour(rng), rng.randint(1, 4)))
        if rng.random() < 0.1:
            parts.append('stroke-dasharray="%s"' % rng.choice(["5,5", "2,2", "5,3,2,3"]))
    return " ".join(parts)


def num(v):
    return ("%.1f" % v).rstrip("0").rstrip(".")


def shape(rng, scale=1.0):
    kind = rng.random()
    x, y = rng.uniform(0, WIDTH), rng.uniform(0, HEIGHT)
    s = rng.uniform(4, 40) * scale
    p = paint(rng)
    if kind < 0.25:
        rx = ' rx="%s"' % num(s / 5) if rng.random() < 0.2 else ""
        return '<rect x="%s" y="%s" width="%s" height="%s"%s %s/>' % (
            num(x), num(y), num(s), num(s * rng.uniform(0.5, 1.5)), rx, p)
    if kind < 0.45:
        return '<circle cx="%s" cy="%s" r="%s" %s/>' % (num(x), num(y), num(s / 2), p)
    if kind < 0.55:
        return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" %s/>' % (
            num(x), num(y), num(s / 2), num(s / 3), p)
    if kind < 0.65:
        return '<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="%d"/>' % (
            num(x), num(y), num(x + rng.uniform(-s, s)), num(y + rng.uniform(-s, s)),
            colour(rng), rng.randint(1, 3))
    if kind < 0.8:
        n = rng.randint(3, 8)
        pts = " ".join("%d,%d" % (x + rng.uniform(-s, s), y + rng.uniform(-s, s))
                       for _ in range(n))
        tag = "polygon" if rng.random() < 0.6 else "polyline"
        return '<%s points="%s" %s/>' % (tag, pts, p)
    d = "M%s %s c%s %s %s %s %s %s q%s %s %s %s l%s %s z" % tuple(
        num(v) for v in (x, y, s / 2, -s, s, s, s * 1.5, 0, s / 2, s, 0, s / 2, -s, -s / 2))
    return '<path d="%s" %s/>' % (d, p)


def header(out):
    out.write('<?xml version="1.0" encoding="UTF-8"?>\n')
    out.write('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" '
              'viewBox="0 0 %d %d">\n' % (WIDTH, HEIGHT, WIDTH, HEIGHT))


# Transform lists that leave a shape where it is (so the picture and the
# object types stay those of the file without them), of the kinds drawing
# programs write: one step, a matrix, or a short list.
IDENTITIES = ["translate(0 0)", "scale(1)", "rotate(360)", "matrix(1 0 0 1 0 0)",
              "translate(3 2) scale(1 1) translate(-3 -2)", "rotate(90 5 5) rotate(-90 5 5)"]


def with_transform(element, n):
    return element[:-2] + ' transform="%s"/>' % IDENTITIES[n % len(IDENTITIES)]


def mixed(path, count, seed, transformed=False):
    rng = random.Random(seed)
    scale = 1.0 if count <= 20000 else 0.5

    def one(out, n):
        text = shape(rng, scale)
        out.write((with_transform(text, n) if transformed else text) + "\n")

    with open(path, "w") as out:
        header(out)
        written = 0
        while written < count:
            if rng.random() < 0.01 and count - written >= 10:
                tx, ty = rng.randint(-50, 50), rng.randint(-50, 50)
                if transformed:
                    out.write('<g transform="scale(1 1) rotate(0) translate(%d,%d)">\n' % (tx, ty))
                else:
                    out.write('<g transform="translate(%d,%d)">\n' % (tx, ty))
                for i in range(10):
                    one(out, written + i)
                out.write("</g>\n")
                written += 10
            else:
                one(out, written)
                written += 1
        out.write("</svg>\n")


def long_paths(path, count, segments, seed):
    rng = random.Random(seed)
    with open(path, "w") as out:
        header(out)
        for _ in range(count):
            x, y = rng.uniform(0, WIDTH), rng.uniform(0, HEIGHT)
            d = ["M%s %s" % (num(x), num(y))]
            for _ in range(segments):
                k = rng.random()
                dx, dy = rng.uniform(-12, 12), rng.uniform(-12, 12)
                if k < 0.5:
                    d.append("l%s %s" % (num(dx), num(dy)))
                elif k < 0.8:
                    d.append("c%s %s %s %s %s %s" % tuple(num(v) for v in (
                        dx / 3, rng.uniform(-12, 12), dx * 2 / 3, rng.uniform(-12, 12), dx, dy)))
                elif k < 0.95:
                    d.append("q%s %s %s %s" % tuple(num(v) for v in (
                        rng.uniform(-12, 12), rng.uniform(-12, 12), dx, dy)))
                else:
                    d.append("a%s %s 0 0 1 %s %s" % (num(abs(dx) + 2), num(abs(dy) + 2),
                                                     num(dx), num(dy)))
            fill = colour(rng) if rng.random() < 0.3 else "none"
            out.write('<path d="%s" fill="%s" stroke="%s" stroke-width="%d"/>\n' % (
                " ".join(d), fill, colour(rng), rng.randint(1, 3)))
        out.write("</svg>\n")


WORDS = ["Revenue", "Q1", "Q2", "Q3", "Q4", "Total", "North", "South", "East", "West",
         "growth", "index", "median", "sample", "Temperature", "Pressure", "node", "edge",
         "cluster", "latency (ms)", "throughput", "Sales 2024", "forecast", "baseline"]
FACES = ["Arial", "Times New Roman", "Courier New", "sans-serif", "DejaVu Sans", "serif"]


def label_text(rng):
    if rng.random() < 0.4:
        return rng.choice(["%d" % rng.randrange(0, 1000, 10), "%.1f" % (rng.randrange(0, 200) / 2),
                           "%d%%" % rng.randrange(0, 101, 5)])
    n = rng.randint(1, 5)
    return " ".join(rng.choice(WORDS) for _ in range(n))


def labels(path, count, seed):
    rng = random.Random(seed)
    with open(path, "w") as out:
        header(out)
        out.write('<rect width="%d" height="%d" fill="white"/>\n' % (WIDTH, HEIGHT))
        for i in range(count):
            x, y = rng.uniform(0, WIDTH), rng.uniform(10, HEIGHT)
            attrs = ['id="label-%d" x="%s" y="%s"' % (i, num(x), num(y)),
                     'font-family="%s"' % rng.choice(FACES),
                     'font-size="%d"' % rng.choice([8, 9, 10, 10, 11, 12, 12, 12, 14, 16, 18, 24])]
            k = rng.random()
            if k < 0.3:
                attrs.append('text-anchor="middle"')
            elif k < 0.5:
                attrs.append('text-anchor="end"')
            if rng.random() < 0.15:
                attrs.append('transform="rotate(%d %s %s)"' % (rng.choice([-90, -45, 30, 90]),
                                                              num(x), num(y)))
            if rng.random() < 0.1:
                attrs.append('font-weight="bold"')
            if rng.random() < 0.5:
                attrs.append('style="fill:%s;fill-opacity:1;stroke:none"' % colour(rng))
            body = label_text(rng)
            if rng.random() < 0.25:
                body += ' <tspan fill="%s" font-style="italic">%s</tspan>' % (
                    colour(rng), label_text(rng))
            out.write("<text %s>%s</text>\n" % (" ".join(attrs), body))
        out.write("</svg>\n")


def uses(path, count, seed):
    rng = random.Random(seed)
    with open(path, "w") as out:
        out.write('<?xml version="1.0" encoding="UTF-8"?>\n')
        out.write('<svg xmlns="http://www.w3.org/2000/svg" '
                  'xmlns:xlink="http://www.w3.org/1999/xlink" width="%d" height="%d" '
                  'viewBox="0 0 %d %d">\n' % (WIDTH, HEIGHT, WIDTH, HEIGHT))
        # A circle of radius 3 as four cubics, as matplotlib writes its "o" marker.
        out.write('<defs><path id="m" d="M 0 3 C 0.8 3 1.56 2.68 2.12 2.12 '
                  'C 2.68 1.56 3 0.8 3 0 C 3 -0.8 2.68 -1.56 2.12 -2.12 '
                  'C 1.56 -2.68 0.8 -3 0 -3 C -0.8 -3 -1.56 -2.68 -2.12 -2.12 '
                  'C -2.68 -1.56 -3 -0.8 -3 0 C -3 0.8 -2.68 1.56 -2.12 2.12 '
                  'C -1.56 2.68 -0.8 3 0 3 z" style="stroke: #1f77b4"/></defs>\n')
        out.write('<g id="PathCollection_1">\n')
        for _ in range(count):
            c = "#%06x" % rng.randrange(0x1000000)
            out.write('<use xlink:href="#m" x="%s" y="%s" style="fill: %s; stroke: %s"/>\n' % (
                num(rng.uniform(0, WIDTH)), num(rng.uniform(0, HEIGHT)), c, c))
        out.write("</g>\n</svg>\n")


def text_path(path, characters, seed):
    rng = random.Random(seed)
    # A spiral of cubic arcs about the middle, each turn a little wider.
    cx, cy = WIDTH / 2, HEIGHT / 2
    d = ["M%s %s" % (num(cx + 20), num(cy))]
    r = 20.0
    for _ in range(48):
        r2 = r + 6
        d.append("A%s %s 0 0 1 %s %s" % (num(r), num(r), num(cx - r2), num(cy)))
        r = r2 + 6
        d.append("A%s %s 0 0 1 %s %s" % (num(r2), num(r2), num(cx + r), num(cy)))
    words = []
    length = 0
    while length < characters:
        w = label_text(rng)
        words.append(w)
        length += len(w) + 1
    text = " ".join(words)[:characters]
    with open(path, "w") as out:
        out.write('<?xml version="1.0" encoding="UTF-8"?>\n')
        out.write('<svg xmlns="http://www.w3.org/2000/svg" '
                  'xmlns:xlink="http://www.w3.org/1999/xlink" width="%d" height="%d">\n'
                  % (WIDTH, HEIGHT))
        out.write('<defs><path id="spiral" d="%s"/></defs>\n' % " ".join(d))
        out.write('<text font-family="DejaVu Sans" font-size="10">'
                  '<textPath xlink:href="#spiral">%s</textPath></text>\n' % text)
        out.write("</svg>\n")


def rules(rules_path, presentation_path, count, classes, seed):
    rng = random.Random(seed)
    paints = [("#%06x" % rng.randrange(0x1000000), "#%06x" % rng.randrange(0x1000000),
               1 + i % 3) for i in range(classes)]
    head = ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="1000" height="1000">\n')
    with open(rules_path, "w") as out, open(presentation_path, "w") as plain:
        out.write(head)
        plain.write(head)
        out.write('<style type="text/css"><![CDATA[\n')
        for i, (fill, stroke, width) in enumerate(paints):
            out.write(".c%d{fill:%s;stroke:%s;stroke-width:%d}\n" % (i, fill, stroke, width))
        out.write("]]></style>\n")
        for k in range(count):
            i = k % classes
            fill, stroke, width = paints[i]
            place = 'x="%d" y="%d" width="8" height="8"' % ((k % 100) * 10, (k // 100) * 10)
            out.write('<rect class="c%d" %s/>\n' % (i, place))
            plain.write('<rect fill="%s" stroke="%s" stroke-width="%d" %s/>\n' % (
                fill, stroke, width, place))
        out.write("</svg>\n")
        plain.write("</svg>\n")


def main():
    folder = output_folder(__doc__)
    os.makedirs(folder, exist_ok=True)
    mixed(os.path.join(folder, "shapes_10k.svg"), 10000, 1)
    long_paths(os.path.join(folder, "paths_2k.svg"), 2000, 400, 2)
    mixed(os.path.join(folder, "shapes_200k.svg"), 200000, 3)
    uses(os.path.join(folder, "uses_20k.svg"), 20000, 4)
    mixed(os.path.join(folder, "shapes_200k_transformed.svg"), 200000, 3, transformed=True)
    labels(os.path.join(folder, "labels_5k.svg"), 5000, 4)
    rules(os.path.join(folder, "rules_10k.svg"), os.path.join(folder, "presentation_10k.svg"),
          10000, 200, 5)
    text_path(os.path.join(folder, "textpath_2k.svg"), 2000, 6)
    for name in ("shapes_10k.svg", "paths_2k.svg", "shapes_200k.svg", "uses_20k.svg",
                 "shapes_200k_transformed.svg", "labels_5k.svg", "rules_10k.svg",
                 "presentation_10k.svg", "textpath_2k.svg"):
        p = os.path.join(folder, name)
        print("%-16s %6.1f MB" % (name, os.path.getsize(p) / 1e6))


if __name__ == "__main__":
    main()
