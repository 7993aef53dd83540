/*
 * Draws marker content at the vertices of paths, lines, polylines and polygons. The shape's
 * geometry becomes a list of vertices with the directions of the segments arriving and leaving,
 * and those directions give the angle for automatic orientation. From vertex, angle, scale and
 * viewBox fit comes one transform per marker, with which the InstanceDrawer draws the marker's
 * children. The context paint and the paint-order answer are both read from the pen and brush in
 * the state, so the shape's own paint must be set there before either is asked for.
 */
#include "convert/markers.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "convert/clip_path.h"
#include "convert/path_builder.h"
#include "convert/style_step.h"
#include "convert/user_units.h"
#include "convert/viewbox_transform.h"
#include "convert/viewport_clip.h"
#include "svgdoc/marker_body.h"

namespace svgf {
namespace {

// A vertex of a shape with the directions of the segments that arrive at it
// and leave it (zero vectors where there is none).
struct Vertex {
    Point2 at;
    Point2 in;
    Point2 out;
};

Point2 Minus(Point2 a, Point2 b) {
    return {a.x - b.x, a.y - b.y};
}

// The test is exact: it catches directions of zero length, such as between two equal points, and
// lets very short ones through.
bool IsZero(Point2 v) {
    return v.x == 0.0 && v.y == 0.0;
}

// The first of the candidate directions that is not zero.
Point2 FirstNonZero(std::initializer_list<Point2> candidates) {
    for (const Point2 v : candidates) {
        if (!IsZero(v)) {
            return v;
        }
    }
    // With no usable candidate the direction stays zero, which AutoAngle treats as having no
    // segment on that side.
    return {};
}

// Collects the vertices of a path: the end of every segment, with subpath
// starts; a closed subpath's start and end take the closing segment's and
// the first segment's directions.
class VertexList {
  public:
    // The new vertex has no arriving direction, and the vertex before it keeps a zero leaving one,
    // so an open subpath's ends are oriented by their single segment.
    void MoveTo(Point2 p) {
        vertices_.push_back({p, {}, {}});
        subpathStart_ = vertices_.size() - 1;
        current_ = p;
    }
    // A segment from the current point to `end`, leaving along `startDir`
    // and arriving along `endDir`.
    void SegmentTo(Point2 end, Point2 startDir, Point2 endDir) {
        // A segment with no move before it starts at the origin, so that there is a vertex to take
        // its leaving direction.
        if (vertices_.empty()) {
            MoveTo({});
        }
        // The leaving direction belongs to the vertex already at the back, so it has to be written
        // before the new end is pushed.
        vertices_.back().out = startDir;
        vertices_.push_back({end, endDir, {}});
        current_ = end;
    }
    void Close() {
        if (vertices_.empty()) {
            return;
        }
        const std::size_t first = subpathStart_;
        const Point2 start = vertices_[first].at;
        const Point2 closing = Minus(start, current_);
        // The closing line counts as a segment only if it has length. For (0,0), (10,0), (10,10)
        // it adds a fourth vertex at (0,0), reached along (-10,-10); if the last point is already
        // (0,0), no vertex is added.
        if (!IsZero(closing)) {
            SegmentTo(start, closing, closing);
        }
        // A subpath of a lone move, or a second close in a row, has no segment whose directions
        // could be shared, so its vertex is left alone.
        if (first + 1 < vertices_.size()) {
            Vertex& last = vertices_.back();
            // Both vertices at the joint end up with the same pair of directions, so markers on
            // them turn alike. In the example above both arrive along (-10,-10) and leave along
            // (10,0).
            last.out = vertices_[first].out;
            vertices_[first].in = last.in;
        }
        current_ = start;
        // A segment after the close without a move starts here.
        subpathStart_ = vertices_.size() - 1;
    }
    Point2 current() const { return current_; }
    std::vector<Vertex>& vertices() { return vertices_; }

