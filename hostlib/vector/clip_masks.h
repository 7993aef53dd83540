// Objects drawn through their clip: one outline is a plain Cairo clip;
// several make a coverage mask, kept for the objects in a row that share it.
#pragma once

#include <cairo.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "hostlib/vector/cairo_handles.h"
#include "hostlib/vector/paint_preparation.h"
#include "hostlib/vector/path_sinks.h"

namespace svgf::vk {

// The coverage masks of the clips of several outlines last used in a band,
// so that objects clipped alike (instances of one clipped content) make a
// clip's mask once. A few dozen band-sized masks at most: the oldest goes.
class ClipMasks {
  public:
    cairo_pattern_t* Find(std::int32_t clip) const {
        for (const auto& entry : masks_)
            if (entry.first == clip)
                return entry.second.get();
        return nullptr;
    }
    // Keeps `mask` for clip number `clip`; gives the kept pattern.
    cairo_pattern_t* Add(std::int32_t clip, CairoPattern mask) {
        cairo_pattern_t* kept = mask.get();
        if (masks_.size() >= kKept) {
            masks_[next_] = {clip, std::move(mask)};
            next_ = (next_ + 1) % kKept;
            return kept;
        }
        masks_.emplace_back(clip, std::move(mask));
        return kept;
    }

  private:
    static constexpr std::size_t kKept = 32;
    std::vector<std::pair<std::int32_t, CairoPattern>> masks_;
    std::size_t next_ = 0;
};

// Paints object `item` clipped to the union of the outlines of clip number
// `index`. One outline is a plain clip; several are combined into a
// coverage mask, made once for the objects in a row that share the clip,
// and the object is drawn into a group no larger than its own area.
template <class Draw>
void DrawClipped(cairo_t* cr, const PreparedClip& clip, std::int32_t index, const Item& item,
                 ClipMasks& masks, Draw&& draw) {
    if (clip.outlines.size() == 1) {
        const SavedState saved(cr);
        cairo_new_path(cr);
        AppendPath(cr, clip.outlines[0]);
        cairo_set_fill_rule(cr,
                            clip.evenOdd[0] ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
        cairo_clip(cr);
        draw();
        return;
    }
    cairo_pattern_t* mask = masks.Find(index);
    if (!mask) {
        const SavedState saved(cr);
        PushedGroup group(cr, CAIRO_CONTENT_ALPHA);
        cairo_set_source_rgba(cr, 0, 0, 0, 1);
        for (std::size_t i = 0; i < clip.outlines.size(); ++i) {
            cairo_new_path(cr);
            AppendPath(cr, clip.outlines[i]);
            cairo_set_fill_rule(
                cr, clip.evenOdd[i] ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
            cairo_fill(cr);
        }
        mask = masks.Add(index, group.Pop());
    }
    const SavedState saved(cr);
    cairo_new_path(cr);
    const double x0 = std::floor(item.x0) - 1, y0 = std::floor(item.y0) - 1;
    cairo_rectangle(cr, x0, y0, std::ceil(item.x1) + 1 - x0, std::ceil(item.y1) + 1 - y0);
    cairo_clip(cr);
    PushedGroup group(cr);
    draw();
    const CairoPattern content = group.Pop();
    cairo_set_source(cr, content.get());
    cairo_mask(cr, mask);
}

}  // namespace svgf::vk
