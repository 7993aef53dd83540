#include "convert/text_layout.h"
#include "convert/effect_groups.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <numbers>
#include <optional>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "base/numeric.h"
#include "base/owned_drawing.h"
#include "convert/affine.h"
#include "convert/clip_path.h"
#include "convert/font_description.h"
#include "convert/full_text.h"
#include "convert/path_builder.h"
#include "convert/style_step.h"
#include "convert/text_chunk_anchor.h"
#include "convert/text_length_fit.h"
#include "convert/text_path_line.h"
#include "convert/transform_steps.h"
#include "convert/user_units.h"
#include "host/imaging_kernel.h"
#include "host/vector_full_text.h"
#include "host/vector_text_features.h"
#include "host/vector_text_store.h"
#include "svgdoc/element_language.h"
#include "svgdoc/text_bodies.h"

namespace svgf {
namespace {

constexpr std::int32_t kAlignStart = 4;
constexpr std::int32_t kAlignEnd = 5;
constexpr std::int32_t kAlignMiddle = 6;
constexpr std::int32_t kFillDiffersFromStroke = 0x20;

// One run of characters with the element that rules it. `lead` and `trail`
// count the spaces that begin and end `text`: objects are made without them
// (a saved text element could not keep them) and the pen steps over them.
struct TextChunk {
    std::string text;
    ElementKind kind = ElementKind::kText;
    std::int32_t element = -1;
    std::size_t lead = 0;
    std::size_t trail = 0;
    std::size_t run = 0;  // the run it comes from

    std::string_view inner() const {
        return lead >= text.size()
                   ? std::string_view()
                   : std::string_view(text).substr(lead, text.size() - lead - trail);
    }
};

struct PenPosition {
    double x = 0.0;
    double y = 0.0;
};

}  // namespace

// Widths of a space, measured as text objects in a scratch drawing of their
// own, once per face, weight, slant and size.
class SpaceWidths {
  public:
    SpaceWidths() = default;
    SpaceWidths(const SpaceWidths&) = delete;
    SpaceWidths& operator=(const SpaceWidths&) = delete;

    // The advance of one space in `record`'s font at `size`; 0 when it
    // cannot be measured.
    double Of(const TextObject& record, double size) {
        auto key = std::make_tuple(
            std::string(record.font.lfFaceName,
                        strnlen(record.font.lfFaceName, sizeof record.font.lfFaceName)),
            record.font.lfWeight, record.font.lfItalic, size);
        if (const auto it = widths_.find(key); it != widths_.end()) {
            return it->second;
        }
        double width = 0.0;
        if (handle_ == nullptr) {
            handle_ = NewDrawing();
        }
        if (handle_ != nullptr) {
            TextObject probe = record;
            probe.anchor = VkPoint{};
            probe.font.lfEscapement = 0;
            probe.textFlags = kAlignStart;
            probe.fontSize = size;
            char space[] = " ";
            probe.text = space;
            ObjectHeader reference{};
            VkPoint first{};
            VkPoint second{};
            if (vkAddObject(handle_.get(), 0, kObjText, &probe, &reference) == kOk &&
                vkExtentQuery(handle_.get(), &reference, &first, &second, 0) == kOk) {
                width = std::max(0.0, second.x - first.x);
            }
        }
        widths_.emplace(std::move(key), width);
        return width;
    }