  private:
    std::vector<Vertex> vertices_;
    // An index rather than a pointer, since the vector may reallocate while the subpath grows.
    std::size_t subpathStart_ = 0;
    Point2 current_;
};

// Directions at the ends of the arc that PathBuilder draws for a path's arc
// segment: from its first and last Bezier pieces.
void ArcDirections(Point2 from, const PathSegment& seg, Point2 end, Point2& startDir,
                   Point2& endDir) {
    // Building the arc with the same PathBuilder makes the directions those of the curve as drawn,
    // including what the builder does with the radii.
    PathBuilder arc;
    const Status s = arc.EndpointArc(from, end, seg.rx(), seg.ry(), seg.rotation(),
                                     seg.largeArc() != 0, seg.sweep() != 0);
    const auto& points = arc.points();
    // The chord is the answer when the builder fails or yields less than one Bezier piece, and the
    // last resort when control points coincide with an end.
    startDir = endDir = Minus(end, from);
    if (s != kOk || points.size() < 4) {
        return;
    }
    // Kernel points are flipped: y back to SVG coordinates.
    auto svg = [&](std::size_t i) { return Point2{points[i].x, -points[i].y}; };
    const std::size_t n = points.size();
    startDir = FirstNonZero({Minus(svg(1), svg(0)), Minus(svg(2), svg(0)), startDir});
    // The end mirrors the start: the last control point is tried first, then the one before it,
    // then the chord.
    endDir = FirstNonZero({Minus(svg(n - 1), svg(n - 2)), Minus(svg(n - 1), svg(n - 3)), endDir});
}

std::vector<Vertex> PathVertices(const PathBody& body) {
    VertexList list;
    // The last control point and the previous segment's type are carried along because a smooth
    // segment derives its first control point from them.
    Point2 lastControl;
    enum class Previous { kOther, kCubic, kQuadratic } previous = Previous::kOther;
    for (const PathSegment& seg : body.d.segments) {
        // Copied by value: SegmentTo moves the list's current point, while the directions below
        // still need the segment's start.
        const Point2 current = list.current();
        // Relative coordinates count from the current point, which is the origin before the first
        // move.
        const Point2 offset = seg.relative != 0 ? current : Point2{};
        auto at = [&](double x, double y) { return Point2{offset.x + x, offset.y + y}; };
        Previous now = Previous::kOther;
        switch (seg.type) {
            case PathSegmentType::kMove:
                list.MoveTo(at(seg.x, seg.y));
                lastControl = list.current();
                break;
            case PathSegmentType::kClose:
                list.Close();
                lastControl = list.current();
                break;
            case PathSegmentType::kLine: {
                Point2 p = at(seg.x, seg.y);
                // A horizontal or vertical line gives one coordinate; the absent one stays at the
                // current point, whatever the segment holds for it.
                if (seg.xAbsent() != 0) {
                    p.x = current.x;
                }
                if (seg.yAbsent() != 0) {
                    p.y = current.y;
                }
                const Point2 d = Minus(p, current);
                list.SegmentTo(p, d, d);
                lastControl = p;
                break;
            }
            case PathSegmentType::kCubic: {
                Point2 c1 = at(seg.x1(), seg.y1());
                // The control point is the previous one mirrored in the current point: with the
                // current point (10,0) and the last control (8,3) it is (12,-3). After a segment
                // that is not cubic, it is the current point itself.
                if (seg.smooth() != 0) {
                    c1 = previous == Previous::kCubic
                             ? Point2{2 * current.x - lastControl.x, 2 * current.y - lastControl.y}
                             : current;
                }
                const Point2 c2 = at(seg.x2(), seg.y2());
                const Point2 end = at(seg.x, seg.y);
                // A control point lying on its end gives no direction there, so the next one along
                // the curve is used, and the chord last.
                list.SegmentTo(
                    end,
                    FirstNonZero({Minus(c1, current), Minus(c2, current), Minus(end, current)}),
                    FirstNonZero({Minus(end, c2), Minus(end, c1), Minus(end, current)}));
                lastControl = c2;
                now = Previous::kCubic;
                break;
            }
            case PathSegmentType::kQuadratic: {
                Point2 control = at(seg.x1(), seg.y1());
                if (seg.smooth() != 0) {
                    control =
                        previous == Previous::kQuadratic
                            ? Point2{2 * current.x - lastControl.x, 2 * current.y - lastControl.y}
                            : current;
                }
                const Point2 end = at(seg.x, seg.y);
                list.SegmentTo(end, FirstNonZero({Minus(control, current), Minus(end, current)}),
                               FirstNonZero({Minus(end, control), Minus(end, current)}));
                // For a smooth segment this is the mirrored point, so a run of smooth quadratics
                // keeps mirroring the derived control points.
                lastControl = control;
                now = Previous::kQuadratic;
                break;
            }
            case PathSegmentType::kArc: {
                const Point2 end = at(seg.x, seg.y);
                Point2 startDir;
                Point2 endDir;
                ArcDirections(current, seg, end, startDir, endDir);
                list.SegmentTo(end, startDir, endDir);
                lastControl = end;
                break;
            }
        }
        // A segment that is not a curve of the same type resets this, which stops a later smooth
        // segment from mirroring an unrelated point.
        previous = now;
    }
    // The accessor returns a reference, so without the move the whole vector would be copied; the
    // list ends here anyway.
    return std::move(list.vertices());
}

std::vector<Vertex> PointVertices(const std::vector<Point2>& points, bool closed) {
    VertexList list;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i == 0) {
            list.MoveTo(points[i]);
        } else {
            // Straight segments arrive and leave along the same vector, taken before SegmentTo
            // moves the current point.
            const Point2 d = Minus(points[i], list.current());
            list.SegmentTo(points[i], d, d);
        }
    }
    if (closed && !points.empty()) {
        list.Close();
    }
    return std::move(list.vertices());
}

