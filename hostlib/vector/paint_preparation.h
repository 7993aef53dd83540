// Preparation of a paint: every drawn object's box in device pixels, once
// per paint, with its clip and its paint group; text laid out and clip
// outlines made here, on one thread, so that the bands only read.
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "hostlib/vector/drawing.h"
#include "hostlib/vector/effects_paint.h"
#include "hostlib/vector/geometry.h"
#include "hostlib/vector/path_sinks.h"
#include "hostlib/vector/pattern_tiles.h"

namespace svgf::vk {

// One object to paint: which, its clip, and its box in device pixels. The
// geometry itself is made again by each band that the box reaches, from the
// stored record, so that a paint holds little beyond the drawing.
struct Item {
    std::int32_t object = 0;  // index into the drawing's objects
    std::int32_t clip = -1;   // index into the prepared clips
    std::uint32_t group = 0;  // the paint group it is drawn in, 0 none
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// The outlines of a clip in device pixels, with their fill rules and box;
// each outline may take part only within another prepared clip
// (`outlineWithin`, -1 none), and the whole clip may lie within another
// (`within`, -1 none). Both refer to clips prepared before this one.
struct PreparedClip {
    std::vector<DevicePath> outlines;
    std::vector<bool> evenOdd;
    std::vector<std::int32_t> outlineWithin;
    std::int32_t within = -1;
    Box box;

    // One outline, taking part everywhere: a plain Cairo clip.
    bool Plain() const { return outlines.size() == 1 && outlineWithin[0] < 0; }
};

class Preparer {
  public:
    Preparer(Drawing& d, const Affine& view) : d_(d), view_(view) {}
    Preparer(const Preparer&) = delete;
    Preparer& operator=(const Preparer&) = delete;

    std::vector<Item> items;
    std::vector<PreparedClip> clips;
    // The device box of each paint group's members, by identifier - 1, and
    // that of their geometry alone (what box units of effects measure).
    std::vector<Box> groupBoxes;
    std::vector<Box> geometryBoxes;
    // Groups with effects only (all empty otherwise), by identifier - 1: the
    // layer plan of a filtered group; the device box that decides whether a
    // band draws a member (the region of the outermost filtered group around
    // it, empty when none: the member's own box decides); and the members of
    // a group painted only as another's mask, which the normal walk skips.
    std::vector<FilterPlan> plans;
    std::vector<Box> filterReach;
    std::vector<std::vector<Item>> referenced;
    // The tiles of the pattern paints of the objects prepared.
    TileMap tiles;

    const Box* FilterReachOf(std::uint32_t group) const {
        if (group == 0 || group > filterReach.size())
            return nullptr;
        const Box& b = filterReach[group - 1];
        return b.Empty() ? nullptr : &b;
    }

    void Run();

  private:
    // Prepares the members of pattern group `root` as the items of a tile
    // painted through this preparer's view, `depth` tiles deep, with those
    // of the masks and images they may use; `top` holds every object's item.
    void RunTile(const Preparer& top, std::uint32_t root, int depth);
    // Prepares object `i`; `only` (0: any) keeps to the members of one
    // pattern group as items.
    void Take(std::size_t i, RecordBuffer& r, std::uint32_t only);
    // Paints the tiles of the pattern paints of the items prepared.
    void MakeTiles();
    void MakeTile(const VkPaintSource& s, const Affine& m);
    const Preparer& Top() const { return top_ ? *top_ : *this; }

    Box geometry_;  // the last box Bounds found, before its margins

    // The outermost group around `group` (itself included) that is painted
    // only as a mask, 0 when none.
    std::uint32_t ReferencedRoot(std::uint32_t group) const;

    // The plans of the filtered groups, once their members' boxes are known.
    void PlanEffects();

    // Adds a member's box (and its geometry's, without stroke or margin) to
    // its paint group and to every group around it; false when one of them
    // is drawn at opacity 0.
    bool AddToGroups(std::uint32_t group, const Box& box, const Box& geometry);

    // The object's box in device pixels; false when it paints nothing.
    bool Bounds(const StoredObject& o, const RecordBuffer& r, const Affine& m, Box& out);

    bool TextBounds(const StoredObject& o, const RecordBuffer& rec, const Affine& m, Box& out);

    bool RasterBounds(const RecordBuffer& rec, const Affine& m, Box& out);

    // The clip of a region for an object placed by `m`. Outlines outside any
    // group are in the clipped object's coordinates and follow its placement;
    // an outline inside a group follows its own group's.
    // `depth` counts the regions this one is prepared for, as one they lie
    // within or one an outline of theirs takes part within.
    std::int32_t ClipFor(std::int32_t region, std::uint32_t group, const Affine& m, int depth = 0);

    Drawing& d_;
    Affine view_;
    const Preparer* top_ = nullptr;  // the paint's own preparer, null for itself
    int depth_ = 0;                  // tiles painted inside each other
    double tilePixels_ = 0;          // of the tiles this paint made so far (top only)
    std::map<std::pair<std::int32_t, std::uint32_t>, std::int32_t> clipIndex_;
};

}  // namespace svgf::vk