  private:
    OwnedDrawing handle_;
    std::map<std::tuple<std::string, std::int32_t, std::uint8_t, double>, double> widths_;
};

namespace {

// What every object of one text element shares.
struct TextContext {
    ConversionState& state;
    // The text element's transform (with what encloses it), applied to the
    // anchors of all its chunks.
    Affine transform;
    bool transformed = false;
    // The characters being drawn are another element's (a tref's).
    bool borrowed = false;
    // The full profile's textLength of the one object about to be made (0:
    // none), in user units, and its lengthAdjust (1: spacingAndGlyphs).
    double textLength = 0.0;
    std::uint8_t lengthAdjust = 0;
    // The full profile: the text element's line runs top to bottom, and the
    // language of the element whose characters are being drawn.
    bool vertical = false;
    std::string_view language{};
    // Along a line: the baseline of the object about to be made moved down
    // by this (the dy of the characters before it).
    double pathShift = 0.0;
    // While an element's textLength is fitted over several objects: the
    // objects made, and the element's characters laid out so far (spaces the
    // pen steps over included).
    std::vector<FittedObject>* fitted = nullptr;
    std::size_t laidCharacters = 0;
    // The full profile's horizontal chunk being laid out (from the last
    // absolute position on): its objects, placed as one run about the
    // chunk's anchor when the next absolute position ends it.
    std::vector<ChunkObject>* chunk = nullptr;
    // The spaces stepped over at the ends of the object about to be made.
    double pieceLead = 0.0;
    double pieceTrail = 0.0;
    // The classic turn of vertical writing in the escapement given to
    // AddTextObject, which the full placement leaves out (it turns glyph by
    // glyph instead), in the kernel's tenths of a degree.
    std::int32_t classicTurn = 0;
};

// Whether the text's line runs top to bottom: in the full profile the text
// element's tb or tb-rl (vertical-rl and vertical-lr read as them), as
// browsers take the text's own writing mode for all its characters; the
// classic layout knows tb alone, chunk by chunk.
bool Vertical(const TextContext& text, const StyleRecord& style) {
    return text.state.context.full() ? text.vertical : style.writingMode == WritingMode::kTb;
}

// Spaces the pen steps over between objects, counted for a fit.
void SteppedOver(TextContext& text, std::size_t spaces) {
    if (text.fitted != nullptr) {
        text.laidCharacters += spaces;
    }
}

// Ends the chunk being laid out: its objects placed about its anchor.
Status EndChunk(TextContext& text) {
    if (text.chunk == nullptr || text.chunk->empty()) {
        return kOk;
    }
    const Status status = AnchorChunk(text.state, *text.chunk);
    text.chunk->clear();
    return status;
}

constexpr std::uint8_t kSpacingAndGlyphs = 1;

// Characters of UTF-8 text (continuation bytes not counted).
std::size_t CountCharacters(std::string_view s) {
    return static_cast<std::size_t>(std::count_if(
        s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The chunks of a text element, one per run, in document order. A tspan
// or tref run that names no record of its kind (a table built without it) is
// drawn as the text's own characters and as nothing, in turn.
std::vector<TextChunk> ChunksOf(const TextRuns& runs, std::int32_t text) {
    std::vector<TextChunk> chunks;
    chunks.reserve(runs.size());
    for (const TextRun& run : runs) {
        TextChunk chunk;
        chunk.text = run.characters;
        chunk.element = text;
        chunk.run = static_cast<std::size_t>(&run - runs.data());
        if (run.kind == TextRunKind::kTSpan && run.element >= 0) {
            chunk.kind = ElementKind::kTspan;
            chunk.element = run.element;
        } else if (run.kind == TextRunKind::kTRef) {
            if (run.element < 0) {
                continue;
            }
            chunk.kind = ElementKind::kTref;
            chunk.element = run.element;
        }
        chunks.push_back(std::move(chunk));
    }
    return chunks;
}

// Length of the character at s[i]: a whole UTF-8 sequence where one starts
// there, else one byte.
std::size_t CharacterLength(std::string_view s, std::size_t i) {
    const auto lead = static_cast<unsigned char>(s[i]);
    std::size_t n = 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        n = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        n = 3;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        n = 4;
    }
    if (i + n > s.size()) {
        return 1;
    }
    for (std::size_t k = 1; k < n; ++k) {
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
            return 1;
        }
    }
    return n;
}

// Escapement of a turn by `degrees` (clockwise on screen, as SVG turns) in
// the kernel's tenths of a degree counter-clockwise.
std::int32_t Escapement(double degrees) {
    return TruncateToInt32((360.0 - degrees) * 10.0);
}

void ToUser(const ConversionState& state, LengthValue& length, bool vertical) {
    ToUserUnits(length, vertical, true, state.fontSize, state.viewportWidth, state.viewportHeight);
}

void ToUser(const ConversionState& state, CoordinateList& list, bool vertical) {
    for (LengthValue& length : list) {
        ToUser(state, length, vertical);
    }
}

// The style's font size in user units (the record keeps it as written).
double FontSizeOf(const StyleRecord& style) {
    LengthValue size = style.fontSize;
    if (size.value > 0.0) {
        ToUserUnits(size, true, false, 0, 0, 0);
    }
    return size.value;
}

// One text object: `characters` at (x, y) in the text's user space.
struct Extent {
    VkPoint first{};
    VkPoint second{};
    // In the full profile: the object's advance along its baseline in the
    // text's user space and the share of it before the anchor; -1 when the
    // kernel's box tells where the text continues.
    double advance = -1.0;
    double share = 0.0;
    bool vertical = false;  // the advance runs down the text's y
};

// The share of an object's advance that lies before its anchor.
double AnchorShare(const StyleRecord& style) {
    return style.textAnchor == TextAnchor::kMiddle ? 0.5
           : style.textAnchor == TextAnchor::kEnd  ? 1.0
                                                   : 0.0;
}

// Sets a text object's advance to text.textLength: lengthAdjust spacing
// adds the same space between each two characters (the last one ends at
// the length, the anchor placing the whole length), spacingAndGlyphs
// stretches or squeezes the glyphs along the baseline about the anchor, as
// browsers do.
Status FitTextLength(TextContext& text, const StyleRecord& style, std::string_view characters,
                     FullTextPlacement placement, const ObjectHeader& reference) {
    ConversionState& state = text.state;
    const double advance = FullTextAdvance(state, reference);
    if (!(advance > 0.0)) {
        return kOk;
    }
    // Down a vertical line the length is fitted along y.
    const bool down = placement.vertical;
    if (text.lengthAdjust == kSpacingAndGlyphs) {
        const double s = text.textLength / advance;
        placement.transform = placement.transform * Affine::Translate(placement.x, placement.y) *
                              Affine::Scale(down ? 1.0 : s, down ? s : 1.0) *
                              Affine::Translate(-placement.x, -placement.y);
    } else {
        const std::size_t n = CountCharacters(characters);
        if (n < 2) {
            return kOk;
        }
        const double extra = (text.textLength - advance) / static_cast<double>(n - 1);
        placement.extraSpacing = extra;
        // The kernel adds the spacing after the last character too: the
        // anchor takes its share of that back.
        (down ? placement.y : placement.x) += AnchorShare(style) * extra;
    }
    return SetFullText(state, style, placement, reference);
}

Status AddTextObject(TextContext& text, const StyleRecord& style, std::string_view characters,
                     double x, double y, std::int32_t escapement, Extent& extent) {
    ConversionState& state = text.state;
    const double userX = x;
    const double userY = y;
    const std::int32_t turn = escapement;
    TextObject record{};
    if (Status s = InitRecord(record.header, sizeof(TextObject), kObjText); s != kOk) {
        return s;
    }
    if (state.hidden()) {
        record.header.flags |= kFlagHidden;
    }
    record.pen = state.pen;
    record.brush = state.brush;
    double size = FontSizeOf(style);
    if (text.transformed) {
        record.pen = ScaledPen(state.pen, style.strokeWidth.value, text.transform);
        const auto [tx, ty] = text.transform.Apply(x, y);
        x = tx;
        y = ty;
        // The angle of the transformed baseline, clockwise on screen.
        const auto [bx, by] = text.transform.ApplyLinear(1.0, 0.0);
        const double degrees = std::atan2(by, bx) * 180.0 / std::numbers::pi;
        // Rounded to the tenth of a degree: a composed turn carries noise.
        escapement = TruncateToInt32(escapement - std::round(degrees * 10.0));
        size *= text.transform.LineScale();
    }
    record.anchor = KernelPoint({x, y});
    record.fontSize = size;
    record.fontSize2 = static_cast<std::int32_t>(sizeof(LOGFONT));
    record.font = BuildFontDescription(style);
    record.font.lfEscapement = escapement;
    std::string copy(characters);
    record.text = copy.data();
    record.textFlags = style.textAnchor == TextAnchor::kMiddle ? kAlignMiddle
                       : style.textAnchor == TextAnchor::kEnd  ? kAlignEnd
                                                               : kAlignStart;
    LOGPEN pen{};
    LOGBRUSH brush{};
    vkPenAsLogPen(&record.pen, &pen);
    vkBrushAsLogBrush(&record.brush, &brush);
    if (brush.lbColor != pen.lopnColor) {
        record.textFlags |= kFillDiffersFromStroke;
    }
    // A text object counts one; characters drawn away from where they
    // stand (in an instance, or through a tref) count one each as well, as
    // the glyph objects they could be.
    const bool again = state.instanceLevel > 0 || text.borrowed;
    if (Status s =
            state.budget.Charge(1 + (again ? static_cast<std::int64_t>(characters.size()) : 0), 0);
        s != kOk) {
        return s;
    }
    ObjectHeader reference{};
    // The full profile places text drawn through an instance by the
    // instance's own group, as it places shapes; the classic records keep
    // theirs.
    const bool intoGroup =
        state.groups.active() || (state.context.full() && state.instanceGroupOpen);
    const Status status = intoGroup ? vkAddObjectToGroup(state.handle, &state.groupId, 0, kObjText,
                                                         &record, &reference)
                                    : vkAddObject(state.handle, 0, kObjText, &record, &reference);
    state.lastReference = reference;
    if (status != kOk) {
        return status;
    }
    // The face name holds 31 bytes of the list; the whole list as written
    // is kept beside the object for a writer, when it is not the face.
    if (const std::string_view family = DocumentFamilyList(style);
        !family.empty() && family != std::string_view(record.font.lfFaceName,
                                                      strnlen(record.font.lfFaceName,
                                                              sizeof record.font.lfFaceName))) {
        if (Status s = vkSetTextFamily(state.handle, &reference, family.data(),
                                       static_cast<std::int32_t>(family.size()));
            s != kOk) {
            return s;
        }
    }
    state.groupUsed = state.groupUsed || intoGroup;
    if (state.context.full()) {
        // Drawn under the text's whole matrix; the record keeps its classic
        // approximation.
        FullTextPlacement placement{text.transformed ? text.transform : Affine{}, userX, userY,
                                    -(turn - text.classicTurn) / 10.0, FontSizeOf(style)};
        placement.vertical = Vertical(text, style);
        placement.language = text.language;
        placement.extraShift = text.pathShift;
        if (Status full = SetFullText(state, style, placement, reference); full != kOk) {
            return full;
        }
        if (text.textLength > 0.0) {
            if (Status full = FitTextLength(text, style, characters, placement, reference);
                full != kOk) {
                return full;
            }
        }
        if (Status full = SetFullPaint(state, kObjText, record.header, reference, 0); full != kOk) {
            return full;
        }
        if (text.fitted != nullptr) {
            const std::size_t count = CountCharacters(characters);
            text.fitted->push_back({reference, text.laidCharacters, count});
            text.laidCharacters += count;
        }
        if (text.chunk != nullptr && !placement.vertical) {
            text.chunk->push_back({reference, text.pieceLead, text.pieceTrail});
        }
    }
    if (vkExtentQuery(state.handle, &reference, &extent.first, &extent.second, 0) != kOk) {
        extent = Extent{};
    }
    if (state.context.full()) {
        // A fitted text continues after the length it was given.
        // A text stretched to its length continues after the length; a
        // spaced one after the spacing that follows its last character too,
        // as browsers continue.
        extent.vertical = Vertical(text, style);
        extent.advance = text.textLength > 0.0 && text.lengthAdjust == kSpacingAndGlyphs
                             ? text.textLength
                             : FullTextAdvance(state, reference);
        extent.share = AnchorShare(style);
    }
    return status;
}

// Where the next text continues after an object anchored at (x, y): the
// right edge of its box on a horizontal line, its lower edge in vertical
// writing, both in the text's user space. Without a transform that is the
// kernel's box as it stands (y turned back down).
PenPosition ContinueAfter(const TextContext& text, const Extent& extent, double x, double y) {
    if (extent.advance >= 0.0) {
        if (extent.vertical) {
            return {x, y + (1.0 - extent.share) * extent.advance};
        }
        return {x + (1.0 - extent.share) * extent.advance, y};
    }
    if (!text.transformed) {
        return {extent.second.x, -extent.first.y};
    }
    // The box in the text's own frame: the kernel's box mapped back through
    // the inverse transform, measured along the baseline from the anchor.
    const Affine& m = text.transform;
    const double det = m.Determinant();
    if (det == 0.0 || !std::isfinite(det)) {
        return {x, y};
    }
    double right = x;
    double bottom = y;
    for (const double kx : {extent.first.x, extent.second.x}) {
        for (const double ky : {-extent.first.y, -extent.second.y}) {
            const double ux = kx - m.e;
            const double uy = ky - m.f;
            const double lx = (m.d * ux - m.c * uy) / det;
            const double ly = (-m.b * ux + m.a * uy) / det;
            right = std::max(right, lx);
            bottom = std::max(bottom, ly);
        }
    }
    return {right, bottom};
}

constexpr std::uint8_t kSideRight = 1;

// The line walked the other way: each figure from its end, the last first.
void ReverseLine(TextPathLine& line) {
    std::vector<VkTextPathPoint>& points = line.points;
    // A point that started a figure now ends one: the starts move one on.
    std::vector<std::int32_t> ends(points.size(), 0);
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        ends[i] = points[i + 1].move;
    }
    ends.back() = 1;
    for (std::size_t i = 0; i < points.size(); ++i) {
        points[i].move = ends[i];
    }
    std::reverse(points.begin(), points.end());
    points.front().move = 1;
}

// The point `distance` along the line (the gaps between figures not walked).
std::array<double, 2> PointAlong(const TextPathLine& line, double distance) {
    double walked = 0.0;
    for (std::size_t i = 1; i < line.points.size(); ++i) {
        const VkTextPathPoint& a = line.points[i - 1];
        const VkTextPathPoint& b = line.points[i];
        if (b.move != 0) {
            continue;
        }
        const double span = std::hypot(b.x - a.x, b.y - a.y);
        if (walked + span >= distance && span > 0.0) {
            const double t = (distance - walked) / span;
            return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
        }
        walked += span;
    }
    return {line.points.back().x, line.points.back().y};
}

// Fits a text object with a full placement that is set along a line:
// `extra` added to its letter spacing, its glyphs and advances stretched by
// `stretch` (kept with its font features).
Status FitAlongLine(ConversionState& state, const ObjectHeader& reference, double extra,
                    double stretch) {
    if (extra != 0.0) {
        VkFullText full{};
        if (vkGetFullText(state.handle, &reference, &full) != 1) {
            return kOk;
        }
        full.letterSpacing += extra;
        if (Status s = vkSetFullText(state.handle, &reference, &full); s != kOk) {
            return s;
        }
    }
    if (stretch == 1.0 || !std::isfinite(stretch) || !(stretch > 0.0)) {
        return kOk;
    }
    VkTextFeatures features{};
    if (vkGetTextFeatures(state.handle, &reference, &features) != 1) {
        features = VkTextFeatures{};
        features.size = static_cast<std::int32_t>(sizeof(VkTextFeatures));
    }
    features.stretch = static_cast<float>(stretch);
    return vkSetTextFeatures(state.handle, &reference, &features);
}

bool Preserves(const ParseContext& context, std::uint8_t xmlSpace) {
    return context.rootSpaceMode == 1 || xmlSpace == 1;
}

// The advance of a space in the style's font, in the text's user space.
double SpaceWidth(TextContext& text, const StyleRecord& style) {
    ConversionState& state = text.state;
    if (state.spaceWidths == nullptr) {
        state.spaceWidths = std::make_shared<SpaceWidths>();
    }
    TextObject record{};
    if (InitRecord(record.header, sizeof(TextObject), kObjText) != kOk) {
        return 0.0;
    }
    record.pen = state.pen;
    record.brush = state.brush;
    record.fontSize2 = static_cast<std::int32_t>(sizeof(LOGFONT));
    record.font = BuildFontDescription(style);
    return state.spaceWidths->Of(record, FontSizeOf(style));
}

// The turn of character k: its entry of the list; past the list's end 0,
// or in the full profile the last entry, which browsers keep turning by.
double RotateAt(const TextContext& text, const AngleList& rotate, std::size_t k) {
    if (k < rotate.size()) {
        return rotate[k];
    }
    return text.state.context.full() && !rotate.empty() ? rotate.back() : 0.0;
}

// One whole chunk as one object at (x, y): its spaces at either end are
// stepped over, the anchor placed as if they were drawn. Returns where the
// next text continues.
Status EmitWhole(TextContext& text, const StyleRecord& style, const TextChunk& chunk, double x,
                 double y, std::int32_t escapement, PenPosition& next) {
    const std::string_view inner = chunk.inner();
    const bool vertical = Vertical(text, style);
    // The full profile steps over the spaces down a vertical line too (they
    // stand turned, a space's width each).
    const bool full = text.state.context.full();
    const double w =
        chunk.lead + chunk.trail > 0 && (!vertical || full) ? SpaceWidth(text, style) : 0.0;
    const double lead = static_cast<double>(std::min(chunk.lead, chunk.text.size())) * w;
    const double trail = static_cast<double>(chunk.trail) * w;
    SteppedOver(text, std::min(chunk.lead, chunk.text.size()));
    if (vertical && full) {
        if (inner.empty()) {
            next = {x, y + lead};
            return kOk;
        }
        const double f = AnchorShare(style);
        const double anchorY = y + lead * (1.0 - f) - f * trail;
        Extent extent;
        const Status status = AddTextObject(text, style, inner, x, anchorY, escapement, extent);
        next = ContinueAfter(text, extent, x, anchorY);
        next.y += trail;
        return status;
    }
    if (inner.empty()) {
        next = {x + lead, y};
        return kOk;
    }
    const double f = AnchorShare(style);
    const double anchorX = x + lead * (1.0 - f) - f * trail;
    Extent extent;
    text.pieceLead = lead;
    text.pieceTrail = trail;
    const Status status = AddTextObject(text, style, inner, anchorX, y, escapement, extent);
    text.pieceLead = 0.0;
    text.pieceTrail = 0.0;
    SteppedOver(text, chunk.trail);
    next = ContinueAfter(text, extent, anchorX, y);
    next.x += trail;
    return status;
}

// Whether a single turn applies glyph by glyph: in the full profile, as
// browsers turn each glyph about its own origin; the classic record turns
// the whole object by its escapement.
bool TurnsEachGlyph(const TextContext& text, const TextPositions& lists) {
    return text.state.context.full() && lists.rotateCount() == 1 && lists.rotate[0] != 0.0;
}

// The characters of a text element's own chunk (kind 17).
Status EmitTextChunk(TextContext& text, const TextPositions& body, const StyleRecord& style,
                     const TextChunk& chunk, PenPosition& pen) {
    const bool vertical = Vertical(text, style);
    const bool full = text.state.context.full();
    // The text's own x and y lists (full profile) place its characters
    // after the first, which the pen stands at; one turn turns each glyph
    // there, as browsers turn them.
    const bool placed = body.xCount() > 1 || body.yCount() > 1 || TurnsEachGlyph(text, body);
    if (!placed && body.dxCount() <= 1 && body.dyCount() <= 1 && body.rotateCount() <= 1) {
        const double x = pen.x + (body.dxCount() > 0 ? body.dx[0].value : 0.0);
        const double y = pen.y + (body.dyCount() > 0 ? body.dy[0].value : 0.0);
        const std::int32_t escapement = body.rotateCount() == 0 ? 0 : Escapement(body.rotate[0]);
        PenPosition next;
        const Status status = EmitWhole(text, style, chunk, x, y, escapement, next);
        (vertical ? pen.y : pen.x) = vertical ? next.y : next.x;
        return status;
    }
    const std::string_view characters = chunk.text;
    Status status = kOk;
    double space = -1.0;
    std::size_t k = 0;
    for (std::size_t i = 0; i < characters.size(); ++k) {
        const std::size_t n = CharacterLength(characters, i);
        const bool absolute = k > 0 && (k < body.x.size() || k < body.y.size());
        if (absolute) {
            if (k < body.x.size()) {
                pen.x = body.x[k].value;
            }
            if (k < body.y.size()) {
                pen.y = body.y[k].value;
            }
            if (status = EndChunk(text); status != kOk) {
                return status;
            }
        }
        const double x = pen.x + (k < body.dx.size() ? body.dx[k].value : 0.0);
        const double y = pen.y + (k < body.dy.size() ? body.dy[k].value : 0.0);
        // In the full profile a shift across the line stays for the
        // characters after it, as browsers move the current position.
        if (full) {
            (vertical ? pen.x : pen.y) = vertical ? x : y;
        }
        if (characters[i] == ' ' && (!vertical || full)) {
            if (space < 0.0) {
                space = SpaceWidth(text, style);
            }
            (vertical ? pen.y : pen.x) = vertical ? y + space : x + space;
            SteppedOver(text, 1);
            i += n;
            continue;
        }
        const double angle = RotateAt(text, body.rotate, k);
        Extent extent;
        status =
            AddTextObject(text, style, characters.substr(i, n), x, y, Escapement(angle), extent);
        const PenPosition next = ContinueAfter(text, extent, x, y);
        (vertical ? pen.y : pen.x) = vertical ? next.y : next.x;
        i += n;
    }
    return status;
}

// The characters of a tspan or tref chunk, placed by the element's lists.
// A tref's whole-chunk turn is its rotate alone; a tspan keeps the
// escapement of vertical writing beside it.
Status EmitSpanChunk(TextContext& text, const TextPositions& lists, const StyleRecord& style,
                     const TextChunk& chunk, PenPosition& pen, bool isTRef) {
    const bool vertical = Vertical(text, style);
    const bool full = text.state.context.full();
    const std::int32_t base = style.writingMode == WritingMode::kTb ? 2700 : 0;
    if (lists.xCount() > 0 || lists.yCount() > 0) {
        if (const Status s = EndChunk(text); s != kOk) {
            return s;
        }
    }
    if (lists.xCount() <= 1 && lists.yCount() <= 1 && lists.dxCount() <= 1 &&
        lists.dyCount() <= 1 && lists.rotateCount() <= 1 && !TurnsEachGlyph(text, lists)) {
        double x = lists.xCount() == 0 ? pen.x : lists.x[0].value;
        double y = lists.yCount() == 0 ? pen.y : lists.y[0].value;
        x += lists.dxCount() > 0 ? lists.dx[0].value : 0.0;
        y += lists.dyCount() > 0 ? lists.dy[0].value : 0.0;
        std::int32_t escapement = base;
        if (lists.rotateCount() != 0) {
            const double turn = (360.0 - lists.rotate[0]) * 10.0;
            escapement = TruncateToInt32(isTRef ? turn : turn + base);
        } else if (isTRef) {
            escapement = 0;
        }
        PenPosition next;
        text.classicTurn = isTRef ? 0 : base;
        const Status status = EmitWhole(text, style, chunk, x, y, escapement, next);
        text.classicTurn = 0;
        (vertical && full ? pen.y : pen.x) = vertical && full ? next.y : next.x;
        // The full profile's pen keeps the shift across the line.
        if (full) {
            (vertical ? pen.x : pen.y) = vertical ? x : y;
        }
        return status;
    }
    const std::string_view characters = chunk.text;
    Status status = kOk;
    double space = -1.0;
    std::size_t k = 0;
    for (std::size_t i = 0; i < characters.size(); ++k) {
        const std::size_t n = CharacterLength(characters, i);
        // Characters past a list's end stay on the line (the column, down a
        // vertical line in the full profile) of its last value.
        const bool down = vertical && full;
        double x = k < lists.x.size()         ? lists.x[k].value
                   : !down || lists.x.empty() ? pen.x
                                              : lists.x.back().value;
        double y = k < lists.y.size()        ? lists.y[k].value
                   : down || lists.y.empty() ? pen.y
                                             : lists.y.back().value;
        x += k < lists.dx.size() ? lists.dx[k].value : 0.0;
        y += k < lists.dy.size() ? lists.dy[k].value : 0.0;
        // An absolute position starts a chunk (the first was started above).
        if (k > 0 && (k < lists.x.size() || k < lists.y.size())) {
            if (status = EndChunk(text); status != kOk) {
                return status;
            }
        }
        // The next character continues after this one on the line it was
        // placed on.
        if (characters[i] == ' ' && (!vertical || full)) {
            if (space < 0.0) {
                space = SpaceWidth(text, style);
            }
            pen = down ? PenPosition{x, y + space} : PenPosition{x + space, y};
            SteppedOver(text, 1);
            i += n;
            continue;
        }
        const double angle = RotateAt(text, lists.rotate, k);
        Extent extent;
        status =
            AddTextObject(text, style, characters.substr(i, n), x, y, Escapement(angle), extent);
        if (down) {
            pen.x = x;
            pen.y = ContinueAfter(text, extent, x, y).y;
        } else {
            pen.x = ContinueAfter(text, extent, x, y).x;
            pen.y = y;
        }
        i += n;
    }
    return status;
}

Status EmitTSpanChunk(TextContext& text, const TextPositions& lists, const StyleRecord& style,
                      const TextChunk& chunk, PenPosition& pen) {
    return EmitSpanChunk(text, lists, style, chunk, pen, false);
}

Status EmitTRefChunk(TextContext& text, const TextPositions& lists, const StyleRecord& style,
                     const TextChunk& chunk, PenPosition& pen) {
    return EmitSpanChunk(text, lists, style, chunk, pen, true);
}

// The pen after a tspan or tref chunk: the line of its last y and dy (the
// column of its last x and dx in vertical writing).
void SpanPenUpdate(const TextPositions& lists, bool vertical, PenPosition& pen) {
    if (vertical) {
        if (!lists.x.empty()) {
            pen.x = lists.x.back().value;
        }
        if (!lists.dx.empty()) {
            pen.x += lists.dx.back().value;
        }
        return;
    }
    if (!lists.y.empty()) {
        pen.y = lists.y.back().value;
    }
    if (!lists.dy.empty()) {
        pen.y += lists.dy.back().value;
    }
}

// The full profile indexes a text element's lists over all its characters,
// those of its tspans too: a character takes its own element's entry where
// that list reaches it, else the text's entry for its place in the text. A
// shift list holding only the initial 0 says nothing of its own.
CoordinateList InheritedList(const CoordinateList& mine, bool mineSays, const CoordinateList& text,
                             std::size_t from) {
    CoordinateList out = mineSays ? mine : CoordinateList{};
    for (std::size_t l = out.size(); from + l < text.size(); ++l) {
        out.push_back(text[from + l]);
    }
    return out;
}

bool SaysShift(const CoordinateList& list) {
    return !(list.empty() || (list.size() == 1 && list[0].value == 0.0));
}

// `mine` (a tspan's lists, or none for the text's own later characters)
// with what the text's lists `text` give its characters from `from` on.
TextPositions InheritedLists(const TextPositions* mine, const TextPositions& text,
                             std::size_t from) {
    TextPositions out;
    out.x =
        InheritedList(mine ? mine->x : CoordinateList{}, mine && !mine->x.empty(), text.x, from);
    out.y =
        InheritedList(mine ? mine->y : CoordinateList{}, mine && !mine->y.empty(), text.y, from);
    out.dx = InheritedList(mine ? mine->dx : CoordinateList{}, mine && SaysShift(mine->dx), text.dx,
                           from);
    out.dy = InheritedList(mine ? mine->dy : CoordinateList{}, mine && SaysShift(mine->dy), text.dy,
                           from);
    // Turns: the element's own where it gives any, else the text's from
    // `from` on, its last entry turning the characters past its end.
    const bool mineTurns =
        mine && !(mine->rotate.size() == 1 && mine->rotate[0] == 0.0) && !mine->rotate.empty();
    const bool textTurns =
        !text.rotate.empty() && !(text.rotate.size() == 1 && text.rotate[0] == 0.0);
    if (mineTurns) {
        out.rotate = mine->rotate;
    } else if (textTurns) {
        out.rotate.assign(text.rotate.begin() +
                              static_cast<std::ptrdiff_t>(std::min(from, text.rotate.size() - 1)),
                          text.rotate.end());
    } else {
        out.rotate = mine ? mine->rotate : AngleList{};
    }
    return out;
}

// Whether the text's lists reach characters from `from` on.
bool ReachesOn(const TextPositions& text, std::size_t from) {
    return text.x.size() > from || text.y.size() > from ||
           (!text.rotate.empty() && !(text.rotate.size() == 1 && text.rotate[0] == 0.0)) ||
           (SaysShift(text.dx) && text.dx.size() > from) ||
           (SaysShift(text.dy) && text.dy.size() > from);
}

// Counts the spaces at either end of the chunk's characters.
void CountEndSpaces(TextChunk& chunk) {
    const std::size_t first = chunk.text.find_first_not_of(' ');
    if (first == std::string::npos) {
        chunk.lead = chunk.text.size();
        chunk.trail = 0;
        return;
    }
    chunk.lead = first;
    chunk.trail = chunk.text.size() - 1 - chunk.text.find_last_not_of(' ');
}

// Walks the chunks of one text element.
class TextLayouter {
  public:
    TextLayouter(ConversionState& state, const ParseContext& context, std::int32_t index,
                 const TextBody& body, std::int32_t subtreeEnd)
        : text_{state, {}, false},
          context_(context),
          index_(index),
          body_(body),
          positions_(static_cast<std::size_t>(subtreeEnd - index)) {
        text_.transform = ShapeTransform(state.outerTransform, body.transform);
        text_.transformed = !text_.transform.IsIdentity();
        state.shapeTransform = text_.transform;
        const WritingMode mode = StyleOf(body.style).writingMode;
        text_.vertical =
            state.context.full() && (mode == WritingMode::kTb || mode == WritingMode::kTbRl);
    }