// Degrees, as Affine::Rotate is given them below, in the range -180 to 180.
double AngleOf(Point2 v) {
    return std::atan2(v.y, v.x) * 180.0 / std::numbers::pi;
}

// The direction that orient="auto" gives at a vertex: along the one
// segment there, or halfway between the arriving and leaving directions.
double AutoAngle(const Vertex& v) {
    if (IsZero(v.in)) {
        return IsZero(v.out) ? 0.0 : AngleOf(v.out);
    }
    if (IsZero(v.out)) {
        return AngleOf(v.in);
    }
    // Halving the shortest turn avoids the jump at 180 degrees: arriving at 170 and leaving at
    // -170 gives a raw turn of -340, brought to 20, so the result is 180, where a plain average
    // would give 0.
    const double in = AngleOf(v.in);
    double turn = AngleOf(v.out) - in;
    while (turn > 180.0) {
        turn -= 360.0;
    }
    // The lower bound is exclusive, so an exact reversal counts as a turn of +180 and the marker
    // stands a quarter turn on from the arriving direction.
    while (turn <= -180.0) {
        turn += 360.0;
    }
    return in + turn / 2.0;
}

double Degrees(const AngleValue& angle) {
    switch (angle.unit) {
        case AngleUnit::kGrad:
            // A right angle is 100 grad, hence 90 degrees.
            return angle.angle * 0.9;
        case AngleUnit::kRad:
            return angle.angle * 180.0 / std::numbers::pi;
        default:
            return angle.angle;
    }
}

// The marker element that a marker property names, or -1.
std::int32_t MarkerOf(const ParseContext& context, const ReferenceValue& own,
                      const ReferenceValue& shorthand) {
    // The specific property wins when it holds a reference (mode 1); otherwise the shorthand is
    // consulted.
    const ReferenceValue& ref = own.mode == 1 ? own : shorthand;
    if (ref.mode != 1) {
        return -1;
    }
    const std::int32_t index = FindElementById(context, ref.id);
    // The id may belong to some other kind of element, which counts as no marker; callers may then
    // rely on an index of 0 or more being a marker in range.
    if (index < 0 || index >= static_cast<std::int32_t>(context.elements.size()) ||
        context.elements[static_cast<std::size_t>(index)].kind != ElementKind::kMarker) {
        return -1;
    }
    return index;
}

