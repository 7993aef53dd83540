// What one conversion of an element table into a drawing keeps while it
// walks the table.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "convert/affine.h"
#include "convert/clip_outline_cache.h"
#include "convert/conversion_budget.h"
#include "convert/conversion_level.h"
#include "convert/full_paint.h"
#include "convert/gradient_paint.h"
#include "convert/group_stack.h"
#include "convert/instance_tables.h"
#include "convert/natural_size.h"
#include "convert/paint_server.h"
#include "convert/pattern_paint.h"
#include "convert/picture_cache.h"
#include "convert/svg_image.h"
#include "host/status.h"
#include "host/vector_kernel.h"
#include "host/vector_records.h"
#include "svgdoc/parse_context.h"

namespace svgf {

// The kernel list that maps element indices to object identifiers; freed
// with the state.
class ObjectList {
  public:
    ObjectList();
    ~ObjectList();
    ObjectList(const ObjectList&) = delete;
    ObjectList& operator=(const ObjectList&) = delete;

    // Appends {element, object}; the append's negative result on failure.
    Status Append(std::int32_t element, std::int32_t object);
    // The object made first for `element`, or -1.
    std::int32_t Find(std::int32_t element) const;
    const ListRecord& record() const { return list_; }

  private:
    ListRecord list_{};
    bool ordered_ = true;  // element indices appended in non-decreasing order
    std::int32_t lastElement_ = -1;
};

PenRecord DefaultPen();
BrushRecord DefaultBrush();

// Widths of a space by font, measured for the text layout (text_layout.cpp).
class SpaceWidths;

// The state of one conversion. What belongs to one nesting level (the
// composed transform, the viewport) is its ConversionLevel part, saved and restored by
// value as the walk enters and leaves a level; the rest belongs to the whole
// conversion (the drawing, the caches, the limits) or is carried from one
// element to the next as the style step sets it (pen, brush, clip, font
// size: an element that does not set one takes what the one before it left,
// and that is part of what the conversion makes).
struct ConversionState : ConversionLevel {
    // The conversion reads the document `c` and never changes it; the one
    // thing of the load it counts is the documents opened as images.
    ConversionState(VectorHandle* h, ParseContext& c)
        : handle(h), context(c), imageDocumentsOpened(&ImageDocumentsOpened(c)) {}
    // A conversion of the same document into another drawing.
    ConversionState(VectorHandle* h, const ConversionState& outer)
        : handle(h), context(outer.context), imageDocumentsOpened(outer.imageDocumentsOpened) {}

    VectorHandle* handle;
    const ParseContext& context;
    std::int32_t* imageDocumentsOpened;
    std::uint32_t strokeColour = 0;
    std::uint32_t fillColour = 0xFFFFFF;
    PenRecord pen = DefaultPen();
    BrushRecord brush = DefaultBrush();
    std::int32_t fillMode = 1;         // 1 even-odd, 2 non-zero
    double yBase = 0.0;                // the y flip subtracts from it
    std::vector<VkPoint> pointBuffer;  // scratch points of polylines and polygons
    bool visible = true;
    std::int32_t drawFlag = 1;
    ObjectList objectList;
    std::int32_t clipId = -1;  // written into every new object's header
    bool gradientCaptured = false;
    std::uint32_t gradientFirst = 0;
    std::uint32_t gradientLast = 0;
    GradientMeans gradientMeans;  // mean colours of the gradients met, by record
    // The gradients the full profile paints with, resolved once each, by
    // record, font size and viewport (what their lengths depend on); empty
    // stops for a record that resolves to no gradient.
    std::map<std::array<std::int32_t, 4>, GradientGeometry> gradients;
    PictureCache pictures;  // every picture decoded, shared by the objects showing it
    GroupStack groups;
    GroupRecord groupRecord{};
    KernelId groupId{};      // receives objects while a group is open
    bool groupUsed = false;  // groupId has received an object
    bool viewBoxSet = false;
    ObjectHeader lastReference{};
    std::int32_t svgX = 0;
    std::int32_t svgY = 0;
    std::int32_t svgWidth = 0;
    std::int32_t svgHeight = 0;
    bool imageWidthIsPercent = false;
    std::int32_t fontSize = -1;   // user units
    NaturalSize natural;          // the root's size in pixels, set by its viewport step
    bool clipPending = false;     // a clip region is open for the current element
    ClipOutlineCache clipBuffer;  // outlines of clip shapes, reused by later clipped elements
    ClipStateRecord clipState{};
    // The clipPaths whose regions are being made, outermost first (full
    // profile: a clip path clipped by another).
    std::vector<std::int32_t> clipsMaking;
    // Full profile: the region open for content drawn inside a clipped use
    // or a clipping viewport (0 none), within which the content's own clip
    // paths are made; and whether the active region is such a clip of an
    // element's own, which ClipEnd leaves for the enclosing one again.
    std::int32_t enclosingRegion = 0;
    bool nestedOpen = false;
    std::optional<bool> hasClipPaths;  // the document has a clipPath (found on first need)
    // The regions that ClipToRectangle left behind, to return to at
    // EndClipToRectangle: the enclosing region, and the active one when a
    // region was open (0 none).
    struct RectangleScope {
        std::int32_t enclosing = 0;
        std::int32_t active = 0;
        bool nested = false;
    };
    std::vector<RectangleScope> rectangleScopes;
    std::vector<bool> hasId;  // by record index: an id names the record
    // An image record whose encoded data nothing reads again (its picture is
    // decoded and no id names it), for the table's owner to release; -1 none.
    std::int32_t spentImageData = -1;
    // While content is drawn through a `use` or a marker, its objects go
    // into the instance's own group (groupId) even outside any `g`; what
    // that group's placement holds (the transform from its user space to
    // the drawing, or the identity when the points take it).
    bool instanceGroupOpen = false;
    std::optional<Affine> instanceGroupPlaced;
    // What the placement of the kernel group objects go into holds.
    Affine OpenPlacement() const {
        if (instanceGroupPlaced) {
            return *instanceGroupPlaced;
        }
        return groups.active() && !groups.empty() ? groups.top().placed : Affine{};
    }
    // Everything the conversion makes, against the bounds of convert_limits.h.
    ConversionBudget budget;
    InstanceTables instances;
    // By record, in the full profile: not drawn for its conditions or its
    // switch (RecordsSwitchedOff); empty otherwise.
    std::vector<bool> switchedOff;
    bool SwitchedOff(std::int32_t index) const {
        return !switchedOff.empty() && switchedOff[static_cast<std::size_t>(index)];
    }
    // Instance drawers at work: above 0 while content is drawn again.
    int instanceLevel = 0;
    // Made by the text layout on first need; kept for the whole conversion.
    std::shared_ptr<SpaceWidths> spaceWidths;

