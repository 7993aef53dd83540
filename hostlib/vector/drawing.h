// The drawing behind a VectorHandle: the objects in add order with copies of
// everything they point to, groups and their placements, layers, clip
// regions, extents and the view.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/status.h"
#include "host/vector_records.h"
#include "hostlib/vector/arena.h"
#include "hostlib/vector/geometry.h"
#include "hostlib/vector/paint_store.h"
#include "hostlib/vector/records.h"
#include "hostlib/vector/text_families.h"
#include "hostlib/vector/text_layout.h"

namespace svgf::vk {

// One object as the drawing keeps it: its header, and the rest of its
// record packed in the drawing's arena. Point arrays, point kinds and text
// live in the arena too; the packed record's pointers point to them. A point
// array whose points all have zero z and tail is kept compact (x and y
// only, 16 bytes a point instead of 28).
struct StoredObject {
    ObjectHeader head;
    const std::uint8_t* packed = nullptr;
    std::int32_t clipRegion = -1;      // index into Drawing::regions, -1 unclipped
    PointForm form = PointForm::Host;  // how the point array is held

    const ObjectHeader& header() const { return head; }
    ObjectHeader& header() { return head; }
};

// An unpacked record, large enough for every type. Its point pointer (for
// a type with points) points to an array held in `form`: read the points
// through PointsOf.
struct RecordBuffer {
    alignas(8) std::uint8_t bytes[kMaxRecordBytes];
    PointForm form = PointForm::Host;

    const ObjectHeader& header() const { return *reinterpret_cast<const ObjectHeader*>(bytes); }
    template <class R>
    const R& as() const {
        return *reinterpret_cast<const R*>(bytes);
    }
};

// The outlines (object indices) whose union clips the objects that refer to
// it; intersected with region `within` (an older one) where it has one.
struct ClipRegion {
    std::vector<std::int32_t> outlines;
    std::int32_t within = -1;
};

class Drawing {
  public:
    Drawing();
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;
    ~Drawing();

    // Copies a checked record into the drawing; `group` is null outside any group.
    Status Add(const KernelId* group, std::int32_t type, const void* record,
               ObjectHeader* reference);
    Status AddGroup(KernelId* id);
    Status AddLayer(const LayerRecord& layer, KernelId* id);
    Status SelectLayer(const KernelId& id);

    // The clip state with the active region's number; the region read is
    // one that a caller may make active again, so it is never grown in place.
    ClipStateRecord ReadClipState();
    void SetClipState(const ClipStateRecord& clip);
    // The active region replaced by a copy that also lies within region
    // `region` (an index, older than the active one).
    Status IntersectActiveClip(std::int32_t region);
    // Clip outline `index` (an object index) takes part in regions only
    // within region `region` (an index, made before the outline).
    Status SetOutlineWithin(std::int32_t index, std::int32_t region);
    // The region outline `index` takes part within, -1 none.
    std::int32_t OutlineWithin(std::int32_t index) const {
        if (outlineWithin_.empty())
            return -1;
        const auto it = outlineWithin_.find(index);
        return it == outlineWithin_.end() ? -1 : it->second;
    }

    // Object by its identifier, null when there is none.
    const StoredObject* Find(std::int32_t id) const;
    // The object's whole record, its pointers to the drawing's copies (the
    // points in the form they are stored in).
    void Unpack(const StoredObject& object, RecordBuffer& out) const;
    // The record as a host sees it: its point pointer always points to
    // VkPoint; a compact array is widened on first request and kept until
    // the drawing changes or goes.
    void UnpackForHost(const StoredObject& object, RecordBuffer& out);
    const std::deque<StoredObject>& Objects() const { return objects_; }
    std::deque<StoredObject>& Objects() { return objects_; }
    const std::vector<ClipRegion>& Regions() const { return regions_; }

    // Whether an object is painted: neither hidden nor a clip outline, and
    // of a type that has something to paint.
    static bool IsDrawn(const StoredObject& object);
    // Whether the object is a text that still has to be laid out.
    bool NeedsLayout(const StoredObject& object) const;
    // The placement transform of the object's group (identity when none).
    Affine GroupTransform(const ObjectHeader& header) const;
    // The layout of a text object, made on first use (not thread-safe).
    const TextLayout& Layout(const StoredObject& object);
    // The layout made before, null when there is none yet (thread-safe).
    const TextLayout* LayoutIfMade(const StoredObject& object) const;
    // Extent of one object in drawing units with its group placement.
    Box ObjectBox(const StoredObject& object);
    Box ObjectBox(const StoredObject& object, const RecordBuffer& record);
    // Bounding box of every drawn object.
    Box DrawnBox();

    void SetExtents(const VkPoint& lower, const VkPoint& upper);
    void SetExtentsToDrawn();
    // The current extents: as set, or the drawn box when never set.
    void Extents(VkPoint& lower, VkPoint& upper);
    // True when the extents were given as corners of an area (a viewport):
    // painting then shows what lies inside them only, as a window on the
    // drawing.
    bool ClipsToExtents() const { return extentsClip_; }
    // Painting shows one drawing unit per pixel, the drawing's (0, 0) at
    // the paint area's top left corner, instead of fitting the extents into
    // the area: a document with no size of its own, as browsers show it.
    // Setting the extents turns it off.
    void SetUnitView(bool on) { unitView_ = on; }
    bool UnitView() const { return unitView_; }