    // Outside xml:space="preserve" the characters of a text element start
    // and end without white space and two chunks meet with at most one
    // space between them, as each chunk was collapsed on its own.
    void TrimAcrossChunks(std::vector<TextChunk>& chunks) {
        bool afterSpace = true;
        TextChunk* last = nullptr;
        for (TextChunk& chunk : chunks) {
            if (chunk.kind == ElementKind::kTref) {
                afterSpace = false;
                last = nullptr;
                continue;
            }
            if (PreservesChunk(chunk)) {
                ControlsToSpaces(chunk.text);
                if (!chunk.text.empty()) {
                    afterSpace = chunk.text.back() == ' ';
                    last = nullptr;
                }
                continue;
            }
            if (afterSpace) {
                chunk.text.erase(0, chunk.text.find_first_not_of(' '));
            }
            if (!chunk.text.empty()) {
                afterSpace = chunk.text.back() == ' ';
                last = &chunk;
            }
        }
        while (last != nullptr && !last->text.empty() && last->text.back() == ' ') {
            last->text.pop_back();
        }
        for (TextChunk& chunk : chunks) {
            CountEndSpaces(chunk);
        }
    }

    bool PreservesChunk(const TextChunk& chunk) {
        if (chunk.kind == ElementKind::kTspan) {
            const TSpanBody* s = context_.FindBody<TSpanBody>(chunk.element);
            return s != nullptr && Preserves(context_, s->xmlSpace);
        }
        return Preserves(context_, body_.xmlSpace);
    }

