/*
 * Turns the drawn objects of a drawing into what the painter works from: items with device boxes,
 * prepared clips, group boxes, filter plans and painted pattern tiles. Take handles one object: it
 * finds the box, cuts it to the clip, widens the boxes of its groups, and files the item as drawn
 * directly or as set aside for a referenced group. Effects are planned and tiles painted after the
 * objects are taken, since both read what Take gathered. A tile's content is prepared by a further
 * Preparer with its own view and lists, which takes its objects from the top one.
 */
#include "hostlib/vector/paint_preparation.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "hostlib/vector/device_maps.h"
#include "hostlib/vector/paint_layers.h"
#include "hostlib/vector/paint_styles.h"
#include "hostlib/vector/record_paint.h"
#include "hostlib/vector/vk_limits.h"

namespace svgf::vk {

namespace {

// A float at most `v` (at least `v` for FloatAbove), held in float's range.
float FloatBelow(double v) {
    // The cast rounds to the nearest float and may land above `v`, so one step down follows: 1.0
    // gives 0.99999994. The clamp comes first because casting a double beyond float's range is
    // undefined.
    const double c = std::clamp(v, -1e30, 1e30);
    return std::nextafter(static_cast<float>(c), -HUGE_VALF);
}
float FloatAbove(double v) {
    const double c = std::clamp(v, -1e30, 1e30);
    return std::nextafter(static_cast<float>(c), HUGE_VALF);
}

// Boxes that do not meet come out inverted: x from 0 to 4 with x from 6 to 9 gives x0 = 6 and x1 =
// 4. Callers therefore test Empty() on what they get.
Box Intersection(const Box& a, const Box& b) {
    Box c;
    c.x0 = std::max(a.x0, b.x0);
    c.y0 = std::max(a.y0, b.y0);
    c.x1 = std::min(a.x1, b.x1);
    c.y1 = std::min(a.y1, b.y1);
    return c;
}

}  // namespace

void Preparer::Run() {
    // Sized before the first Take, as AddToGroups indexes both by identifier - 1.
    groupBoxes.assign(d_.Paint().GroupCount(), Box{});
    geometryBoxes.assign(d_.Paint().GroupCount(), Box{});
    const auto& objects = d_.Objects();
    // Exactly as many items as drawn objects at most: no growth slack.
    items.reserve(static_cast<std::size_t>(
        std::count_if(objects.begin(), objects.end(),
                      [](const StoredObject& o) { return Drawing::IsDrawn(o); })));
    RecordBuffer r;
    for (std::size_t i = 0; i < objects.size(); ++i)
        Take(i, r, 0);
    // The filter plans need geometry boxes that hold all members, and the tiles need finished item
    // lists, so neither step can move into the loop.
    PlanEffects();
    MakeTiles();
}

// Goes through the objects the top preparer set aside instead of the whole drawing, and boxes them
// again, as this view measures in tile pixels. With `root` passed on as `only`, Take puts the
// pattern's members in `items` and those of masks and images in this preparer's own `referenced`.
void Preparer::RunTile(const Preparer& top, std::uint32_t root, int depth) {
    top_ = &top;
    depth_ = depth;
    groupBoxes.assign(d_.Paint().GroupCount(), Box{});
    geometryBoxes.assign(d_.Paint().GroupCount(), Box{});
    RecordBuffer r;
    const PaintStore& store = d_.Paint();
    for (std::size_t g = 0; g < top.referenced.size(); ++g) {
        const StoredEffects* e = store.Effects(static_cast<std::uint32_t>(g + 1));
        // The tile's own members, and the masks and images anything may use;
        // other tiles' members are theirs.
        if (g + 1 != root && e && e->record.role == kVkGroupPattern)
            continue;
        for (const Item& item : top.referenced[g])
            Take(static_cast<std::size_t>(item.object), r, root);
    }
    PlanEffects();
    MakeTiles();
}

// `r` is scratch space that Unpack overwrites; the record in it is needed until PaintOf has run.
// Clipping comes before the group boxes are widened, so an object that is clipped away adds
// nothing to its groups.
void Preparer::Take(std::size_t i, RecordBuffer& r, std::uint32_t only) {
    const StoredObject& o = d_.Objects()[i];
    if (!Drawing::IsDrawn(o))
        return;
    const Affine m = view_.Then(d_.GroupTransform(o.header()));
    if (!FiniteMatrix(m))
        return;
    d_.Unpack(o, r);
    Box bounds;
    if (!Bounds(o, r, m, bounds) || bounds.Empty())
        return;
    Item item;
    item.object = static_cast<std::int32_t>(i);
    if (o.clipRegion >= 0) {
        // ClipFor may grow `clips`, so the box is looked up by index only after it returns.
        item.clip = ClipFor(o.clipRegion, o.header().group.value, m);
        const Box& c = clips[static_cast<std::size_t>(item.clip)].box;
        if (c.Empty())
            return;  // clipped away entirely
        bounds.x0 = std::max(bounds.x0, c.x0);
        bounds.y0 = std::max(bounds.y0, c.y0);
        bounds.x1 = std::min(bounds.x1, c.x1);
        bounds.y1 = std::min(bounds.y1, c.y1);
        if (bounds.Empty())
            return;
    }
    if (const std::optional<StoredPaint> stored = PaintOf(d_, o, r)) {
        item.group = stored->record.group;
        // The group box takes the bounds after clipping, the geometry box takes `geometry_` as
        // Bounds left it, with neither clip nor margin.
        if (!AddToGroups(item.group, bounds, geometry_))
            return;  // drawn at opacity 0
    }
    // Rounded outwards: a float box never cuts into the object.
    item.x0 = FloatBelow(bounds.x0);
    item.y0 = FloatBelow(bounds.y0);
    item.x1 = FloatAbove(bounds.x1);
    item.y1 = FloatAbove(bounds.y1);
    const std::uint32_t root = ReferencedRoot(item.group);
    // At the top `only` is 0, so a member of a referenced group is always set aside here. In a
    // tile, the pattern's own members pass on to `items`. `referenced` gets its size with the
    // first item set aside, and stays empty when there is none.
    if (root != 0 && root != only) {
        referenced.resize(groupBoxes.size());
        referenced[root - 1].push_back(item);
        return;
    }
    if (only != 0 && root != only)
        return;
    items.push_back(item);
}

void Preparer::MakeTiles() {
    // A tile's preparer runs this again one level deeper, so a pattern that paints with itself,
    // directly or through another, stops at this limit, and no tile is made at that level.
    if (depth_ >= kMaxTileDepth)
        return;
    const auto& objects = d_.Objects();
    auto visit = [&](const std::vector<Item>& list) {
        for (const Item& item : list) {
            const StoredObject& o = objects[static_cast<std::size_t>(item.object)];
            // Only a paint kept as a record can hold a tile: a paint the
            // object's record says is of colours.
            const std::optional<StoredPaint> stored = d_.Paint().Find(o.header().id - 1);
            if (!stored)
                continue;
            const VkPaintSource& fill = stored->record.fill;
            const VkPaintSource& stroke = stored->record.stroke;
            if (fill.kind != kVkPaintPattern && stroke.kind != kVkPaintPattern)
                continue;
            const Affine m = view_.Then(d_.GroupTransform(o.header()));
            if (fill.kind == kVkPaintPattern)
                MakeTile(fill, m);
            if (stroke.kind == kVkPaintPattern)
                MakeTile(stroke, m);
        }
    };
    visit(items);
    // Members of masks and images can be painted with patterns too. MakeTile adds to `tiles` and
    // to the top's pixel count but leaves the lists walked here as they are.
    for (const std::vector<Item>& list : referenced)
        visit(list);
}

// Each match on the way up overwrites the one before, so the outermost wins: with group 7 inside 5
// inside 2, where 7 and 2 have such a role, the result is 2. The groups on the way must exist,
// which Take has AddToGroups confirm first.
std::uint32_t Preparer::ReferencedRoot(std::uint32_t group) const {
    std::uint32_t root = 0;
    for (std::uint32_t g = group; g != 0; g = d_.Paint().Group(g)->parent) {
        const StoredEffects* e = d_.Paint().Effects(g);
        if (e && (e->record.role == kVkGroupReferenced || e->record.role == kVkGroupImage ||
                  e->record.role == kVkGroupPattern))
            root = g;
    }
    return root;
}

void Preparer::PlanEffects() {
    const PaintStore& store = d_.Paint();
    const std::size_t n = store.GroupCount();
    bool any = false;
    for (std::uint32_t g = 1; g <= n && !any; ++g)
        any = store.Effects(g) && store.Effects(g)->record.hasFilter;
    // Without a filter both lists stay empty, and FilterReachOf then answers null for every group.
    if (!any)
        return;
    plans.assign(n, FilterPlan{});
    filterReach.assign(n, Box{});
    for (std::uint32_t g = 1; g <= n; ++g) {
        const StoredEffects* e = store.Effects(g);
        if (e && e->record.hasFilter)
            plans[g - 1] = PlanFilter(*e, view_, geometryBoxes[g - 1]);
    }
    // Parents come before their children, so one pass in order finds the
    // outermost filtered group around each.
    for (std::uint32_t g = 1; g <= n; ++g) {
        // If group 3 is filtered and lies in filtered group 1, both get the region of group 1,
        // unless that is empty. A group's own region counts only when no reach comes from above.
        const std::uint32_t parent = store.Group(g)->parent;
        if (parent != 0 && !filterReach[parent - 1].Empty())
            filterReach[g - 1] = filterReach[parent - 1];
        else if (plans[g - 1].planned)
            filterReach[g - 1] = plans[g - 1].region;
    }
}

bool Preparer::AddToGroups(std::uint32_t group, const Box& box, const Box& geometry) {
    // The whole chain is tested before a box is widened, so a member hidden by an outer group
    // leaves the inner boxes untouched. Group 0 skips both loops and counts as visible.
    for (std::uint32_t g = group; g != 0;) {
        const VkGroupPaint* paint = d_.Paint().Group(g);
        if (!paint)
            return false;
        // Written this way round, the test also treats a NaN opacity as 0.
        if (!(paint->opacity > 0))
            return false;
        g = paint->parent;
    }
    for (std::uint32_t g = group; g != 0; g = d_.Paint().Group(g)->parent) {
        groupBoxes[g - 1].Add(box);
        geometryBoxes[g - 1].Add(geometry);
    }
    return true;
}

// Expects an empty box in `out`, as some branches only add to it. On success `geometry_` holds the
// box before the margins until the next call, so Take has to use it before the next object.
bool Preparer::Bounds(const StoredObject& o, const RecordBuffer& r, const Affine& m, Box& out) {
    const double scale = m.LengthScale();
    switch (r.header().type) {
        case kObjText:
            return TextBounds(o, r, m, out);
        case kObjRaster:
            return RasterBounds(r, m, out);
        case kObjPoint: {
            const auto& p = r.as<PointObject>();
            const StrokeSpec stroke = StrokeFrom(p.pen, scale);
            const Pt c = m.Apply({p.point.x, p.point.y});
            if (!stroke.on || !std::isfinite(c.x) || !std::isfinite(c.y))
                return false;
            out.Add(c);
            geometry_ = out;
            // Half the pen's width and one pixel of margin: a width of 6 grows the box by 4 on
            // each side.
            out.Grow(stroke.width / 2 + 1);
            return true;
        }
        default:
            break;
    }
    ShapeStyle style;
    if (!StyleOf(r, style))
        return false;
    FillSpec fill;
    StrokeSpec stroke;
    const std::optional<StoredPaint> paint = PaintOf(d_, o, r);
    ShapeSpecs(paint, style, StrokeScale(paint, m, d_.GroupTransform(o.header())), fill, stroke);
    if (!stroke.on && !fill.on)
        return false;
    HullSink hull{m, {}, true};
    Figures(r, hull);
    if (!hull.valid || hull.box.Empty())
        return false;
    out = hull.box;
    geometry_ = out;
    // A shape that is filled but not stroked still gets the one pixel.
    out.Grow((stroke.on ? stroke.Reach() : 0) + 1);
    return true;
}

bool Preparer::TextBounds(const StoredObject& o, const RecordBuffer& rec, const Affine& m,
                          Box& out) {
    const auto& r = rec.as<TextObject>();
    // The const is cast away because MakeGlyphOutline completes the layout in place. That has to
    // happen here, before the bands share the layout and only read it.
    auto& layout = const_cast<TextLayout&>(d_.Layout(o));
    if (layout.runs.empty() || layout.size <= 0)
        return false;
    const Affine local = TextMap(m, layout);
    const double deviceSize = layout.size * local.LengthScale();
    if (!FiniteMatrix(local) || !(deviceSize > 0))
        return false;
    FillSpec fill;
    StrokeSpec stroke;
    const std::optional<StoredPaint> paint = PaintOf(d_, o, rec);
    TextSpecs(paint, r, StrokeScale(paint, m, d_.GroupTransform(o.header())), fill, stroke);
    if (!fill.on && !stroke.on)
        return false;
    // Text that will not go through glyph masks has its outline made and measured now. The outline
    // is in reference units, which `refScale` brings into the space that `local` maps from.
    if (!UsesGlyphMasks(layout, local, fill, stroke)) {
        MakeGlyphOutline(layout);
        const Affine outlineMap = local.Then(Affine::Scaling(layout.refScale, layout.refScale));
        HullSink hull{outlineMap, {}, true};
        MapCairoPath(layout.refOutline, hull);
        if (!hull.valid)
            return false;
        out.Add(hull.box);
    }
    const Box& b = layout.box;
    // All four corners are needed, since `m` may turn or skew the box so that two opposite ones no
    // longer give its extent.
    for (Pt p : {Pt{b.x0, b.y0}, Pt{b.x1, b.y0}, Pt{b.x0, b.y1}, Pt{b.x1, b.y1}}) {
        out.Add(m.Apply(p));
    }
    // Taken before the margin: text of 20 device pixels with a stroke reach of 3 then grows by 10
    // + 6 + 1 = 17 on each side.
    geometry_ = out;
    // Glyphs may reach beyond the font's ascent and descent.
    out.Grow(deviceSize * 0.5 + (stroke.on ? 2 * stroke.Reach() : 0) + 1);
    return true;
}

bool Preparer::RasterBounds(const RecordBuffer& rec, const Affine& m, Box& out) {
    const auto& r = rec.as<RasterObject>();
    Affine toDevice;
    if (!RasterMap(r, m, toDevice))
        return false;
    const double w = r.bitmap.width, h = r.bitmap.height;
    // Four corners keep the box right when the placement turns or mirrors the bitmap.
    for (Pt p : {Pt{0, 0}, Pt{w, 0}, Pt{w, h}, Pt{0, h}})
        out.Add(toDevice.Apply(p));
    geometry_ = out;
    out.Grow(1);
    return true;
}

std::int32_t Preparer::ClipFor(std::int32_t region, std::uint32_t group, const Affine& m,
                               int depth) {
    // The key leaves out `m`, so objects with the same region and group share one clip. This holds
    // as long as the placement follows from the view and the group alone.
    const auto key = std::make_pair(region, group);
    auto it = clipIndex_.find(key);
    if (it != clipIndex_.end())
        return it->second;
    // Both are local because of the recursion: nested calls append to `clips`, which can move its
    // elements, and unpack into a buffer of their own. This record is thus still there for the
    // fill rule below, and the caller's for its paint.
    PreparedClip clip;
    RecordBuffer r;
    // A region refers only to older ones, so the indices fall as this
    // recurses; the depth bounds the layers a band makes for one clip. What
    // lies deeper than the bound clips away.
    const bool deeper = depth < kMaxClipNesting;
    for (std::int32_t index : d_.Regions()[static_cast<std::size_t>(region)].outlines) {
        const StoredObject& o = d_.Objects()[static_cast<std::size_t>(index)];
        const Affine om = o.header().group.value ? view_.Then(d_.GroupTransform(o.header())) : m;
        d_.Unpack(o, r);
        DevicePath path;
        DeviceSink sink{om, path};
        Figures(r, sink);
        if (path.Empty() || !path.valid)
            continue;
        std::int32_t sub = -1;
        Box box = path.box;
        if (const std::int32_t within = d_.OutlineWithin(index); within >= 0) {
            // Only this outline is left out; its siblings still form the clip.
            if (within >= region || !deeper)
                continue;
            sub = ClipFor(within, group, m, depth + 1);
            box = Intersection(box, clips[static_cast<std::size_t>(sub)].box);
            if (box.Empty())
                continue;
        }
        // The box counts what the outline's own clip leaves of it, while the stored path stays
        // whole and is tied to that clip by index.
        clip.box.Add(box);
        const bool evenOdd = o.header().type == kObjPolygon
                                 ? r.as<PolygonObject>().fillMode == 1
                                 : (o.header().flags & kFlagEvenOdd) != 0;
        // The three lists share one index, so every skip has to come before the first of them
        // grows.
        clip.evenOdd.push_back(evenOdd);
        clip.outlineWithin.push_back(sub);
        clip.outlines.push_back(std::move(path));
    }
    clip.box.Grow(1);
    if (const std::int32_t within = d_.Regions()[static_cast<std::size_t>(region)].within;
        within >= 0) {
        // An enclosing region that cannot be used empties the box, and Take then drops the object
        // instead of painting it unclipped.
        if (within < region && deeper) {
            clip.within = ClipFor(within, group, m, depth + 1);
            clip.box = Intersection(clip.box, clips[static_cast<std::size_t>(clip.within)].box);
        } else {
            clip.box = Box{};
        }
    }
    // Pushed after its nested clips, so the indices it holds are smaller than its own.
    clips.push_back(std::move(clip));
    const auto index = static_cast<std::int32_t>(clips.size()) - 1;
    clipIndex_.emplace(key, index);
    return index;
}

// Paints one cell of the pattern into a surface of about its size on the device and stores it
// under the paint and its placement. A failure on the way leaves the empty tile that was put in
// first, so it is not tried again.
void Preparer::MakeTile(const VkPaintSource& s, const Affine& m) {
    const TileMap::Key key = TileMap::KeyOf(s, m);
    if (tiles.Has(key))
        return;
    tiles.Put(key, PreparedTile{});  // nothing, unless painted below
    // For a pattern paint `colour` holds a group identifier. The top preparer is asked for the
    // members, since the `referenced` of a tile leaves out other patterns.
    const std::uint32_t group = s.colour;
    const Preparer& top = Top();
    if (group == 0 || group > top.referenced.size() || top.referenced[group - 1].empty())
        return;
    // Copies: the packed record's doubles may sit at any address.
    double g[6];
    std::memcpy(g, &s.geometry, sizeof g);
    double sm[6];
    std::memcpy(sm, &s.matrix, sizeof sm);
    const Affine toDrawing{sm[0], sm[1], sm[2], sm[3], sm[4], sm[5]};
    const double x = g[0], y = g[1], w = g[2], h = g[3];
    const Affine toDevice = m.Then(toDrawing).Then(Affine::Translation(x, y));
    // As many pixels as the tile covers on the device, within the bounds.
    double side = kMaxTileSide;
    // Past the pixel budget tiles are still made, but with kMinTileSide as their limit. The tile
    // that crosses the budget keeps the full limit, as its pixels are added later.
    if (Top().tilePixels_ > kMaxTilePixels)
        side = kMinTileSide;
    // The length of a matrix column is the device pixels one pattern unit covers along that axis,
    // however it is turned. A positive size also means that `w` and `h` are positive, which the
    // divisions below need.
    const double cw = std::hypot(toDevice.xx, toDevice.yx) * w;
    const double ch = std::hypot(toDevice.xy, toDevice.yy) * h;
    if (!std::isfinite(cw) || !std::isfinite(ch) || !(cw > 0) || !(ch > 0))
        return;
    // Rounding noise must not cost a pixel: 8.0000001 gives 8, while 8.2 gives 9. Clamping the
    // double first keeps a huge size from overflowing the int.
    const int sw = static_cast<int>(std::clamp(std::ceil(cw - 1e-6), 1.0, side));
    const int sh = static_cast<int>(std::clamp(std::ceil(ch - 1e-6), 1.0, side));
    // Charged to the top, and before the content is prepared, so that tiles nested in this one
    // already count it.
    const_cast<Preparer&>(top).tilePixels_ += static_cast<double>(sw) * sh;
    // Tile pixels from the pattern's space, and from the content's (the
    // coordinates of the objects painted with it).
    const Affine fromPattern = Affine::Scaling(sw / w, sh / h).Then(Affine::Translation(-x, -y));
    // `fromPattern` shifts, then scales: with x = 10, w = 4 and 8 pixels, 12 lands on 4. Objects
    // are in drawing units, so their map goes through the inverse of the pattern's matrix first.
    cairo_matrix_t inverse = ToCairo(toDrawing);
    if (cairo_matrix_invert(&inverse) != CAIRO_STATUS_SUCCESS)
        return;
    const Affine fromContent = fromPattern.Then(
        Affine{inverse.xx, inverse.yx, inverse.xy, inverse.yy, inverse.x0, inverse.y0});
    cairo_matrix_t fromDevice = ToCairo(m.Then(toDrawing));
    if (!FiniteMatrix(fromContent) || cairo_matrix_invert(&fromDevice) != CAIRO_STATUS_SUCCESS)
        return;
    const cairo_matrix_t pattern = ToCairo(fromPattern);
    // cairo_matrix_multiply applies its first factor first, the other way round from Then: device
    // pixels go to pattern units, then to tile pixels.
    cairo_matrix_multiply(&fromDevice, &fromDevice, &pattern);

    Preparer content(d_, fromContent);
    content.RunTile(top, group, depth_ + 1);
    PreparedTile tile;
    tile.surface.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sw, sh));
    {
        const CairoContext cr(cairo_create(tile.surface.get()));
        SetUpContext(cr.get());
        Box area;
        area.Add(Pt{0, 0});
        area.Add(Pt{static_cast<double>(sw), static_cast<double>(sh)});
        PaintJob job{d_, content.view_, content, area, nullptr};
        DrawItemList(cr.get(), job, content.items, area);
        // DEST_IN multiplies what the tile holds by the source's alpha, so alpha 0.8 becomes 0.4
        // at an opacity of 0.5. The black itself does not show.
        if (s.alpha < 1.0f) {
            // The paint's opacity, held by the tile.
            cairo_set_operator(cr.get(), CAIRO_OPERATOR_DEST_IN);
            cairo_set_source_rgba(cr.get(), 0, 0, 0, s.alpha);
            cairo_paint(cr.get());
        }
        // A surface that could not be created is caught here too, since Cairo passes its error on
        // to the context.
        if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS)
            return;
    }
    cairo_surface_flush(tile.surface.get());
    tile.fromDevice = fromDevice;
    tiles.Put(key, std::move(tile));
}

}  // namespace svgf::vk