    void SetOrigin(std::int32_t x, std::int32_t y) {
        originX_ = x;
        originY_ = y;
    }
    std::int32_t OriginX() const { return originX_; }
    std::int32_t OriginY() const { return originY_; }

    FontCache& Fonts() { return fonts_; }

    // What the drawing keeps beside its records for a writer: the family
    // lists of its texts, and the document's size in pixels.
    TextFamilies& Families() { return families_; }
    const std::optional<std::pair<double, double>>& DocumentSize() const { return documentSize_; }
    void SetDocumentSize(double width, double height) { documentSize_.emplace(width, height); }
    // The full paint of objects (by index) and the paint groups.
    PaintStore& Paint() { return paint_; }
    const PaintStore& Paint() const { return paint_; }
    // The full placement of text objects, by object id; setting one drops
    // a layout made before.
    void SetFullText(std::int32_t id, const VkFullText& text) {
        fullTexts_[id] = text;
        layouts_.erase(id);
    }
    const VkFullText* FullText(std::int32_t id) const {
        if (fullTexts_.empty())
            return nullptr;
        const auto it = fullTexts_.find(id);
        return it == fullTexts_.end() ? nullptr : &it->second;
    }
    // The font features of text objects with a full placement, by object
    // id; setting them drops a layout made before, none takes them away.
    void SetTextFeatures(std::int32_t id, const VkTextFeatures& features, bool keep) {
        if (keep)
            textFeatures_[id] = features;
        else
            textFeatures_.erase(id);
        layouts_.erase(id);
    }
    const VkTextFeatures* TextFeatures(std::int32_t id) const {
        if (textFeatures_.empty())
            return nullptr;
        const auto it = textFeatures_.find(id);
        return it == textFeatures_.end() ? nullptr : &it->second;
    }
    // The language text objects are shaped in, by object id (a list store
    // like the families'); setting one drops a layout made before.
    void SetTextLanguage(std::int32_t id, std::string_view language) {
        languages_.Set(id, language);
        layouts_.erase(id);
    }
    // Null when the object has none.
    const char* TextLanguage(std::int32_t id) const {
        const char* language = languages_.Find(id);
        return language && *language ? language : nullptr;
    }
    // The line a text object with a full placement is set along, by object
    // id; setting one drops a layout made before, an empty one takes it away.
    void SetTextPath(std::int32_t id, TextPath path, bool keep) {
        if (keep)
            textPaths_[id] = std::move(path);
        else
            textPaths_.erase(id);
        layouts_.erase(id);
    }
    const TextPath* TextPathOf(std::int32_t id) const {
        if (textPaths_.empty())
            return nullptr;
        const auto it = textPaths_.find(id);
        return it == textPaths_.end() ? nullptr : &it->second;
    }

  private:
    void TrackClip(std::int32_t index, StoredObject& object, const void* record);
    // A copy of `bytes` in the arena.
    void* Keep(const void* bytes, std::size_t size);

    Arena arena_;
    // Where Add packs a record before the arena takes it at its size.
    std::vector<std::uint8_t> packScratch_;
    // A deque: no doubling copies or slack as a large drawing grows, and
    // references stay valid when objects are added.
    std::deque<StoredObject> objects_;
    // The raster objects whose bitmap storage is ours, one for each storage:
    // raster objects may share one picture's storage (a picture shown many
    // times), which is released once.
    std::vector<std::int32_t> ownedRasters_;
    // Each storage held, with the geometry of the bitmap it was first given
    // with: a raster object that shares it must describe it alike.
    struct HeldStorage {
        std::int32_t width, height, stride, format;
    };
    std::unordered_map<const unsigned char*, HeldStorage> heldStorage_;
    std::unordered_map<std::int32_t, std::unique_ptr<TextLayout>> layouts_;  // by object id
    // Widened copies of compact point arrays handed to hosts, by object id.
    std::unordered_map<std::int32_t, std::unique_ptr<VkPoint[]>> hostPoints_;
    std::vector<std::optional<Affine>> groupTransforms_;  // by group identifier - 1
    std::uint32_t groupCount_ = 0;
    std::vector<std::string> layers_;
    std::uint32_t currentLayer_ = 0;
    ClipStateRecord clipState_{};
    std::vector<ClipRegion> regions_;
    std::unordered_map<std::int32_t, std::int32_t> outlineWithin_;  // by outline index
    std::vector<std::int32_t> pendingOutlines_;
    std::int32_t activeRegion_ = -1;
    // The active region is known beyond its own outlines (an object refers
    // to it, or its number was read): a later mode-2 write copies it instead
    // of growing it.
    bool activeShared_ = false;
    bool regionStarted_ = false;  // mode 5 written, no end marker since
    std::optional<std::pair<VkPoint, VkPoint>> extents_;
    bool extentsClip_ = false;
    bool unitView_ = false;
    std::int32_t originX_ = 0;
    std::int32_t originY_ = 0;
    FontCache fonts_;
    TextFamilies families_;
    TextFamilies languages_;
    std::optional<std::pair<double, double>> documentSize_;
    PaintStore paint_;
    std::unordered_map<std::int32_t, VkFullText> fullTexts_;
    std::unordered_map<std::int32_t, TextPath> textPaths_;
    std::unordered_map<std::int32_t, VkTextFeatures> textFeatures_;
};

}  // namespace svgf::vk