// The marker's content transform at a vertex, in the shape's user space;
// `viewport`, when given, receives the transform of the marker's viewport
// (the content's before the viewBox fit).
Affine MarkerPlacement(const ConversionState& state, const MarkerBody& marker, const Vertex& v,
                       bool start, double strokeWidth, Affine* viewport = nullptr) {
    // Takes the length by value, so the parsed marker stays unchanged and can be resolved again
    // for another shape.
    auto user = [&](LengthValue length, bool vertical) {
        ToUserUnits(length, vertical, true, state.fontSize, state.viewportWidth,
                    state.viewportHeight);
        return length.value;
    };
    // Only the shape's first vertex gets the half turn of auto-start-reverse; elsewhere that mode
    // equals auto.
    const double angle = marker.orientMode == kOrientAuto ? AutoAngle(v)
                         : marker.orientMode == kOrientAutoStartReverse
                             ? AutoAngle(v) + (start ? 180.0 : 0.0)
                             : Degrees(marker.orient);
    const double scale = marker.markerUnits == kMarkerUnitsStrokeWidth ? strokeWidth : 1.0;
    const Affine fit =
        ViewBoxTransform(marker.viewBox, marker.preserveAspectRatio, 0.0, 0.0,
                         user(marker.markerWidth, false), user(marker.markerHeight, true));
    // The reference point is given in viewBox coordinates, so it passes through the fit before it
    // can be subtracted in viewport units.
    const auto ref = fit.Apply(user(marker.refX, false), user(marker.refY, true));
    // Applied right to left: the reference point goes to the origin, then scale, rotation and the
    // move to the vertex. With a fit of 0.5, a reference of (10,5) and a stroke width of 2,
    // content point (0,5) becomes (0,2.5), then (-5,0), then (-10,0) before rotation; the
    // reference point itself lands on the vertex.
    const Affine outer = Affine::Translate(v.at.x, v.at.y) * Affine::Rotate(angle) *
                         Affine::Scale(scale, scale) * Affine::Translate(-ref[0], -ref[1]);
    if (viewport != nullptr) {
        *viewport = outer;
    }
    return outer * fit;
}

// Vertices are in the shape's own user space, before its transform. They stay empty when the
// record has no body or is of another kind.
struct ShapeGeometry {
    std::vector<Vertex> vertices;
    // Points into the parsed body, which the parse context keeps; null when no body was found.
    const TransformList* transform = nullptr;
};

ShapeGeometry GeometryOf(const ConversionState& state, std::int32_t index) {
    const ParseContext& context = state.context;
    ShapeGeometry shape;
    switch (context.elements[static_cast<std::size_t>(index)].kind) {
        case ElementKind::kPath:
            if (const PathBody* body = context.FindBody<PathBody>(index)) {
                shape.vertices = PathVertices(*body);
                shape.transform = &body->transform;
            }
            break;
        case ElementKind::kLine:
            if (const LineBody* body = context.FindBody<LineBody>(index)) {
                // A line with markers stays as parsed (its converter works
                // on a copy): its lengths into user units here.
                auto user = [&](LengthValue length, bool vertical) {
                    ToUserUnits(length, vertical, true, state.fontSize, state.viewportWidth,
                                state.viewportHeight);
                    return length.value;
                };
                shape.vertices = PointVertices({{user(body->x1, false), user(body->y1, true)},
                                                {user(body->x2, false), user(body->y2, true)}},
                                               false);
                shape.transform = &body->transform;
            }
            break;
        case ElementKind::kPolyline:
        case ElementKind::kPolygon:
            if (const PolyBody* body = context.FindBody<PolyBody>(index)) {
                std::vector<Point2> points;
                points.reserve(body->points.size());
                for (const auto& p : body->points) {
                    points.push_back({static_cast<double>(p.x), static_cast<double>(p.y)});
                }
                const bool closed =
                    context.elements[static_cast<std::size_t>(index)].kind == ElementKind::kPolygon;
                shape.vertices = PointVertices(points, closed);
                shape.transform = &body->transform;
            }
            break;
        default:
            break;
    }
    return shape;
}

