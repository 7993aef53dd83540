// Plane geometry of the kernel: points, boxes, affine maps, and the outline
// (points with path point kinds) that every drawn object is turned into.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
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

// How a record's point array is held: the host's VkPoint, or two doubles
// (x, y) per point, the form the drawing stores an array in when every
// point's z and tail are zero bits.
enum class PointForm : std::uint8_t { Host, Compact };

// Read access to a point array in either form. Both forms start a point
// with x and y, so only the stride differs.
class PointSpan {
  public:
    PointSpan() = default;
    PointSpan(const void* data, std::int32_t count, PointForm form)
        : data_(static_cast<const std::uint8_t*>(data)),
          count_(data ? count : 0),
          stride_(form == PointForm::Compact ? 2 * sizeof(double) : sizeof(VkPoint)) {}

    std::int32_t size() const { return count_; }
    Pt operator[](std::int32_t i) const {
        return Read(data_ + static_cast<std::size_t>(i) * stride_);
    }
    // Calls fn(at), `at(i)` giving point i with the stride fixed at compile
    // time: for loops over every point of a long array.
    template <class Fn>
    void Visit(Fn&& fn) const {
        const std::uint8_t* d = data_;
        if (stride_ == sizeof(VkPoint)) {
            fn([d](std::int32_t i) {
                return Read(d + static_cast<std::size_t>(i) * sizeof(VkPoint));
            });
        } else {
            fn([d](std::int32_t i) {
                return Read(d + static_cast<std::size_t>(i) * 2 * sizeof(double));
            });
        }
    }

  private:
    static Pt Read(const std::uint8_t* b) {
        Pt p;
        std::memcpy(&p.x, b, sizeof p.x);
        std::memcpy(&p.y, b + sizeof p.x, sizeof p.y);
        return p;
    }

    const std::uint8_t* data_ = nullptr;
    std::int32_t count_ = 0;
    std::size_t stride_ = sizeof(VkPoint);
};

// The point array of a record whose points are held in `form`; empty for a
// type without one. Every reader of a record's points goes through this.
PointSpan PointsOf(const void* record, PointForm form);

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

// Appends the outline of an object record (of a validated size, its points
// held in `form`) in drawing units, without any group placement. False for a
// type without geometry (text, raster, marker, group placement). With
// `svgOrder`, ellipses and circles run as SVG walks them (from the right,
// down first on the page), which is where dashes start.
bool BuildOutline(const void* record, PointForm form, Outline& out, bool svgOrder = false);

// Exact box of an outline (Bezier extremes included) under `map`.
Box OutlineBox(const Outline& outline, const Affine& map);
// Box of a path given as points and kinds under `map`.
Box PathBox(const PointSpan& points, const std::uint8_t* kinds, const Affine& map);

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