    // Lays the text's chunks out and, in the full profile, its textPaths
    // where they stand among them: `paths` holds each textPath's record and
    // the number of the text's runs before it.
    Status Run(std::vector<TextChunk>& chunks,
               const std::vector<std::pair<std::int32_t, std::size_t>>& paths) {
        TrimAcrossChunks(chunks);
        // A textLength of the text itself is fitted where its characters
        // make one object.
        onlyChunk_ = chunks.size() == 1 && chunks[0].kind == ElementKind::kText && paths.empty();
        // The pen starts at the text element's own position, also when a
        // tspan or tref chunk comes first.
        Status status = ApplyStyle(text_.state, StyleOf(body_.style));
        if (status != kOk) {
            return status;
        }
        own_.x = body_.xList.empty() ? CoordinateList{body_.x} : body_.xList;
        own_.y = body_.yList.empty() ? CoordinateList{body_.y} : body_.yList;
        own_.dx = body_.dx;
        own_.dy = body_.dy;
        own_.rotate = body_.rotate;
        Convert(own_);
        x_ = own_.x[0].value;
        y_ = own_.y[0].value;
        pen_ = {x_, y_};
        bool first = true;
        std::size_t nextPath = 0;
        // The text's textLength over every object of its own (not its
        // textPaths') where one object cannot take it alone.
        std::vector<FittedObject> fitted;
        LengthValue length = body_.textLength;
        const bool fitsAlone =
            onlyChunk_ && own_.dxCount() <= 1 && own_.dyCount() <= 1 && own_.rotateCount() <= 1;
        if (text_.state.context.full() && length.value > 0.0 && !fitsAlone &&
            !Vertical(text_, StyleOf(body_.style))) {
            ToUser(text_.state, length, false);
            text_.fitted = &fitted;
            text_.laidCharacters = 0;
        }
        // The textPaths that stand before run `run`, laid out in turn; the
        // text after one continues at its line's end.
        // Chunks are anchored as one run in the full profile; a textPath
        // anchors its own text along its line.
        std::vector<ChunkObject> chunk;
        text_.chunk = text_.state.context.full() ? &chunk : nullptr;
        struct Forget {
            TextContext& text;
            ~Forget() { text.chunk = nullptr; }
        } forget{text_};
        auto pathsBefore = [&](std::size_t run) {
            for (; nextPath < paths.size() && paths[nextPath].second <= run; ++nextPath) {
                if (Status s = EndChunk(text_); s != kOk) {
                    return s;
                }
                std::vector<ChunkObject>* const outside = std::exchange(text_.chunk, nullptr);
                const Status s = OnPath(paths[nextPath].first);
                text_.chunk = outside;
                if (s != kOk) {
                    return s;
                }
                first = false;
            }
            return Status{kOk};
        };
        for (const TextChunk& chunk : chunks) {
            if (status = pathsBefore(chunk.run); status != kOk) {
                return status;
            }
            switch (chunk.kind) {
                case ElementKind::kTspan:
                    status = SpanChunk(chunk);
                    break;
                case ElementKind::kTref:
                    status = TRefChunk(chunk);
                    break;
                default:
                    status = OwnChunk(chunk, first);
                    break;
            }
            // The first chunk that fails ends the layout with its status: a
            // later chunk that succeeds must not hide content left out.
            if (status != kOk) {
                return status;
            }
            first = false;
        }
        if (Status s = pathsBefore(std::numeric_limits<std::size_t>::max()); s != kOk) {
            return s;
        }
        if (Status s = EndChunk(text_); s != kOk) {
            return s;
        }
        if (text_.fitted != nullptr) {
            text_.fitted = nullptr;
            if (Status s =
                    FitObjectsToLength(text_.state, fitted, text_.laidCharacters, length.value,
                                       body_.lengthAdjust == kSpacingAndGlyphs);
                s != kOk) {
                return s;
            }
        }
        return status;
    }

