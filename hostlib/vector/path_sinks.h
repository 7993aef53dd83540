// Where the figures of a record go: into a device path kept for the whole
// paint (clip outlines), straight into a Cairo context's path, or into a box
// that bounds them; and the walks that feed a sink.
#pragma once

#include <cairo.h>

#include <algorithm>

#include <cmath>
#include <cstdint>
#include <vector>

#include "host/vector_records.h"
#include "hostlib/vector/drawing.h"
#include "hostlib/vector/geometry.h"

namespace svgf::vk {

// A path in device pixels of the whole bitmap, with its box; clip outlines
// are kept in this form for the whole paint.
struct DevicePath {
    std::vector<cairo_path_data_t> data;
    Box box;
    bool valid = true;  // false when a point is not finite

    bool Empty() const { return data.empty(); }
    cairo_path_t View() const {
        return {CAIRO_STATUS_SUCCESS, const_cast<cairo_path_data_t*>(data.data()),
                static_cast<int>(data.size())};
    }
};

// Collects figures into a DevicePath under a map.
struct DeviceSink {
    const Affine& map;
    DevicePath& out;

    void Header(cairo_path_data_type_t type, int length) {
        cairo_path_data_t h;
        h.header.type = type;
        h.header.length = length;
        out.data.push_back(h);
    }
    void Point(Pt p) {
        const Pt q = map.Apply(p);
        if (!std::isfinite(q.x) || !std::isfinite(q.y))
            out.valid = false;
        cairo_path_data_t d;
        d.point.x = q.x;
        d.point.y = q.y;
        out.data.push_back(d);
        out.box.Add(q);
    }
    void Move(Pt p) {
        Header(CAIRO_PATH_MOVE_TO, 2);
        Point(p);
    }
    void Line(Pt p) {
        Header(CAIRO_PATH_LINE_TO, 2);
        Point(p);
    }
    void Curve(Pt a, Pt b, Pt c) {
        Header(CAIRO_PATH_CURVE_TO, 4);
        Point(a);
        Point(b);
        Point(c);
    }
    void Close() { Header(CAIRO_PATH_CLOSE_PATH, 1); }
};

// Feeds figures under a map straight into a Cairo context's path.
struct CairoSink {
    const Affine& map;
    cairo_t* cr;

    void Move(Pt p) {
        const Pt q = map.Apply(p);
        cairo_move_to(cr, q.x, q.y);
    }
    void Line(Pt p) {
        const Pt q = map.Apply(p);
        cairo_line_to(cr, q.x, q.y);
    }
    void Curve(Pt a, Pt b, Pt c) {
        const Pt p = map.Apply(a), q = map.Apply(b), r = map.Apply(c);
        cairo_curve_to(cr, p.x, p.y, q.x, q.y, r.x, r.y);
    }
    void Close() { cairo_close_path(cr); }
};

// The box of figures under a map, from their points and control points (a
// bound that may be loose for curves, never too tight), and whether every
// mapped point is finite.
struct HullSink {
    const Affine& map;
    Box box;
    bool valid = true;

    void Add(Pt p) {
        const Pt q = map.Apply(p);
        if (!std::isfinite(q.x) || !std::isfinite(q.y))
            valid = false;
        box.Add(q);
    }
    void Move(Pt p) { Add(p); }
    void Line(Pt p) { Add(p); }
    void Curve(Pt a, Pt b, Pt c) {
        Add(a);
        Add(b);
        Add(c);
    }
    void Close() {}
};

// Feeds in[begin, end) of a Cairo path (glyph outlines), whole elements,
// through a map into a sink.
template <class Sink>
void MapCairoPath(const std::vector<cairo_path_data_t>& in, std::size_t begin, std::size_t end,
                  Sink& sink) {
    end = std::min(end, in.size());
    for (std::size_t i = begin; i < end; i += static_cast<std::size_t>(in[i].header.length)) {
        const cairo_path_data_t* d = &in[i];
        if (i + static_cast<std::size_t>(std::max(d->header.length, 1)) > end)
            break;
        if (d->header.length < 1)
            break;
        auto pt = [&](int k) { return Pt{d[k].point.x, d[k].point.y}; };
        switch (d->header.type) {
            case CAIRO_PATH_MOVE_TO:
                sink.Move(pt(1));
                break;
            case CAIRO_PATH_LINE_TO:
                sink.Line(pt(1));
                break;
            case CAIRO_PATH_CURVE_TO:
                sink.Curve(pt(1), pt(2), pt(3));
                break;
            case CAIRO_PATH_CLOSE_PATH:
                sink.Close();
                break;
        }
    }
}

template <class Sink>
void MapCairoPath(const std::vector<cairo_path_data_t>& in, Sink& sink) {
    MapCairoPath(in, 0, in.size(), sink);
}

// The figures of a shape record (any type with an outline); `svgOrder` as
// BuildOutline takes it.
template <class Sink>
void Figures(const RecordBuffer& r, Sink& sink, bool svgOrder = false) {
    const std::int32_t type = r.header().type;
    if (type == kObjPath || type == kObjPolygon || type == kObjPolyline) {
        const PointSpan pts = PointsOf(r.bytes, r.form);
        const std::uint8_t* kinds = type == kObjPath ? r.as<PathObject>().kinds : nullptr;
        pts.Visit([&](auto at) { WalkFigures(at, kinds, pts.size(), sink); });
        if (type == kObjPolygon && pts.size() > 0)
            sink.Close();
        return;
    }
    Outline outline;
    BuildOutline(r.bytes, r.form, outline, svgOrder);
    WalkFigures([&](std::int32_t i) { return outline.points[static_cast<std::size_t>(i)]; },
                outline.kinds.data(), static_cast<std::int32_t>(outline.points.size()), sink);
}

// Appends a device path to the context's current path.
inline void AppendPath(cairo_t* cr, const DevicePath& p) {
    if (p.Empty())
        return;
    const cairo_path_t view = p.View();
    cairo_append_path(cr, &view);
}

// The points of a record's stored array (0 for a type without one).
inline std::int32_t PointCount(const RecordBuffer& r) {
    const std::int32_t type = r.header().type;
    if (type == kObjPath || type == kObjPolygon || type == kObjPolyline)
        return PointsOf(r.bytes, r.form).size();
    return 0;
}

}  // namespace svgf::vk
