#include "hostlib/vector/paint_layers.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>

#include "hostlib/vector/cairo_handles.h"
#include "hostlib/vector/clip_masks.h"
#include "hostlib/vector/direct_raster.h"
#include "hostlib/vector/effects_paint.h"
#include "hostlib/vector/object_drawing.h"

namespace svgf::vk {

namespace {

// Masks drawn inside masks at most: a mask's content may itself be masked,
// and a drawing could make them refer to each other.
constexpr int kMaxMaskDepth = 8;

// The paint groups open in a band: each is a layer made when its first
// member in the band is drawn and painted once a member of another group
// follows. A plain layer is a Cairo group limited to the group's box; a
// filtered one is an image of its own over the filter region (within the
// band grown by the filter's margin), which the filter then replaces. A
// layer is painted at its group's opacity, through its mask and with its
// blend mode.
class LayerStack {
  public:
    LayerStack(cairo_t* cr, PaintJob& job, const Box& reach)
        : base_(cr), job_(job), store_(job.d.Paint()), boxes_(job.prep.groupBoxes) {
        baseScope_.keep.Add(Pt{reach.x0, reach.y0});
        baseScope_.keep.Add(Pt{reach.x1, reach.y1});
        baseScope_.heavy = job.heavy;
        baseScope_.scratch = &scratch_;
        baseScope_.area = job.area;
        baseScope_.tiles = &job.prep.tiles;
        reach_ = reach;
    }
    ~LayerStack() {
        while (!open_.empty())
            Discard();
    }
    LayerStack(const LayerStack&) = delete;
    LayerStack& operator=(const LayerStack&) = delete;

    // Where members are drawn now, the clip masks made there, and what the
    // outlines drawn there are cut to.
    cairo_t* Current() const {
        for (auto it = open_.rbegin(); it != open_.rend(); ++it)
            if (it->own)
                return it->own.get();
        return base_;
    }
    ClipMasks& Masks() {
        for (auto it = open_.rbegin(); it != open_.rend(); ++it)
            if (it->masks)
                return *it->masks;
        return baseMasks_;
    }
    const BandScope& Scope() const {
        for (auto it = open_.rbegin(); it != open_.rend(); ++it)
            if (it->own)
                return it->scope;
        return baseScope_;
    }

    // Makes `group` (0: none) the innermost open layer: closes the layers
    // that do not enclose it and opens those that do, outermost first.
    void Enter(std::uint32_t group) {
        if (open_.empty() && group == 0)
            return;
        chain_.clear();
        for (std::uint32_t g = group; g != 0; g = store_.Group(g)->parent)
            chain_.push_back(g);
        std::reverse(chain_.begin(), chain_.end());
        std::size_t keep = 0;
        while (keep < open_.size() && keep < chain_.size() && open_[keep].group == chain_[keep])
            ++keep;
        while (open_.size() > keep)
            Close();
        for (std::size_t i = keep; i < chain_.size(); ++i)
            Open(chain_[i]);
    }

  private:
    struct Layer {
        std::uint32_t group = 0;
        CairoContext own;  // a filtered layer's own context, null for a Cairo group
        Box box;           // a filtered layer's device pixels
        BandScope scope;
        std::unique_ptr<ClipMasks> masks;
    };