    // The characters of a textPath of the text, set along its line, placed by
    // the line's start offset and the text's anchor along it: one object a
    // run, or a character where a tspan's lists place its characters one by
    // one. Inside the line a tspan's x is a new distance along it, dx moves
    // along it, dy across it (and stays for the characters after it) and
    // rotate turns the glyphs, as browsers place them. The pen moves to the
    // line's end.
    Status OnPath(std::int32_t pathIndex) {
        const TextPathBody* body = context_.FindBody<TextPathBody>(pathIndex);
        if (body == nullptr || body->runs.empty()) {
            return kOk;
        }
        ConversionState& state = text_.state;
        Status status = ApplyStyle(state, StyleOf(body->style));
        if (status != kOk) {
            return status;
        }
        // Its own path data before the element it names; a name that finds
        // no shape draws nothing.
        TextPathLine line;
        if (!body->path.segments.empty()) {
            status = LineOfPathData(body->path, Affine{}, line);
        } else if (body->href.empty() ||
                   !LineOfElement(state, FindElementById(context_, body->href), line, status)) {
            return kOk;
        }
        if (status != kOk) {
            return status;
        }
        if (line.points.size() < 2 || !(line.length > 0.0)) {
            return kOk;
        }
        if (body->side == kSideRight) {
            ReverseLine(line);
        }
        // The text after the textPath continues at the line's end.
        pen_ = {line.points.back().x, line.points.back().y};
        // Lengths along a path with pathLength are in its own units.
        const double toLine = line.authorLength > 0.0 ? line.length / line.authorLength : 1.0;
        LengthValue offset = body->startOffset;
        double start = 0.0;
        if (offset.isPercent) {
            start = offset.value / 100.0 * line.length;
        } else {
            ToUser(state, offset, false);
            start = offset.value * toLine;
        }
        std::vector<TextChunk> chunks = ChunksOf(body->runs, pathIndex);
        TrimAcrossChunks(chunks);
        // Where the classic record stands: the line at the offset.
        // Plain names: lambdas below take them (structured bindings cannot
        // be captured by every compiler the fuzz build uses).
        const std::array<double, 2> origin = PointAlong(line, std::clamp(start, 0.0, line.length));
        const double x0 = origin[0];
        const double y0 = origin[1];
        // Each object's distance from the start of its chunk of the line:
        // the characters before the first x form the anchored chunk, those
        // after an x stand where it says.
        struct Placed {
            ObjectHeader reference;
            double at;
            bool anchored;
            std::size_t before;  // the textPath's characters before it
            std::size_t count;
        };
        std::vector<Placed> placed;
        double along = 0.0;
        bool anchored = true;
        double total = 0.0;
        std::size_t characters = 0;
        text_.pathShift = 0.0;
        // The text's own fit does not reach its textPaths.
        std::vector<FittedObject>* const textFit = std::exchange(text_.fitted, nullptr);
        auto place = [&](const StyleRecord& style, std::string_view run, double angle) {
            Extent extent;
            // Text on a line is set along it, upright on it, whatever the
            // writing mode.
            const bool vertical = std::exchange(text_.vertical, false);
            const Status s = AddTextObject(text_, style, run, x0, y0,
                                           angle == 0.0 ? 0 : Escapement(angle), extent);
            text_.vertical = vertical;
            if (s == kOk) {
                const std::size_t count = CountCharacters(run);
                placed.push_back({state.lastReference, along, anchored, characters, count});
                characters += count;
                along += std::max(0.0, extent.advance);
                if (anchored) {
                    total = along;
                }
            }
            return s;
        };
        for (const TextChunk& chunk : chunks) {
            if (chunk.text.empty()) {
                continue;
            }
            const bool span = chunk.kind == ElementKind::kTspan;
            const std::int32_t owner = span ? chunk.element : pathIndex;
            text_.language = LanguageOf(context_, owner);
            const TSpanBody* spanBody =
                span ? context_.FindBody<TSpanBody>(chunk.element) : nullptr;
            const StyleRecord* style =
                span ? (spanBody == nullptr ? nullptr : &StyleOf(spanBody->style))
                     : &StyleOf(body->style);
            if (style == nullptr) {
                continue;
            }
            if (status = ApplyStyle(state, *style); status != kOk) {
                return status;
            }
            if (status = ClipStep(state, owner, *style); status != kOk) {
                return status;
            }
            const TextPositions* lists =
                spanBody == nullptr ? nullptr : &Positions(chunk.element, *spanBody);
            const bool oneByOne =
                lists != nullptr && (lists->xCount() > 1 || lists->dxCount() > 1 ||
                                     lists->dyCount() > 1 || lists->rotateCount() > 1);
            // The lists' entry k: a new distance along the line, a move
            // along it and across it, a turn (the last one given stays).
            auto step = [&](std::size_t k) {
                if (lists == nullptr) {
                    return 0.0;
                }
                if (k < lists->x.size()) {
                    along = lists->x[k].value * toLine;
                    anchored = false;
                }
                if (k < lists->dx.size()) {
                    along += lists->dx[k].value;
                }
                if (k < lists->dy.size()) {
                    text_.pathShift += lists->dy[k].value;
                }
                return lists->rotate.empty() ? 0.0
                                             : lists->rotate[std::min(k, lists->rotate.size() - 1)];
            };
            if (!oneByOne) {
                const double angle = step(0);
                if (status = place(*style, chunk.text, angle); status != kOk) {
                    return status;
                }
                continue;
            }
            const std::string_view text = chunk.text;
            std::size_t k = 0;
            for (std::size_t i = 0; i < text.size(); ++k) {
                const std::size_t n = CharacterLength(text, i);
                const double angle = step(k);
                if (status = place(*style, text.substr(i, n), angle); status != kOk) {
                    return status;
                }
                i += n;
            }
        }
        text_.pathShift = 0.0;
        text_.fitted = textFit;
        // The textPath's textLength: lengthAdjust spacing spreads the
        // difference after each of its characters but the last;
        // spacingAndGlyphs stretches the glyphs and their advances along the
        // line (both over the characters before the first x).
        LengthValue length = body->textLength;
        double extra = 0.0;
        double stretch = 1.0;
        if (length.value > 0.0 && total > 0.0) {
            ToUser(state, length, false);
            if (body->lengthAdjust == kSpacingAndGlyphs) {
                stretch = length.value / total;
            } else {
                extra = SpacingToFit(length.value, total, characters);
            }
            total = length.value;
        }
        // The anchor of the textPath's text as one chunk along the line.
        const double base = start - AnchorShare(StyleOf(body->style)) * total;
        for (const Placed& p : placed) {
            if (p.anchored && (extra != 0.0 || stretch != 1.0)) {
                if (status = FitAlongLine(state, p.reference, extra, stretch); status != kOk) {
                    return status;
                }
            }
            const double at =
                p.anchored ? base + p.at * stretch + extra * static_cast<double>(p.before) : p.at;
            if (status = vkSetTextPath(state.handle, &p.reference, at, line.points.data(),
                                       static_cast<std::int32_t>(line.points.size()));
                status != kOk) {
                return status;
            }
        }
        return kOk;
    }

