// Plane geometry of the kernel: points, boxes, affine maps, and the outline
// (points with path point kinds) that every drawn object is turned into.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "host/vector_records.h"

namespace svgf::vk {

struct Pt {
    double x = 0.0;
    double y = 0.0;
};

// An axis-aligned box; empty until something is added.
struct Box {
    double x0 = std::numeric_limits<double>::infinity();
    double y0 = std::numeric_limits<double>::infinity();
    double x1 = -std::numeric_limits<double>::infinity();
    double y1 = -std::numeric_limits<double>::infinity();

    bool Empty() const { return !(x0 <= x1 && y0 <= y1); }
    void Add(Pt p);
    void Add(const Box& b);
    void Grow(double d);
};

// x' = xx x + xy y + tx, y' = yx x + yy y + ty.
struct Affine {
    double xx = 1.0, yx = 0.0, xy = 0.0, yy = 1.0, tx = 0.0, ty = 0.0;

    Pt Apply(Pt p) const { return {xx * p.x + xy * p.y + tx, yx * p.x + yy * p.y + ty}; }
    // The map that applies `inner` first, then this one.
    Affine Then(const Affine& inner) const;
    // How much the map scales lengths on average (square root of |det|).
    double LengthScale() const;
    bool IsIdentity() const;

    static Affine Translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Affine Scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Affine Rotation(double degreesCounterClockwise);
};

// A figure list as in a path record: one kKind* byte per point; Bezier
// segments take three consecutive points.
struct Outline {
    std::vector<Pt> points;
    std::vector<std::uint8_t> kinds;

    void Move(Pt p) { Push(p, kKindMove); }
    void Line(Pt p) { Push(p, kKindLine); }
    void Curve(Pt c1, Pt c2, Pt end);
    // Marks the last point as closing its figure.
    void Close();
    void Push(Pt p, std::uint8_t kind) {
        points.push_back(p);
        kinds.push_back(kind);
    }
};

// Visits the segments of points/kinds as a path is read: figures start at
// kind 6 (and at the first point whatever its kind), a Bezier takes three
// points, an incomplete Bezier at the end is dropped, any other kind draws a
// straight line; bit 0 of a segment's last point closes the figure.
// `at(i)` gives point i as a Pt.
template <class PointAt, class Sink>
void WalkFigures(PointAt&& at, const std::uint8_t* kinds, std::int32_t count, Sink& sink);

// Appends the outline of an object record (of a validated size) in drawing
// units, without any group placement. False for a type without geometry
// (text, raster, marker, group placement).
bool BuildOutline(const void* record, Outline& out);

// Exact box of an outline (Bezier extremes included) under `map`.
Box OutlineBox(const Outline& outline, const Affine& map);
// Box of a path given as points and kinds under `map`.
Box PathBox(const VkPoint* points, const std::uint8_t* kinds, std::int32_t count,
            const Affine& map);

// ---------------------------------------------------------------------------

template <class PointAt, class Sink>
void WalkFigures(PointAt&& pt, const std::uint8_t* kinds, std::int32_t count, Sink& sink) {
    bool open = false;
    for (std::int32_t i = 0; i < count; ++i) {
        const std::uint8_t k =
            kinds ? kinds[i] : static_cast<std::uint8_t>(i == 0 ? kKindMove : kKindLine);
        const std::uint8_t op = k & 6;
        if (op == kKindMove || !open) {
            sink.Move(pt(i));
            open = true;
            if (op != kKindMove && op != kKindBezier && (k & kKindClose))
                sink.Close();
            continue;
        }
        if (op == kKindBezier) {
            if (i + 2 >= count)
                break;
            sink.Curve(pt(i), pt(i + 1), pt(i + 2));
            i += 2;
            if (kinds && (kinds[i] & kKindClose))
                sink.Close();
            continue;
        }
        sink.Line(pt(i));
        if (k & kKindClose)
            sink.Close();
    }
}

}  // namespace svgf::vk