    void Open(std::uint32_t g) {
        const StoredEffects* effects = store_.Effects(g);
        Layer layer;
        layer.group = g;
        if (effects && effects->record.hasFilter) {
            const FilterPlan& plan = job_.prep.plans[g - 1];
            layer.box = FilterLayerBox(plan, reach_, job_.area);
            const int w = layer.box.Empty() ? 1 : static_cast<int>(layer.box.x1 - layer.box.x0);
            const int h = layer.box.Empty() ? 1 : static_cast<int>(layer.box.y1 - layer.box.y0);
            {
                const CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
                layer.own.reset(cairo_create(surface.get()));
            }
            cairo_t* own = layer.own.get();
            if (layer.box.Empty()) {
                // Nothing of the region is painted: members draw nowhere.
                cairo_rectangle(own, 0, 0, 0, 0);
                cairo_clip(own);
            } else {
                cairo_translate(own, -layer.box.x0, -layer.box.y0);
            }
            SetUpContext(own);
            layer.scope.keep = layer.box;
            layer.scope.heavy = job_.heavy;
            layer.scope.scratch = &scratch_;
            layer.scope.area = job_.area;
            layer.scope.tiles = &job_.prep.tiles;
            layer.masks = std::make_unique<ClipMasks>();
            open_.push_back(std::move(layer));
            return;
        }
        cairo_t* cr = Current();
        const Box& b = boxes_[g - 1];
        cairo_save(cr);
        // Whole pixels, so that every band makes the same layer pixels.
        const double x0 = std::floor(b.x0), y0 = std::floor(b.y0);
        cairo_new_path(cr);
        cairo_rectangle(cr, x0, y0, std::ceil(b.x1) - x0, std::ceil(b.y1) - y0);
        cairo_clip(cr);
        cairo_push_group(cr);
        open_.push_back(std::move(layer));
    }

    void Close() {
        Layer layer = std::move(open_.back());
        open_.pop_back();
        const VkGroupPaint* paint = store_.Group(layer.group);
        const StoredEffects* effects = store_.Effects(layer.group);
        cairo_t* cr = Current();
        if (!layer.own) {
            // The state Open saved before it pushed the group.
            const SavedState saved(cr, std::adopt_lock);
            const CairoPattern content(cairo_pop_group(cr));
            PaintLayer(cr, content.get(), *paint, effects, layer.group);
            return;
        }
        cairo_surface_t* surface = cairo_get_target(layer.own.get());
        if (!layer.box.Empty() && effects)
            RunFilterOnLayer(*effects, job_.prep.plans[layer.group - 1],
                             DrawFilterImages(*effects, layer.group, layer.box), surface,
                             layer.box);
        CairoPattern content;
        {
            const SavedState saved(cr);
            cairo_set_source_surface(cr, surface, layer.box.x0, layer.box.y0);
            content.reset(cairo_pattern_reference(cairo_get_source(cr)));
        }
        layer.own.reset();
        if (layer.box.Empty())
            return;
        const SavedState saved(cr);
        PaintLayer(cr, content.get(), *paint, effects, layer.group);
    }

    // What the feImage primitives of a filter draw: their groups' members
    // drawn into surfaces of the layer's box, by primitive (null for none).
    // The surfaces live until the next call.
    const std::vector<cairo_surface_t*>& DrawFilterImages(const StoredEffects& effects,
                                                          std::uint32_t group, const Box& box) {
        const std::vector<FilterPlan>& plans = job_.prep.plans;
        images_.assign(effects.primitives.size(), nullptr);
        ownedImages_.clear();
        ownedImages_.resize(effects.primitives.size());
        const auto& referenced = job_.prep.referenced;
        for (std::size_t i = 0; i < effects.primitives.size(); ++i) {
            alignas(8) VkFilterPrimitive p;
            std::memcpy(&p, &effects.primitives[i], sizeof p);
            const auto g = static_cast<std::uint32_t>(p.modes[0]);
            if (p.type != kVkFxImage || g == 0 || g > referenced.size() ||
                referenced[g - 1].empty() || job_.maskDepth >= kMaxMaskDepth)
                continue;
            const int w = static_cast<int>(box.x1 - box.x0), h = static_cast<int>(box.y1 - box.y0);
            CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
            const CairoContext owned(cairo_create(surface.get()));
            cairo_t* cr = owned.get();
            const Affine m =
                FilterImagePlacement(effects, plans[group - 1], i, job_.prep.geometryBoxes[g - 1]);
            if (!(m.xx > 0) || !(m.yy > 0) || !std::isfinite(m.xx) || !std::isfinite(m.yy) ||
                !std::isfinite(m.tx) || !std::isfinite(m.ty))
                continue;
            cairo_matrix_t placement;
            cairo_matrix_init(&placement, m.xx, 0, 0, m.yy, m.tx - box.x0, m.ty - box.y0);
            cairo_transform(cr, &placement);
            SetUpContext(cr);
            // What reaches the box once placed.
            const Box reach{(box.x0 - m.tx) / m.xx, (box.y0 - m.ty) / m.yy, (box.x1 - m.tx) / m.xx,
                            (box.y1 - m.ty) / m.yy};
            ++job_.maskDepth;
            DrawItemList(cr, job_, referenced[g - 1], reach);
            --job_.maskDepth;
            images_[i] = surface.get();
            ownedImages_[i] = std::move(surface);
        }
        return images_;
    }

