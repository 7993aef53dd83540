/*
 * Builds repeatable lists of shapes from a seeded generator and turns such a list into either
 * kernel objects or SVG text. MixedShapes and LongBezierPaths fill the Shape values, with a
 * bounded random walk supplying the points of polylines, polygons and paths. AddToDrawing and
 * AsSvg both read that list without changing it and interpret the coordinates by shape kind, so a
 * change to one kind's layout has to be made in the generators and in both consumers.
 */
#include "workloads.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace vkbench {

namespace {

VkPoint P(double x, double y) {
    return VkPoint{x, -y, 0.0, {}};
}

PenRecord PenOf(const Shape& s) {
    PenRecord p{};
    p.size = sizeof p;
    p.style = s.stroked ? s.dash : kPenNone;
    p.width = s.strokeWidth;
    p.colour = s.stroke;
    return p;
}

// Not being filled wins over a hatch, and a hatch wins over a solid fill. The -1 that means no
// hatch is raised to 0, so a solid brush does not carry a negative index.
BrushRecord BrushOf(const Shape& s) {
    BrushRecord b{};
    b.size = sizeof b;
    b.style = !s.filled ? kBrushNone : s.hatch >= 0 ? kBrushHatched : kBrushSolid;
    b.colour = s.fill;
    b.hatch = std::max(0, s.hatch);
    return b;
}

// The size and type are written after vkInitObjectRecord so that they hold whatever that call puts
// in the header. R has to be the record that belongs to the given type, as nothing here checks the
// pair.
template <class R>
R Record(std::int32_t type) {
    R r{};
    vkInitObjectRecord(&r.header);
    r.header.size = sizeof(R);
    r.header.type = type;
    return r;
}

// A wandering point: steps of up to `step` pixels, kept on the canvas.
struct Walker {
    Random& rnd;
    double x, y, step;
    // Shifts x and then y by a random amount and stops at the canvas edge, so a point at x = 1020
    // with a shift of +10 ends at 1024.
    void Move() {
        x = std::clamp(x + rnd.In(-step, step), 0.0, double(kWidth));
        y = std::clamp(y + rnd.In(-step, step), 0.0, double(kHeight));
    }
};

// Writes two decimals with a point whatever the locale is, so 12.5 gives 12.50. The text is not
// null-terminated, so its end comes from r.ptr, and the value has to fit in 32 characters.
void Num(std::string& out, double v) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 2);
    out.append(buf, r.ptr);
}

// The low byte is red and is written first, which turns the Windows byte order into SVG's:
// 0x0000FF gives #FF0000. The top byte is dropped.
void Colour(std::string& out, std::uint32_t c) {
    static const char* hex = "0123456789ABCDEF";
    out += '#';
    for (int shift : {0, 8, 16}) {
        out += hex[(c >> (shift + 4)) & 15];
        out += hex[(c >> shift) & 15];
    }
}

}  // namespace

std::vector<Shape> MixedShapes(int count, std::uint32_t seed) {
    Random rnd(seed);
    std::vector<Shape> out;
    out.reserve(static_cast<std::size_t>(count));
    // The sequence of random draws defines the drawing, so adding, dropping or reordering one
    // changes what follows for the same seed.
    for (int i = 0; i < count; ++i) {
        // The kinds take turns in the order of the enumeration, so 7 has to match its number of
        // entries.
        Shape s{static_cast<Shape::Kind>(i % 7), {}, {}};
        const double x = rnd.In(0, kWidth), y = rnd.In(0, kHeight);
        const double size = rnd.Next() < 0.9 ? rnd.In(4, 40) : rnd.In(40, 200);
        s.fill = rnd.Colour();
        s.stroke = rnd.Colour();
        s.strokeWidth = 1 + static_cast<int>(rnd.In(0, 4));
        // Truncating a value in [0, 4) gives 0 to 3, so dashed pens are 1 to 4, the range AsSvg
        // has patterns for.
        s.dash = rnd.Next() < 0.15 ? 1 + static_cast<int>(rnd.In(0, 4)) : 0;
        s.hatch = rnd.Next() < 0.1 ? static_cast<int>(rnd.In(0, 6)) : -1;
        s.stroked = rnd.Next() < 0.7;
        switch (s.kind) {
            case Shape::Rect:
                s.xy = {x, y, size, size * rnd.In(0.3, 1.5)};
                break;
            case Shape::Circle:
                s.xy = {x, y, size / 2};
                break;
            case Shape::Ellipse:
                s.xy = {x, y, size / 2, size * rnd.In(0.1, 0.6)};
                break;
            case Shape::Line:
                s.xy = {x, y, x + rnd.In(-size, size), y + rnd.In(-size, size)};
                s.stroked = true;
                s.filled = false;
                break;
            case Shape::Polyline:
            case Shape::Polygon: {
                Walker w{rnd, x, y, size / 2};
                const int n = 3 + static_cast<int>(rnd.In(0, 10));
                // The position is stored before the walker moves, so the first point is the
                // shape's own x, y. The move after the last point adds nothing to the shape but
                // still consumes two random values.
                for (int k = 0; k < n; ++k, w.Move()) {
                    s.xy.push_back(w.x);
                    s.xy.push_back(w.y);
                }
                s.filled = s.kind == Shape::Polygon;
                // An unfilled polyline has to be stroked to be visible; a polygon keeps the random
                // choice.
                s.stroked = s.stroked || !s.filled;
                s.evenOdd = rnd.Next() < 0.5;
                break;
            }
            case Shape::Path: {
                Walker w{rnd, x, y, size / 2};
                const int segments = 2 + static_cast<int>(rnd.In(0, 6));
                s.xy = {w.x, w.y};
                s.kinds = {kKindMove};
                // A cubic segment takes three points, two controls and an end. Two segments thus
                // give 1 + 2 * 3 = 7 points, 14 numbers in xy and 7 kinds, and the two lists have
                // to stay in step.
                for (int k = 0; k < segments * 3; ++k) {
                    w.Move();
                    s.xy.push_back(w.x);
                    s.xy.push_back(w.y);
                    s.kinds.push_back(kKindBezier);
                }
                s.kinds.back() |= kKindClose;
                break;
            }
        }
        out.push_back(std::move(s));
    }
    return out;
}