// Looks at the references only, so it can be true although no id leads to a marker; MarkerOf
// settles that.
bool NamesMarkers(const StyleRecord& style) {
    return style.marker.mode == 1 || style.markerStart.mode == 1 || style.markerMid.mode == 1 ||
           style.markerEnd.mode == 1;
}

}  // namespace

// These are the kinds GeometryOf has a case for; a kind added here without one there would get no
// vertices and so no markers.
bool IsMarkedKind(ElementKind kind) {
    return kind == ElementKind::kPath || kind == ElementKind::kLine ||
           kind == ElementKind::kPolyline || kind == ElementKind::kPolygon;
}

Status DrawMarkers(InstanceDrawer& drawer, std::int32_t index, const StyleRecord& style,
                   const Affine& at) {
    ConversionState& state = drawer.state();
    if (!NamesMarkers(style) || !state.visible) {
        return kOk;
    }
    const ParseContext& context = state.context;
    const std::int32_t start = MarkerOf(context, style.markerStart, style.marker);
    const std::int32_t mid = MarkerOf(context, style.markerMid, style.marker);
    const std::int32_t end = MarkerOf(context, style.markerEnd, style.marker);
    if (start < 0 && mid < 0 && end < 0) {
        return kOk;
    }
    const ShapeGeometry shape = GeometryOf(state, index);
    if (shape.vertices.empty()) {
        return kOk;
    }
    // The caller's transform stops at the shape's parent, so the shape's own transform is added
    // here.
    const Affine shapeAt =
        shape.transform != nullptr ? at * Affine::FromList(*shape.transform) : at;
    // The empty check above keeps this unsigned subtraction from wrapping.
    const std::size_t last = shape.vertices.size() - 1;
    // Keeps the shape on the chain while its markers are drawn, so that a marker inside the
    // content cannot lead back to it.
    const InstanceDrawer::ChainEntry entry(drawer, index);
    // The shape's fill and stroke, just converted, for context-fill and
    // context-stroke in the content; the enclosing marker's come back after.
    const std::optional<ConversionState::ContextPaint> savedContext = state.contextPaint;
    if (context.full()) {
        ConversionState::ContextPaint paint;
        // Copied now because drawing the marker content may change the brush and pen; a hatch of
        // -1 means that the fill is not hatched.
        paint.fill = {state.brush.colour, state.brush.style == kBrushNone,
                      state.brush.style == kBrushHatched ? state.brush.hatch : -1};
        paint.stroke = {state.pen.colour, state.pen.style == kPenNone};
        paint.fullFill = state.fullStyle.fill;
        paint.fullStroke = state.fullStyle.stroke;
        state.contextPaint = paint;
    }
    // A destructor does the restoring so that the early returns in the loop are covered too.
    struct RestoreContext {
        ConversionState& state;
        const std::optional<ConversionState::ContextPaint>& saved;
        ~RestoreContext() { state.contextPaint = saved; }
    } restore{state, savedContext};
    for (std::size_t i = 0; i <= last; ++i) {
        // First and last are those of the whole shape: the ends of inner subpaths take the mid
        // marker. Five vertices get start, mid, mid, mid, end.
        const std::int32_t marker = i == 0 ? start : (i == last ? end : mid);
        if (marker < 0 || drawer.WouldRecurse(marker, index)) {
            continue;
        }
        const MarkerBody* body = context.FindBody<MarkerBody>(marker);
        if (body == nullptr) {
            continue;
        }
        // The classic profile does not clip to the marker's viewport, as
        // for symbols (see DrawViewportContent): Inkscape's arrowheads lie
        // mostly outside it, and Inkscape marks them overflow visible. The
        // full profile clips unless the marker says visible or auto.
        Affine viewport;
        // The stroke width is passed unscaled, in user units, since the shape's transform to its
        // left already scales the marker with the shape.
        const Affine placed =
            shapeAt * MarkerPlacement(state, *body, shape.vertices[i], i == 0,
                                      StrokeWidthInUserUnits(state, style), &viewport);
        bool clipped = false;
        if (ViewportClips(context, marker, body->style)) {
            LengthValue width = body->markerWidth;
            LengthValue height = body->markerHeight;
            ToUserUnits(width, false, true, state.fontSize, state.viewportWidth,
                        state.viewportHeight);
            ToUserUnits(height, true, true, state.fontSize, state.viewportWidth,
                        state.viewportHeight);
            // The rectangle is in the marker's viewport units, so it is placed with the transform
            // that leaves out the viewBox fit; with the content's transform it would be scaled by
            // the fit as well.
            if (Status s = ClipToRectangle(state, 0.0, 0.0, width.value, height.value,
                                           shapeAt * viewport, clipped);
                s != kOk) {
                return s;
            }
        }
        // The null style makes the content keep its own styles instead of the shape's.
        Status s = drawer.DrawChildren(marker, nullptr, placed);
        // The region is closed even when drawing failed, and the drawing's error takes precedence
        // over one from closing.
        if (clipped) {
            const Status end = EndClipToRectangle(state);
            s = s != kOk ? s : end;
        }
        if (s != kOk) {
            return s;
        }
    }
    return kOk;
}

