#include "hostlib/raster/polygon.h"

#include <algorithm>

namespace svgf::raster {

void Polygon::AddLine(Point a, Point b) {
    if (a.y == b.y)
        return;
    if (bounds_.Empty()) {
        bounds_ = {a.x, a.y, a.x, a.y};
    }
    bounds_.x0 = std::min({bounds_.x0, a.x, b.x});
    bounds_.x1 = std::max({bounds_.x1, a.x, b.x});
    bounds_.y0 = std::min({bounds_.y0, a.y, b.y});
    bounds_.y1 = std::max({bounds_.y1, a.y, b.y});
    if (a.y < b.y)
        edges_.push_back({a.x, a.y, b.x, b.y, 1});
    else
        edges_.push_back({b.x, b.y, a.x, a.y, -1});
}

void Polygon::AddFigures(const Figures& figures) {
    if (!figures.valid)
        return;
    for (const Figure& f : figures.figures) {
        if (f.count < 2)
            continue;
        const Point* p = figures.points.data() + f.start;
        for (std::uint32_t i = 1; i < f.count; ++i)
            AddLine(p[i - 1], p[i]);
        AddLine(p[f.count - 1], p[0]);
    }
}

void Polygon::Finish() {
    std::stable_sort(edges_.begin(), edges_.end(),
                     [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });
}

void Polygon::Clear() {
    edges_.clear();
    bounds_ = Rect{};
}

}  // namespace svgf::raster