  private:
    // textLength for the next object, when given (and not negative).
    void SetTextLength(LengthValue length, std::uint8_t adjust) {
        text_.textLength = 0.0;
        if (length.value > 0.0) {
            ToUser(text_.state, length, false);
            text_.textLength = length.value;
            text_.lengthAdjust = adjust;
        }
    }

    // The element's lists in user units, converted from a copy the first
    // time the element is met (once per element, however many chunks it
    // has; the record stays as parsed, for another instance of the text).
    const TextPositions& Positions(std::int32_t index, const TextPositions& lists) {
        std::optional<TextPositions>& slot = positions_[static_cast<std::size_t>(index - index_)];
        if (!slot) {
            slot = lists;
            Convert(*slot);
        }
        return *slot;
    }

    Status OwnChunk(const TextChunk& chunk, bool first) {
        const TextBody& b = body_;
        const TextPositions& own = own_;
        Status status = ApplyStyle(text_.state, StyleOf(b.style));
        if (status != kOk) {
            return status;
        }
        // The first chunk starts at the element's position, and its dx and dy
        // entry 0 are added once, by the emitter; later chunks continue at
        // the pen, shifted by entry 0.
        if (!first) {
            x_ = pen_.x + (own.dx.empty() ? 0.0 : own.dx[0].value);
            y_ = pen_.y + (own.dy.empty() ? 0.0 : own.dy[0].value);
        } else {
            pen_ = {x_, y_};
        }
        if (chunk.text.empty()) {
            return status;
        }
        // Spaces alone make no object; the pen steps over them.
        if (!chunk.inner().empty()) {
            if (status = ClipStep(text_.state, index_, StyleOf(b.style)); status != kOk) {
                return status;
            }
        }
        if (text_.state.context.full() && own.dxCount() <= 1 && own.dyCount() <= 1 &&
            own.rotateCount() <= 1 && onlyChunk_) {
            SetTextLength(b.textLength, b.lengthAdjust);
        }
        text_.language = LanguageOf(context_, index_);
        const bool full = text_.state.context.full();
        if (full && !first) {
            // The text's later characters take its lists' entries for their
            // places in the text, an absolute one starting a chunk.
            TextPositions later = InheritedLists(nullptr, own, laid_);
            if (!later.x.empty() || !later.y.empty()) {
                pen_.x = later.x.empty() ? pen_.x : later.x[0].value;
                pen_.y = later.y.empty() ? pen_.y : later.y[0].value;
                if (status = EndChunk(text_); status != kOk) {
                    return status;
                }
            }
            status = EmitTextChunk(text_, later, StyleOf(b.style), chunk, pen_);
        } else {
            status = EmitTextChunk(text_, own, StyleOf(b.style), chunk, pen_);
        }
        if (full) {
            laid_ += CountCharacters(chunk.text);
        }
        text_.textLength = 0.0;
        // The full profile's pen carries the shifts across the line already.
        if (text_.state.context.full() &&
            (own.dxCount() > 1 || own.dyCount() > 1 || own.xCount() > 1 || own.yCount() > 1)) {
            return status;
        }
        if (Vertical(text_, StyleOf(b.style))) {
            pen_.x = x_ + (own.dx.empty() ? 0.0 : own.dx.back().value);
        } else {
            pen_.y = y_ + (own.dy.empty() ? 0.0 : own.dy.back().value);
        }
        return status;
    }

