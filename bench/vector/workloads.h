// Deterministic drawings for the painting benchmarks, built through the
// kernel's operations as a host would, and the same drawings as SVG text so
// that other renderers can be timed on identical geometry.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/vector_kernel.h"

namespace vkbench {

inline constexpr int kWidth = 1024;
inline constexpr int kHeight = 768;

class Random {
  public:
    explicit Random(std::uint32_t seed) : s_(seed) {}
    // Uniform in [0, 1).
    double Next() {
        s_ = s_ * 1664525u + 1013904223u;
        return (s_ >> 8) / 16777216.0;
    }
    double In(double lo, double hi) { return lo + (hi - lo) * Next(); }
    std::uint32_t Colour() {
        return static_cast<std::uint32_t>(In(0, 256)) |
               static_cast<std::uint32_t>(In(0, 256)) << 8 |
               static_cast<std::uint32_t>(In(0, 256)) << 16;
    }

  private:
    std::uint32_t s_;
};

// One shape of a workload in SVG terms (y down): the kernel's records get
// the negated y, as the conversion stores them.
struct Shape {
    enum Kind { Rect, Circle, Ellipse, Line, Polyline, Polygon, Path } kind;
    std::vector<double> xy;           // points, or x y w h / cx cy r / cx cy rx ry
    std::vector<std::uint8_t> kinds;  // paths: kernel point kinds
    std::uint32_t fill = 0;           // Windows colour
    bool filled = true;
    std::uint32_t stroke = 0;
    int strokeWidth = 1;
    bool stroked = true;
    int dash = 0;    // pen style
    int hatch = -1;  // hatched brush when >= 0
    bool evenOdd = false;
};

// `count` mixed shapes scattered over the canvas: rectangles, circles,
// ellipses, lines, polylines, polygons and short Bezier paths, some dashed,
// some hatched, with sizes from a few pixels to a fifth of the canvas.
std::vector<Shape> MixedShapes(int count, std::uint32_t seed = 7);

// `paths` long closed paths of `segments` cubic Bezier segments each,
// wandering over the whole canvas, filled (non-zero and even-odd in turn)
// and stroked 2 units wide.
std::vector<Shape> LongBezierPaths(int paths, int segments, std::uint32_t seed = 11);

// Adds the shapes to an initialised handle and sets the extents to the
// canvas; returns false on a kernel failure.
bool AddToDrawing(VectorHandle* handle, const std::vector<Shape>& shapes);

// The shapes as an SVG document of kWidth by kHeight on a white background.
std::string AsSvg(const std::vector<Shape>& shapes);

}  // namespace vkbench
