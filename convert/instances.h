// Drawing records again away from where they stand: the content that a
// `use` references and the content of markers.
//
// Placement. The instance's transform (the `use`'s transform and x/y, a
// symbol's, svg's or marker's viewBox fit, the groups inside the content)
// runs from the instance's user space to the drawing, through whatever
// encloses the walk's record. The kernel places a group with one
// translation, one rotation and one scale and does not nest groups, so:
// - shapes go into the group the walk has open (or the drawing), and the
//   part of the transform beyond that group's placement goes to their points
//   as the state's outerTransform, whatever it holds (any mix of steps,
//   skews included); a shape's own transform stays with its converter;
// - text and images, whose converters place their records themselves, get a
//   group of their own placed with the whole transform when it splits into
//   the kernel's three steps, and the whole transform as outerTransform when
//   it skews.
// Clipping. Instance content is clipped as where it stands: a shape or image
// whose style names a clip path (its own, or inherited from the `use` or a
// group of the content) opens a region for its objects and its markers and
// closes it after them. A clip path that a `use` or group of the instance
// sets is placed in that element's user space, not in the user spaces of
// the shapes that inherit it. A region open before the instance (the walk's
// `use` is clipped) serves the whole instance.
// Style. Content drawn through a `use` takes its style from the `use`: each
// record's style is the instance parent's with the properties the record
// set itself laid over it; the records themselves stay as parsed. Marker
// content keeps its own styles.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "convert/affine.h"
#include "convert/conversion_state.h"
#include "convert/effect_groups.h"

namespace svgf {

class InstanceDrawer {
  public:
    // `anchor` is the record that the conversion's walk is at (the `use` or
    // the marked shape); the instance's objects are listed under it.
    InstanceDrawer(ConversionState& state, std::int32_t anchor);
    ~InstanceDrawer();
    InstanceDrawer(const InstanceDrawer&) = delete;
    InstanceDrawer& operator=(const InstanceDrawer&) = delete;

    // The transform from the user space of the record being converted to
    // that of the group the walk has open (whose placement does the rest):
    // the outer transform.
    static Affine EnclosingTransform(const ConversionState& state);

    // Transforms named `at` run from a record's user space to that of the
    // walk's open group.
    // Draws what `use` references at `at` (the use's parent's user space),
    // its style seeded from `inherited` (null: the use's own style).
    // Nothing for a reference that names nothing or that would draw the use
    // inside itself.
    Status DrawUse(std::int32_t use, const StyleRecord* inherited, const Affine& at);

    // Draws record `index` with its subtree at `at`; styles as said above
    // (null `inherited`: every record's own style).
    Status DrawSubtree(std::int32_t index, const StyleRecord* inherited, const Affine& at);

    // Draws the children of `index` (a symbol, svg or marker) at `at`.
    Status DrawChildren(std::int32_t index, const StyleRecord* inherited, const Affine& at);

    // True when drawing `target` for record `from` would draw something
    // inside itself: `target` contains `from` or a record whose reference
    // is being drawn.
    bool WouldRecurse(std::int32_t target, std::int32_t from) const;

    // Marks `from` as a record whose reference is being drawn, until the
    // returned guard ends.
    class ChainEntry {
      public:
        ChainEntry(InstanceDrawer& drawer, std::int32_t from) : drawer_(drawer) {
            drawer_.chain_.push_back(from);
        }
        ~ChainEntry() { drawer_.chain_.pop_back(); }
        ChainEntry(const ChainEntry&) = delete;
        ChainEntry& operator=(const ChainEntry&) = delete;

      private:
        InstanceDrawer& drawer_;
    };

    ConversionState& state() { return state_; }

    // The style of record `index` (whose parsed style is `style`) drawn in
    // an instance: `inherited` with the properties the record set itself
    // over it, or the record's own when `inherited` is null.
    std::unique_ptr<StyleRecord> InstanceStyle(std::int32_t index, const StyleRecord* inherited,
                                               const StyleRecord& style) const;

  private:
    template <typename Body, typename Converter>
    Status DrawShape(std::int32_t index, const StyleRecord* inherited, const Affine& at,
                     Converter convert);
    // Makes what follows go to the points of shapes at `at`.
    void PlaceOnPoints(const Affine& at);
    // Opens (or keeps) a group of the instance's own placed at `at`.
    Status PlaceInGroup(const Affine& at);
    // Back to the group the walk has open.
    void UseOpenGroup();
    // The layer of the use or g `index` (parsed style `style`) whose
    // content is drawn at `at`.
    InstanceLayer Layer(std::int32_t index, const StyleRecord& style, const Affine& at);
    // Counts work against the instancing bound; -1 beyond it.
    Status Count(std::int64_t work);
    // The clip step of record `index` drawn with `style`, once it is placed
    // (`pointsPlaced`: on the points of its objects, else in a group of the
    // instance's own); sets `opened` when it opened a region that the caller
    // closes after the record.
    Status Clip(std::int32_t index, const StyleRecord& style, bool pointsPlaced, bool& opened);
    // Closes the region that Clip opened.
    Status EndClip(bool opened, Status status);

    // The clip path that a `use` or group of the instance set, with the
    // transform from that element's user space to the open group's.
    struct ClipFrame {
        std::string_view id;
        Affine frame;
    };
    // Enters `style`'s clip path as the frame of what follows, at `frame`,
    // when it names one other than the current frame's; the guard restores.
    class FrameEntry {
      public:
        FrameEntry(InstanceDrawer& drawer, const StyleRecord& style, const Affine& frame);
        ~FrameEntry();
        FrameEntry(const FrameEntry&) = delete;
        FrameEntry& operator=(const FrameEntry&) = delete;

      private:
        InstanceDrawer& drawer_;
        std::optional<ClipFrame> saved_;
    };
    std::optional<ClipFrame> clipFrame_;

    ConversionState& state_;
    std::int32_t anchor_;
    std::vector<std::int32_t> chain_;
    int depth_ = 0;
    // What the placement of the walk's open group holds.
    Affine openPlacement_;
    std::optional<Affine> ownGroupAt_;  // set while a group of the instance's own is open
    // What the instance changes in the state, restored at the end.
    KernelId savedGroupId_;
    bool openGroupUsed_ = false;
    bool savedInstanceGroup_;
    std::optional<Affine> savedGroupPlaced_;
    ConversionLevel savedLevel_;
    std::int32_t savedDrawFlag_;
};

}  // namespace svgf
