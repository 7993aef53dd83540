// Markers: the content of `marker` elements drawn at the vertices of the
// paths, lines, polylines and polygons that name them (marker-start,
// marker-mid, marker-end, or the marker shorthand for all three).
#pragma once

#include <cstdint>

#include "convert/conversion_state.h"
#include "convert/instances.h"

namespace svgf {

// Kinds that take markers: path, line, polyline, polygon.
bool IsMarkedKind(ElementKind kind);

// The driver's step after a shape: draws the markers of record `index` when
// the shape is drawn where it stands, unless the shape's conversion drew
// them already (ConvertInPaintOrder).
Status DrawMarkersOfRecord(ConversionState& state, std::int32_t index);

// Where paint-order puts the markers of a shape with style `style`, once its
// style step has run: after its fill and stroke (as the classic profile
// always draws them), before them, or between them, with the parts (bits of
// ConversionState::paintParts) painted before and after the markers.
struct MarkerOrder {
    enum Place { kAfter, kBefore, kBetween } place = kAfter;
    std::uint8_t first = 3;
    std::uint8_t second = 0;
};
MarkerOrder MarkerOrderOf(const ConversionState& state, std::int32_t index,
                          const StyleRecord& style);

// What a style step leaves in the state for the shape it ran for, and the
// level (transform, viewport) the shape is converted in.
class ShapeStyleState {
  public:
    explicit ShapeStyleState(const ConversionState& state)
        : level_(state),
          pen_(state.pen),
          brush_(state.brush),
          strokeColour_(state.strokeColour),
          fillColour_(state.fillColour),
          fillMode_(state.fillMode),
          fontSize_(state.fontSize),
          clipId_(state.clipId),
          visible_(state.visible),
          fullStyle_(state.fullStyle) {}
    void Restore(ConversionState& state) const {
        static_cast<ConversionLevel&>(state) = level_;
        state.pen = pen_;
        state.brush = brush_;
        state.strokeColour = strokeColour_;
        state.fillColour = fillColour_;
        state.fillMode = fillMode_;
        state.fontSize = fontSize_;
        state.clipId = clipId_;
        state.visible = visible_;
        state.fullStyle = fullStyle_;
    }

  private:
    ConversionLevel level_;
    PenRecord pen_;
    BrushRecord brush_;
    std::uint32_t strokeColour_;
    std::uint32_t fillColour_;
    std::int32_t fillMode_;
    std::int32_t fontSize_;
    std::int32_t clipId_;
    bool visible_;
    FullStyle fullStyle_;
};

// Converts shape `index` (`convert`) and draws its markers (`markers`) in
// the order paint-order gives them in the full profile: markers placed
// between the fill and the stroke make the shape be converted once for
// each part, the markers in between.
template <class Convert, class Markers>
Status ConvertInPaintOrder(ConversionState& state, std::int32_t index, const StyleRecord& style,
                           Convert&& convert, Markers&& markers) {
    const MarkerOrder order = MarkerOrderOf(state, index, style);
    if (order.place != MarkerOrder::kAfter) {
        // The marker content's style steps change the pen, brush and full
        // style the shape is converted with: the shape's come back after.
        const ShapeStyleState shapeStyle(state);
        if (order.place == MarkerOrder::kBefore) {
            if (Status s = markers(); s != kOk) {
                return s;
            }
            shapeStyle.Restore(state);
            return convert();
        }
        struct Restore {
            ConversionState& state;
            ~Restore() { state.paintParts = 3; }
        } restore{state};
        state.paintParts = order.first;
        if (Status s = convert(); s != kOk) {
            return s;
        }
        state.paintParts = 3;
        if (Status s = markers(); s != kOk) {
            return s;
        }
        shapeStyle.Restore(state);
        state.paintParts = order.second;
        return convert();
    }
    if (Status s = convert(); s != kOk) {
        return s;
    }
    return markers();
}

// Draws the markers of shape `index` as `style` names them, the shape
// standing at `at` (the transform of its parent's user space). Each marker
// is placed at its vertex, turned by its orient (the path's direction
// there for "auto", the bisector at inner vertices), scaled by the stroke
// width for markerUnits strokeWidth, its viewBox fitted into markerWidth by
// markerHeight and its refX/refY on the vertex.
Status DrawMarkers(InstanceDrawer& drawer, std::int32_t index, const StyleRecord& style,
                   const Affine& at);

}  // namespace svgf
