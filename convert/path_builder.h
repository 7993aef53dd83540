// Growing point and point-kind arrays of a path object, and the primitives
// that append to them. Points are given in SVG coordinates (y down) and
// stored flipped into the kernel's coordinates (y up).
#pragma once

#include <cstdint>
#include <vector>

#include "host/status.h"
#include "host/vector_records.h"

namespace svgf {

struct Point2 {
    double x = 0;
    double y = 0;
};

class PathBuilder {
  public:
    Status Move(Point2 p) { return Append(p, kKindMove); }
    Status Line(Point2 p) { return Append(p, kKindLine); }
    // A straight segment to `p` that closes the figure.
    Status CloseLine(Point2 p) { return Append(p, kKindLine | kKindClose); }
    // Two control points and the end point of a cubic Bezier segment.
    Status Bezier(Point2 c1, Point2 c2, Point2 end);
    // A quadratic segment from `start`, raised to the equivalent cubic.
    Status Quadratic(Point2 start, Point2 control, Point2 end);
    // Elliptic arc about `centre`: a point at angle a (degrees) lies at
    // (cx + rx cos a, cy - ry sin a); the arc runs from `start` through
    // `sweep` degrees and is then rotated about the centre by `rotation`
    // degrees. Appends a line to its first point, then Bezier triples;
    // nothing when its points overflow or an angle is undefined.
    Status Arc(Point2 centre, double rx, double ry, double start, double sweep, double rotation);
    // Elliptic arc from `from` to `to` as the path's arc segment describes it
    // (radii, x-axis rotation in degrees, large-arc and sweep flags). Zero
    // radii give a straight line; equal end points give nothing.
    Status EndpointArc(Point2 from, Point2 to, double rx, double ry, double rotation, bool largeArc,
                       bool sweep);

    // Room for about `points` points (a hint, capped by the object limit):
    // long paths then fill their buffers without copying them as they grow.
    void ReserveHint(std::size_t points);

    // Adds the closing bit to the last point's kind; nothing when empty.
    void CloseLast();

    // The last point in SVG coordinates, or (0, 0) while there is none.
    Point2 LastPoint() const;

    std::vector<VkPoint>& points() { return points_; }
    std::vector<std::uint8_t>& kinds() { return kinds_; }
    std::int32_t count() const { return static_cast<std::int32_t>(points_.size()); }

  private:
    Status Append(Point2 p, std::uint8_t kind);
    Status Reserve(std::size_t more);
    Status AppendArc(const std::vector<Point2>& list);

    std::vector<VkPoint> points_;
    std::vector<std::uint8_t> kinds_;
};

// A point in the kernel's coordinates (y flipped, z 0).
VkPoint KernelPoint(Point2 p);

}  // namespace svgf
