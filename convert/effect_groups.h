// The layer of an element that sets opacity, a filter, a mask, a blend mode
// or isolation itself (full profile): one paint group in the drawing's paint
// store, with the effects the kernel paints it through.
#pragma once

#include <cstdint>

#include "convert/affine.h"
#include "svgdoc/style_record.h"

namespace svgf {

struct ConversionState;

// Makes the element's layer as a paint group inside the current one; 0
// when it needs none (or in the classic profile). `toDrawing` maps the
// element's user space into the drawing (before the y flip); `atGroup` maps
// it into the user space of the group the walk has open, where a mask's
// content is drawn.
std::uint32_t EffectGroup(ConversionState& state, std::int32_t index, const StyleRecord& style,
                          const Affine& toDrawing, const Affine& atGroup);

// The transform from the user space of a shape with transform list `own`
// to the drawing, and to the kernel group its objects go into.
Affine ShapeToDrawing(const ConversionState& state, const Affine& own);
Affine ShapeToGroup(const ConversionState& state, const Affine& own);

// While it lives, the content drawn through an instance (a use, or a g
// inside one) goes into the layer of the use or g `index` when it sets
// opacity, a filter, a mask, a blend mode or isolation itself. Transforms
// as for EffectGroup.
class InstanceLayer {
  public:
    InstanceLayer(ConversionState& state, std::int32_t index, const StyleRecord& style,
                  const Affine& toDrawing, const Affine& atGroup);
    ~InstanceLayer();
    InstanceLayer(const InstanceLayer&) = delete;
    InstanceLayer& operator=(const InstanceLayer&) = delete;

  private:
    ConversionState& state_;
    std::uint32_t saved_;
};

}  // namespace svgf