    // A layer given up unpainted (an exception went through the band).
    void Discard() {
        Layer layer = std::move(open_.back());
        open_.pop_back();
        if (layer.own)
            return;
        cairo_t* cr = Current();
        cairo_pattern_destroy(cairo_pop_group(cr));
        cairo_restore(cr);
    }

    void PaintLayer(cairo_t* cr, cairo_pattern_t* content, const VkGroupPaint& paint,
                    const StoredEffects* effects, std::uint32_t group) {
        cairo_set_source(cr, content);
        cairo_set_operator(
            cr, effects ? BlendOperator(effects->record.blendMode) : CAIRO_OPERATOR_OVER);
        const CairoPattern mask = effects && effects->record.maskGroup != 0
                                      ? MakeMask(cr, *effects, group, paint.opacity)
                                      : nullptr;
        if (effects && effects->record.maskGroup != 0) {
            if (mask) {
                cairo_set_source(cr, content);
                cairo_mask(cr, mask.get());
            }
        } else {
            cairo_paint_with_alpha(cr, paint.opacity);
        }
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    }

    // The coverage of the mask of `group`: the members of its mask group
    // drawn in the mask's region, as luminance or alpha, times `opacity`.
    // Null when it covers nothing.
    CairoPattern MakeMask(cairo_t* cr, const StoredEffects& effects, std::uint32_t group,
                          float opacity) {
        const std::uint32_t maskGroup = effects.record.maskGroup;
        const StoredEffects* content = store_.Effects(maskGroup);
        const auto& referenced = job_.prep.referenced;
        if (!content || job_.maskDepth >= kMaxMaskDepth || maskGroup > referenced.size() ||
            referenced[maskGroup - 1].empty())
            return nullptr;
        const VkGroupEffects& m = content->record;
        const Affine toDevice = job_.view.Then(
            Affine{m.matrix[0], m.matrix[1], m.matrix[2], m.matrix[3], m.matrix[4], m.matrix[5]});
        Box region;
        const Box& members = job_.prep.geometryBoxes[group - 1];
        if (m.regionBoxUnits) {
            const double w = members.x1 - members.x0, h = members.y1 - members.y0;
            region.Add(Pt{members.x0 + m.maskRegion[0] * w, members.y0 + m.maskRegion[1] * h});
            region.Add(Pt{members.x0 + (m.maskRegion[0] + m.maskRegion[2]) * w,
                          members.y0 + (m.maskRegion[1] + m.maskRegion[3]) * h});
        } else {
            const double* r = m.maskRegion;
            for (Pt p : {Pt{r[0], r[1]}, Pt{r[0] + r[2], r[1]}, Pt{r[0], r[1] + r[3]},
                         Pt{r[0] + r[2], r[1] + r[3]}})
                region.Add(toDevice.Apply(p));
        }
        if (region.Empty() || !(m.maskRegion[2] > 0) || !(m.maskRegion[3] > 0))
            return nullptr;
        // Content in fractions of the box: the map that moves it from where
        // it was drawn (the fractions taken as user units) onto the box.
        std::optional<Affine> onBox;
        if (m.primitiveBoxUnits) {
            onBox = ContentOnBox(toDevice, members);
            if (!onBox)
                return nullptr;  // an empty box shows nothing of the element
        }
        CairoPattern mask;
        {
            const SavedState saved(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
            cairo_new_path(cr);
            cairo_rectangle(cr, region.x0, region.y0, region.x1 - region.x0, region.y1 - region.y0);
            cairo_clip(cr);
            PushedGroup pushed(cr);
            Box reach = reach_;
            if (onBox) {
                const Affine& c = *onBox;
                cairo_matrix_t matrix;
                cairo_matrix_init(&matrix, c.xx, c.yx, c.xy, c.yy, c.tx, c.ty);
                cairo_transform(cr, &matrix);
                reach = Box{};
                const Affine back = Inverted(c);
                for (Pt q : {Pt{reach_.x0, reach_.y0}, Pt{reach_.x1, reach_.y0},
                             Pt{reach_.x0, reach_.y1}, Pt{reach_.x1, reach_.y1}})
                    reach.Add(back.Apply(q));
            }
            ++job_.maskDepth;
            DrawItemList(cr, job_, referenced[maskGroup - 1], reach);
            --job_.maskDepth;
            mask = pushed.Pop();
        }
        cairo_surface_t* surface = nullptr;
        if (cairo_pattern_get_surface(mask.get(), &surface) == CAIRO_STATUS_SUCCESS &&
            cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE)
            MaskCoverage(surface, effects.record.maskMode == kVkMaskLuminance,
                         effects.record.maskLinearRgb != 0, opacity);
        return mask;
    }

    cairo_t* base_;
    PaintJob& job_;
    const PaintStore& store_;
    const std::vector<Box>& boxes_;
    Box reach_;
    RasterScratch scratch_;
    BandScope baseScope_;
    ClipMasks baseMasks_;
    std::vector<Layer> open_;
    std::vector<std::uint32_t> chain_;
    // What the last DrawFilterImages drew, and a view of it by primitive.
    std::vector<CairoSurface> ownedImages_;
    std::vector<cairo_surface_t*> images_;
};

}  // namespace

void SetUpContext(cairo_t* cr) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    const CairoFontOptions options(cairo_font_options_create());
    cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options.get());
}

