// Outlines flattened into polylines: the figures of a path in device pixels,
// curves cut into lines within a tolerance near a box of interest and
// replaced by their chords away from it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace svgf::raster {

struct Point {
    double x = 0, y = 0;
};

// An axis-aligned box; empty when x0 > x1 or y0 > y1.
struct Rect {
    double x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    bool Empty() const { return x0 > x1 || y0 > y1; }
};

struct Figure {
    std::uint32_t start = 0;  // first point in Figures::points
    std::uint32_t count = 0;
    bool closed = false;
};

// The polylines of a path. A figure of one point is a lone move or a
// degenerate segment; `degenerate` tells them apart (strokes draw a dot only
// for the latter).
struct Figures {
    std::vector<Point> points;
    std::vector<Figure> figures;
    std::vector<bool> degenerate;
    bool valid = true;  // false once a coordinate was not a finite number

    void Clear() {
        points.clear();
        figures.clear();
        degenerate.clear();
        valid = true;
    }
};

// Builds Figures from path commands. Curves are flattened to within
// `tolerance` device pixels where their control points reach `focus`; a curve
// wholly beyond one side of it becomes its chord, which leaves every pixel in
// the box as it was (a fill's winding only depends on the chord's ends there,
// and a stroke's box includes its reach).
class Flattener {
  public:
    Flattener(Figures& out, double tolerance, const Rect& focus);

    void MoveTo(Point p);
    void LineTo(Point p);
    void CurveTo(Point a, Point b, Point c);
    void Close();
    // Ends the last figure; call once after the last command.
    void Finish() { EndFigure(false); }

  private:
    void Begin(Point p);
    void Add(Point p);
    void EndFigure(bool closed);
    bool Beyond(const Point* q) const;

    Figures& out_;
    double tolerance_;
    Rect focus_;
    Point start_, current_;
    bool open_ = false;   // a figure is under way
    bool moved_ = false;  // a current point exists
    bool segment_ = false;
    std::size_t curvePoints_ = 0;  // points that curves added
};

// Clamps a coordinate into the rasteriser's range; false for NaN or infinity.
bool HoldCoordinate(double& v);

}  // namespace svgf::raster