    // Full profile: the paint the style step resolved, the transform of the
    // shape being converted (its user space into the drawing's, before the
    // y flip), the opacity layer of the element (0 none) and that of the
    // content drawn through the innermost instance with one.
    FullStyle fullStyle;
    // The paint record that tells the kernel a shape is painted as its pen
    // and brush say (kVkPaintOfRecord): made once, its fill rule set for
    // each shape (SetFullPaint).
    VkObjectPaint ofRecordPaint = [] {
        VkObjectPaint p{};
        p.size = sizeof(VkObjectPaint);
        p.flags = kVkPaintOfRecord;
        return p;
    }();
    Affine shapeTransform;
    // The parts of the shape being converted that its objects paint (bit 1
    // the fill, bit 2 the stroke): both, unless paint-order puts the
    // markers between them and the shape is converted once for each part.
    std::uint8_t paintParts = 3;
    // The record whose markers its shape's conversion drew (paint-order put
    // them before its fill or stroke), which the walk's marker step then
    // leaves alone; -1 none.
    std::int32_t markersDrawnFor = -1;
    std::uint32_t elementGroup = 0;
    std::uint32_t instancePaintGroup = 0;
    // While a mask's or an feImage's content is converted: its group, which
    // every object of the content goes into; and how many are being
    // converted inside each other. The content is drawn as an instance with
    // no layer around it, so the layers of its own uses and groups are
    // inside the referenced group.
    std::uint32_t paintGroupOverride = 0;
    int maskNesting = 0;
    // The masks whose content is being converted, outermost first.
    std::vector<std::int32_t> maskChain;
    // The pictures that feImage elements embed as data URIs, decoded once
    // each, by element.
    std::unordered_map<std::int32_t, std::vector<std::uint8_t>> filterPictures;
    // The pattern tiles asked for, converted once the walk is over.
    PatternTiles patternTiles;
    // While a marker's content is drawn (full profile): the fill and stroke
    // of the element it is drawn for, which context-fill and context-stroke
    // paint; empty elsewhere (they then paint nothing).
    struct ContextPaint {
        ResolvedPaint fill{0, true};
        ResolvedPaint stroke{0, true};
        FullSource fullFill;
        FullSource fullStroke;
    };
    std::optional<ContextPaint> contextPaint;
    std::uint32_t CurrentPaintGroup() const {
        if (instancePaintGroup != 0) {
            return instancePaintGroup;
        }
        return paintGroupOverride != 0 ? paintGroupOverride : groups.PaintGroup();
    }

    // True when new objects are to be marked as not drawn.
    bool hidden() const { return !visible || drawFlag == 0; }
};

// Zero-fills `record` (of `size` bytes, starting with its header), runs the
// kernel's record initialisation and sets size and type.
Status InitRecord(ObjectHeader& record, std::int32_t size, std::int32_t type);

template <typename Record>
Status InitRecord(Record& record, std::int32_t type) {
    record = Record{};
    return InitRecord(record.header, static_cast<std::int32_t>(sizeof(Record)), type);
}

// The add-object step: the state's clip id into the header, the record into
// the open group or the drawing, the reference into lastReference, and
// {element, identifier} into the object list.
Status AddObject(ConversionState& state, std::int32_t type, ObjectHeader& record,
                 std::int32_t element);

}  // namespace svgf