    // The body of a tspan or tref chunk, its style applied to the state;
    // null with `status` set when there is none or the style step fails.
    template <typename Body>
    const Body* StyledChunkBody(const TextChunk& chunk, Status& status) {
        const Body* body = context_.FindBody<Body>(chunk.element);
        if (body == nullptr) {
            status = kMissing;
            return nullptr;
        }
        status = ApplyStyle(text_.state, StyleOf(body->style));
        return status == kOk ? body : nullptr;
    }

    Status SpanChunk(const TextChunk& chunk) {
        Status status = kOk;
        const TSpanBody* s = StyledChunkBody<TSpanBody>(chunk, status);
        if (s == nullptr) {
            return status;
        }
        const StyleRecord& style = StyleOf(s->style);
        const TextPositions& given = Positions(chunk.element, *s);
        if (chunk.text.empty()) {
            return status;
        }
        // In the full profile the text's lists reach the tspan's characters
        // where its own do not.
        const bool full = text_.state.context.full();
        std::optional<TextPositions> inherited;
        if (full && ReachesOn(own_, laid_)) {
            inherited = InheritedLists(&given, own_, laid_);
        }
        const TextPositions& lists = inherited ? *inherited : given;
        if (full) {
            laid_ += CountCharacters(chunk.text);
        }
        if (status = ClipStep(text_.state, chunk.element, style); status != kOk) {
            return status;
        }
        if (text_.state.context.full() && lists.xCount() <= 1 && lists.yCount() <= 1 &&
            lists.dxCount() <= 1 && lists.dyCount() <= 1 && lists.rotateCount() <= 1) {
            SetTextLength(s->textLength, s->lengthAdjust);
        }
        text_.language = LanguageOf(context_, chunk.element);
        status = EmitTSpanChunk(text_, lists, style, chunk, pen_);
        text_.textLength = 0.0;
        if (!text_.state.context.full()) {
            SpanPenUpdate(lists, Vertical(text_, style), pen_);
        }
        return status;
    }

