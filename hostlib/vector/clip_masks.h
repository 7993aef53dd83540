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

// The coverages of clips made while one mask is made, by clip number: a
// clip that outlines of several clips take part within is made once (else
// clip paths whose children clip by clip paths whose children clip ...
// would cost a layer for every path through the nesting).
using CoverageCache = std::vector<std::pair<std::int32_t, CairoPattern>>;

// Fills, in opaque black on an alpha target, the union of the outlines of
// clip `index`, each outline only within the clip it takes part within.
void FillClipUnion(cairo_t* cr, const std::vector<PreparedClip>& clips, std::int32_t index,
                   CoverageCache& cache);

// The coverage of clip `index` and of every clip it lies within, on an
// alpha layer of the current target's size (kept in `cache`).
inline cairo_pattern_t* ClipCoverage(cairo_t* cr, const std::vector<PreparedClip>& clips,
                                     std::int32_t index, CoverageCache& cache) {
    for (const auto& [clip, pattern] : cache)
        if (clip == index)
            return pattern.get();
    PushedGroup group(cr, CAIRO_CONTENT_ALPHA);
    FillClipUnion(cr, clips, index, cache);
    for (std::int32_t w = clips[static_cast<std::size_t>(index)].within; w >= 0;
         w = clips[static_cast<std::size_t>(w)].within) {
        CairoPattern level = [&] {
            PushedGroup inner(cr, CAIRO_CONTENT_ALPHA);
            FillClipUnion(cr, clips, w, cache);
            return inner.Pop();
        }();
        // Kept only where the level covers too: coverages multiply.
        cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
        cairo_mask(cr, level.get());
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    }
    cache.emplace_back(index, group.Pop());
    return cache.back().second.get();
}

inline void FillClipUnion(cairo_t* cr, const std::vector<PreparedClip>& clips, std::int32_t index,
                          CoverageCache& cache) {
    const PreparedClip& clip = clips[static_cast<std::size_t>(index)];
    for (std::size_t i = 0; i < clip.outlines.size(); ++i) {
        const cairo_fill_rule_t rule =
            clip.evenOdd[i] ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING;
        if (clip.outlineWithin[i] < 0) {
            cairo_set_source_rgba(cr, 0, 0, 0, 1);
            cairo_new_path(cr);
            AppendPath(cr, clip.outlines[i]);
            cairo_set_fill_rule(cr, rule);
            cairo_fill(cr);
            continue;
        }
        // The outline's own clip, as a coverage, painted through the outline.
        cairo_pattern_t* within = ClipCoverage(cr, clips, clip.outlineWithin[i], cache);
        const SavedState saved(cr);
        cairo_new_path(cr);
        AppendPath(cr, clip.outlines[i]);
        cairo_set_fill_rule(cr, rule);
        cairo_clip(cr);
        cairo_set_source_rgba(cr, 0, 0, 0, 1);
        cairo_mask(cr, within);
    }
}

// Paints object `item` clipped by clip number `index`: to the union of its
// outlines, within each clip it lies within. A clip of one outline (and no
// clip of its own) is a plain Cairo clip, intersected with the others; the
// rest make one coverage mask (their coverages multiplied), made once for
// the objects in a row that share the clip, and the object is drawn into a
// group no larger than its own area.
template <class Draw>
void DrawClipped(cairo_t* cr, const std::vector<PreparedClip>& clips, std::int32_t index,
                 const Item& item, ClipMasks& masks, Draw&& draw) {
    const SavedState clipped(cr);
    bool masked = false;
    for (std::int32_t c = index; c >= 0; c = clips[static_cast<std::size_t>(c)].within) {
        const PreparedClip& level = clips[static_cast<std::size_t>(c)];
        if (!level.Plain()) {
            masked = true;
            continue;
        }
        cairo_new_path(cr);
        AppendPath(cr, level.outlines[0]);
        cairo_set_fill_rule(cr,
                            level.evenOdd[0] ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
        cairo_clip(cr);
    }
    if (!masked) {
        draw();
        return;
    }
    cairo_pattern_t* mask = masks.Find(index);
    if (!mask) {
        const SavedState saved(cr);
        // The mask's layers need not reach beyond the clip's box (whole
        // pixels, so that nothing at its edge changes): the clip is empty
        // outside it, for every object that shares it.
        const Box& box = clips[static_cast<std::size_t>(index)].box;
        if (!box.Empty() && std::isfinite(box.x0) && std::isfinite(box.y0) &&
            std::isfinite(box.x1) && std::isfinite(box.y1)) {
            const double bx = std::floor(box.x0), by = std::floor(box.y0);
            cairo_new_path(cr);
            cairo_rectangle(cr, bx, by, std::ceil(box.x1) - bx, std::ceil(box.y1) - by);
            cairo_clip(cr);
        }
        CoverageCache cache;
        PushedGroup group(cr, CAIRO_CONTENT_ALPHA);
        bool first = true;
        for (std::int32_t c = index; c >= 0; c = clips[static_cast<std::size_t>(c)].within) {
            if (clips[static_cast<std::size_t>(c)].Plain())
                continue;
            if (first) {
                FillClipUnion(cr, clips, c, cache);
                first = false;
                continue;
            }
            CairoPattern level = [&] {
                PushedGroup inner(cr, CAIRO_CONTENT_ALPHA);
                FillClipUnion(cr, clips, c, cache);
                return inner.Pop();
            }();
            cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
            cairo_mask(cr, level.get());
            cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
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