MarkerOrder MarkerOrderOf(const ConversionState& state, std::int32_t index,
                          const StyleRecord& style) {
    const ParseContext& context = state.context;
    const ElementKind kind = context.elements[static_cast<std::size_t>(index)].kind;
    // The default result stands for the usual order, with the markers after fill and stroke.
    if (!context.full() || !IsMarkedKind(kind) || !NamesMarkers(style)) {
        return {};
    }
    const std::uint8_t code = EffectsOf(style).paintOrder;
    int at = 2;
    // Finds the place of part 2, the markers, among the three; parts 0 and 1 are fill and stroke.
    for (int n = 0; n < 3; ++n) {
        at = PaintOrderPart(code, n) == 2 ? n : at;
    }
    if (at == 2) {
        return {};
    }
    if (at == 0) {
        return {MarkerOrder::kBefore};
    }
    // Between the two others; a part that paints nothing needs no object of
    // its own, and the markers go before or after the other part.
    const auto bit = [](int part) { return static_cast<std::uint8_t>(part == 0 ? 1 : 2); };
    const int before = PaintOrderPart(code, 0);
    // A line has no interior, so it never counts as filled, whatever brush is set.
    const bool fills = state.brush.style != kBrushNone && kind != ElementKind::kLine;
    const bool strokes = state.pen.style != kPenNone;
    // With fill, markers, stroke and no pen, the painted part 0 equals the part before the
    // markers, so they go after it; with no brush instead, the stroke is the painted part and they
    // go before it.
    if (!fills || !strokes) {
        const int painted = fills ? 0 : 1;
        return {painted == before ? MarkerOrder::kAfter : MarkerOrder::kBefore};
    }
    // The two masks say what to paint before and after the markers: for fill, markers, stroke they
    // are 1 and 2.
    return {MarkerOrder::kBetween, bit(before), bit(PaintOrderPart(code, 2))};
}

Status DrawMarkersOfRecord(ConversionState& state, std::int32_t index) {
    const ParseContext& context = state.context;
    // The markers were already drawn along with the shape; the note is used up here so that it
    // holds for one call only.
    if (state.markersDrawnFor == index) {
        state.markersDrawnFor = -1;
        return kOk;
    }
    if (state.drawFlag == 0 || !state.visible ||
        !IsMarkedKind(context.elements[static_cast<std::size_t>(index)].kind)) {
        return kOk;
    }
    const StyleRecord* style = ParentStyle(state.context, index);
    if (style == nullptr || !NamesMarkers(*style)) {
        return kOk;
    }
    // Lives until the markers are drawn; its end puts back what the instance changed in the state.
    InstanceDrawer drawer(state, index);
    return DrawMarkers(drawer, index, *style, InstanceDrawer::EnclosingTransform(state));
}

}  // namespace svgf