    Status TRefChunk(const TextChunk& chunk) {
        Status status = kOk;
        const TRefBody* r = StyledChunkBody<TRefBody>(chunk, status);
        if (r == nullptr) {
            return status;
        }
        const StyleRecord& style = StyleOf(r->style);
        const TextPositions& lists = Positions(chunk.element, *r);
        if (r->href.empty()) {
            return status;
        }
        const TextBody* target = context_.FindBody<TextBody>(FindElementById(context_, r->href));
        if (target == nullptr) {
            return status;
        }
        TextChunk characters = chunk;
        characters.text = JoinedCharacters(target->runs);
        if (characters.text.empty()) {
            return status;
        }
        if (status = ClipStep(text_.state, chunk.element, style); status != kOk) {
            return status;
        }
        ControlsToSpaces(characters.text);
        if (!Preserves(context_, r->xmlSpace)) {
            const std::size_t first = characters.text.find_first_not_of(' ');
            characters.text.erase(0, first);
            characters.text.erase(characters.text.find_last_not_of(' ') + 1);
        }
        CountEndSpaces(characters);
        text_.borrowed = true;
        text_.language = LanguageOf(context_, chunk.element);
        status = EmitTRefChunk(text_, lists, style, characters, pen_);
        text_.borrowed = false;
        if (!text_.state.context.full()) {
            SpanPenUpdate(lists, Vertical(text_, style), pen_);
        }
        return status;
    }

    void Convert(TextPositions& lists) {
        const ConversionState& state = text_.state;
        ToUser(state, lists.x, false);
        ToUser(state, lists.y, true);
        ToUser(state, lists.dx, false);
        ToUser(state, lists.dy, true);
    }

    TextContext text_;
    const ParseContext& context_;
    std::int32_t index_;
    const TextBody& body_;
    // The text's own position and lists in user units; x_ and y_ move to
    // the pen for each later chunk of its own.
    TextPositions own_;
    double x_ = 0.0;
    double y_ = 0.0;
    // By offset from the text: the lists of its tspans and trefs in user units.
    std::vector<std::optional<TextPositions>> positions_;
    PenPosition pen_;
    bool onlyChunk_ = false;
    // The full profile: the characters of the text's own and tspan chunks
    // laid out so far, the place in the text of the next one.
    std::size_t laid_ = 0;
};

}  // namespace

void ControlsToSpaces(std::string& characters) {
    std::replace_if(
        characters.begin(), characters.end(),
        [](char c) { return c == '\n' || c == '\t' || c == '\r'; }, ' ');
}

Status LayoutText(ConversionState& state, const ParseContext& context, std::int32_t index) {
    const TextBody* body = context.FindBody<TextBody>(index);
    if (body == nullptr) {
        return kMissing;
    }
    std::vector<TextChunk> chunks = ChunksOf(body->runs, index);
    std::int32_t subtreeEnd = index + 1;
    for (const TextChunk& chunk : chunks) {
        subtreeEnd = std::max(subtreeEnd, chunk.element + 1);
    }
    // The whole text shares its layer, made first: a mask's content has
    // styles of its own.
    const Affine own = Affine::FromList(body->transform);
    const std::uint32_t layer = EffectGroup(state, index, StyleOf(body->style),
                                            ShapeToDrawing(state, own), ShapeToGroup(state, own));
    // The textPaths of the text, in the full profile, with the number of
    // the text's runs before each; their records follow the text's own
    // subtree, which the lists of their tspans need room for.
    std::vector<std::pair<std::int32_t, std::size_t>> paths;
    if (state.context.full()) {
        std::size_t i = static_cast<std::size_t>(index) + 1;
        for (; i < context.elements.size(); ++i) {
            const ElementRecord& record = context.elements[i];
            if (record.parentIndex < index) {
                break;
            }
            if (record.parentIndex == index && record.kind == ElementKind::kTextPath) {
                const std::size_t n = paths.size();
                paths.emplace_back(static_cast<std::int32_t>(i), n < body->pathRuns.size()
                                                                     ? body->pathRuns[n]
                                                                     : body->runs.size());
            }
        }
        if (!paths.empty()) {
            subtreeEnd = std::max(subtreeEnd, static_cast<std::int32_t>(i));
        }
    }
    if (body->runs.empty() && paths.empty()) {
        return kOk;
    }
    TextLayouter layouter(state, context, index, *body, subtreeEnd);
    state.elementGroup = layer;
    Status s = layouter.Run(chunks, paths);
    state.elementGroup = 0;
    return s;
}

}  // namespace svgf