std::vector<Shape> LongBezierPaths(int paths, int segments, std::uint32_t seed) {
    Random rnd(seed);
    std::vector<Shape> out;
    out.reserve(static_cast<std::size_t>(paths));
    for (int i = 0; i < paths; ++i) {
        Shape s{Shape::Path, {}, {}};
        s.fill = rnd.Colour();
        s.stroke = rnd.Colour();
        s.strokeWidth = 2;
        s.evenOdd = i % 2 == 1;
        Walker w{rnd, rnd.In(0, kWidth), rnd.In(0, kHeight), 10};
        s.xy = {w.x, w.y};
        s.kinds = {kKindMove};
        for (int k = 0; k < segments * 3; ++k) {
            w.Move();
            s.xy.push_back(w.x);
            s.xy.push_back(w.y);
            s.kinds.push_back(kKindBezier);
        }
        // The flag is added to the last point's kind rather than replacing it. The list starts
        // with the move, so back() is valid even when there are no segments.
        s.kinds.back() |= kKindClose;
        out.push_back(std::move(s));
    }
    return out;
}

// Returns at the first object for which the kernel's status is not 1; the shapes added before it
// are not removed here and the extents are not set.
bool AddToDrawing(VectorHandle* h, const std::vector<Shape>& shapes) {
    // One buffer serves the whole list. It is refilled for the next shape made of points, so the
    // pointer put in a record is meant for that one vkAddObject call.
    std::vector<VkPoint> pts;
    for (const Shape& s : shapes) {
        const auto& v = s.xy;
        std::int32_t status = 0;
        switch (s.kind) {
            case Shape::Rect: {
                auto r = Record<RectangleObject>(kObjRectangle);
                r.corner1 = P(v[0], v[1]);
                // The shape holds a width and height but the record wants opposite corners: {100,
                // 50, 40, 20} gives (100, -50) and (140, -70).
                r.corner2 = P(v[0] + v[2], v[1] + v[3]);
                r.pen = PenOf(s);
                r.brush = BrushOf(s);
                status = vkAddObject(h, 0, kObjRectangle, &r, nullptr);
                break;
            }
            case Shape::Circle: {
                auto r = Record<CircleObject>(kObjCircle);
                r.centre = P(v[0], v[1]);
                r.radius = v[2];
                r.pen = PenOf(s);
                r.brush = BrushOf(s);
                status = vkAddObject(h, 0, kObjCircle, &r, nullptr);
                break;
            }
            case Shape::Ellipse: {
                auto r = Record<EllipseObject>(kObjEllipse);
                r.centre = P(v[0], v[1]);
                r.rx = v[2];
                r.ry = v[3];
                r.pen = PenOf(s);
                r.brush = BrushOf(s);
                status = vkAddObject(h, 0, kObjEllipse, &r, nullptr);
                break;
            }
            case Shape::Line: {
                auto r = Record<LineObject>(kObjLine);
                r.from = P(v[0], v[1]);
                r.to = P(v[2], v[3]);
                r.pen = PenOf(s);
                status = vkAddObject(h, 0, kObjLine, &r, nullptr);
                break;
            }
            case Shape::Polyline:
            case Shape::Polygon:
            case Shape::Path: {
                pts.clear();
                for (std::size_t k = 0; k + 1 < v.size(); k += 2)
                    pts.push_back(P(v[k], v[k + 1]));
                const auto n = static_cast<std::int32_t>(pts.size());
                if (s.kind == Shape::Polyline) {
                    auto r = Record<PolylineObject>(kObjPolyline);
                    r.points = pts.data();
                    r.count = n;
                    r.pen = PenOf(s);
                    status = vkAddObject(h, 0, kObjPolyline, &r, nullptr);
                } else if (s.kind == Shape::Polygon) {
                    auto r = Record<PolygonObject>(kObjPolygon);
                    r.points = pts.data();
                    r.count = n;
                    r.pen = PenOf(s);
                    r.brush = BrushOf(s);
                    // Even-odd is mode 1 and non-zero is mode 2 for a polygon; a path says the
                    // same through a header flag.
                    r.fillMode = s.evenOdd ? 1 : 2;
                    status = vkAddObject(h, 0, kObjPolygon, &r, nullptr);
                } else {
                    auto r = Record<PathObject>(kObjPath);
                    r.points = pts.data();
                    r.count = n;
                    // The record's field points to non-const, hence the cast. The count covers
                    // this array too, so it needs one kind per point.
                    r.kinds = const_cast<std::uint8_t*>(s.kinds.data());
                    r.pen = PenOf(s);
                    r.brush = BrushOf(s);
                    if (s.evenOdd)
                        r.header.flags |= kFlagEvenOdd;
                    status = vkAddObject(h, 0, kObjPath, &r, nullptr);
                }
                break;
            }
        }
        if (status != 1)
            return false;
    }
    // After the flip the canvas runs from y = -768 up to 0, so its bottom edge gives the lower
    // corner.
    const VkPoint lo = P(0, kHeight), up = P(kWidth, 0);
    h->paintArea = {0, 0, kWidth, kHeight};
    return vkSetExtents(h, &lo, &up) == 1;
}