void DrawItemList(cairo_t* cr, PaintJob& job, const std::vector<Item>& items, const Box& reach) {
    const std::vector<PreparedClip>& clips = job.prep.clips;
    const auto& objects = job.d.Objects();
    RecordBuffer r;
    LayerStack layers(cr, job, reach);
    for (const Item& item : items) {
        // A member of a filtered group is drawn wherever the filter's region
        // reaches: its pixels may be moved, spread or covered anywhere there.
        if (const Box* region = job.prep.FilterReachOf(item.group)) {
            if (region->y1 < reach.y0 || region->y0 > reach.y1 || region->x1 < reach.x0 ||
                region->x0 > reach.x1)
                continue;
        } else if (item.y1 < reach.y0 || item.y0 > reach.y1 || item.x1 < reach.x0 ||
                   item.x0 > reach.x1) {
            continue;
        }
        layers.Enter(item.group);
        cairo_t* target = layers.Current();
        const BandScope& scope = layers.Scope();
        const StoredObject& o = objects[static_cast<std::size_t>(item.object)];
        job.d.Unpack(o, r);
        const Affine m = job.view.Then(job.d.GroupTransform(o.header()));
        if (item.clip >= 0) {
            DrawClipped(target, clips, item.clip, item, layers.Masks(),
                        [&] { DrawObject(target, job.d, o, r, m, scope); });
        } else {
            DrawObject(target, job.d, o, r, m, scope);
        }
    }
    layers.Enter(0);
}

}  // namespace svgf::vk