std::string AsSvg(const std::vector<Shape>& shapes) {
    std::string out;
    out += "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"";
    out += std::to_string(kWidth) + "\" height=\"" + std::to_string(kHeight) + "\">\n";
    out += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    static const char* dashes[] = {"", "5 5", "2 2", "5 3 2 3", "5 3 2 3 2 3"};
    for (const Shape& s : shapes) {
        const auto& v = s.xy;
        // Each case writes an element up to its last attribute value and leaves the quote open;
        // the shared tail after the switch starts by closing it. A new kind has to end the same
        // way.
        switch (s.kind) {
            case Shape::Rect:
                out += "<rect x=\"";
                Num(out, v[0]);
                out += "\" y=\"";
                Num(out, v[1]);
                out += "\" width=\"";
                Num(out, v[2]);
                out += "\" height=\"";
                Num(out, v[3]);
                break;
            case Shape::Circle:
            case Shape::Ellipse:
                out += s.kind == Shape::Circle ? "<circle cx=\"" : "<ellipse cx=\"";
                Num(out, v[0]);
                out += "\" cy=\"";
                Num(out, v[1]);
                out += s.kind == Shape::Circle ? "\" r=\"" : "\" rx=\"";
                Num(out, v[2]);
                if (s.kind == Shape::Ellipse) {
                    out += "\" ry=\"";
                    Num(out, v[3]);
                }
                break;
            case Shape::Line:
                out += "<line x1=\"";
                Num(out, v[0]);
                out += "\" y1=\"";
                Num(out, v[1]);
                out += "\" x2=\"";
                Num(out, v[2]);
                out += "\" y2=\"";
                Num(out, v[3]);
                break;
            case Shape::Polyline:
            case Shape::Polygon:
                out += s.kind == Shape::Polyline ? "<polyline points=\"" : "<polygon points=\"";
                for (std::size_t k = 0; k + 1 < v.size(); k += 2) {
                    Num(out, v[k]);
                    out += ',';
                    Num(out, v[k + 1]);
                    out += ' ';
                }
                break;
            case Shape::Path:
                out += "<path d=\"M";
                Num(out, v[0]);
                out += ',';
                Num(out, v[1]);
                out += 'C';
                // One C command takes the rest of the points, as SVG lets its three coordinate
                // pairs repeat. The kinds are not read, so this suits paths of one move followed
                // by curves and closed at the end, which is what both generators make.
                for (std::size_t k = 2; k + 1 < v.size(); k += 2) {
                    Num(out, v[k]);
                    out += ',';
                    Num(out, v[k + 1]);
                    out += ' ';
                }
                out += 'Z';
                break;
        }
        out += "\" fill=\"";
        if (s.filled) {
            Colour(out, s.fill);
        } else {
            out += "none";
        }
        // Non-zero is SVG's default rule, so only even-odd is written. The string again leaves its
        // quote open for the stroke attribute.
        if (s.evenOdd && s.filled)
            out += "\" fill-rule=\"evenodd";
        out += "\" stroke=\"";
        if (s.stroked) {
            Colour(out, s.stroke);
            out += "\" stroke-width=\"" + std::to_string(s.strokeWidth);
            out += "\" stroke-linecap=\"round\" stroke-linejoin=\"round";
            if (s.dash > 0 && s.dash < 5)
                out += std::string("\" stroke-dasharray=\"") + dashes[s.dash];
        } else {
            out += "none";
        }
        out += "\"/>\n";
    }
    out += "</svg>\n";
    return out;
}

}  // namespace vkbench
