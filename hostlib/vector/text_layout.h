// Text objects: faces found through fontconfig, glyphs laid out on one line.
#pragma once

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <hb.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "host/vector_full_text.h"
#include "host/vector_records.h"
#include "host/vector_text_features.h"
#include "hostlib/vector/geometry.h"

namespace svgf::vk {

// The faces of one drawing, matched once per face name, weight and slant.
// Fontconfig is first asked when the first text needs a face.
class FontCache {
  public:
    FontCache() = default;
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;
    ~FontCache();

    // A face for the description; owned by the cache, never null.
    cairo_font_face_t* Face(const LOGFONT& font);
    // The face for a family list (as FamilyFor gives it), weight, slant and
    // width (fontconfig's, 100 normal). With `synthesize` a face that lacks
    // the slant asked for is slanted.
    cairo_font_face_t* Face(const std::string& family, int weight, bool italic, int width = 100,
                            bool synthesize = false,
                            const std::vector<hb_variation_t>* axes = nullptr);
    // The shaping font of a face from Face(), in font units; null when the
    // face has no font file (then glyphs are looked up without shaping).
    hb_font_t* Shaper(cairo_font_face_t* face) const;
    // The face that draws `codepoint` where the face of the family list has
    // no glyph for it: the first of fontconfig's fallback faces for the
    // list that covers it, null when none does. Asked once per list.
    cairo_font_face_t* Fallback(const std::string& family, int weight, bool italic,
                                std::uint32_t codepoint, int width = 100, bool synthesize = false);

  private:
    struct Matched {
        cairo_font_face_t* face = nullptr;
        hb_font_t* shaper = nullptr;
    };
    // The fallback faces of one family list, in fontconfig's order; each
    // face is opened when first needed.
    struct FallbackFace {
        FcPattern* pattern = nullptr;   // rendered for opening
        FcCharSet* coverage = nullptr;  // owned by the pattern
        Matched matched;
        bool opened = false;
    };
    using Key = std::tuple<std::string, int, bool, int, bool, std::string>;
    std::map<Key, Matched> faces_;
    std::map<cairo_font_face_t*, hb_font_t*> shapers_;
    std::map<Key, std::vector<FallbackFace>> fallbacks_;
};

// Glyphs of one face, in the layout's local frame.
struct GlyphRun {
    cairo_font_face_t* face = nullptr;     // owned by the FontCache
    double scale = 1.0;                    // of the layout's size (synthesised small capitals)
    std::vector<cairo_glyph_t> glyphs;     // at the layout's size
    std::vector<cairo_glyph_t> refGlyphs;  // at the measuring size
    // By glyph, at the measuring size: the middle of the advance of the
    // character it belongs to (a mark shares its base's), along the line.
    std::vector<double> refMiddles;
    // Text set along a line: by glyph, the map from the glyph's own frame
    // (its origin on the baseline, at the layout's size) into the local frame.
    std::vector<Affine> placed;
};

// The line a text is set along, in its text space (y down), with the
// distance walked to each point; the gaps between pieces are not walked.
class TextPath {
  public:
    // Fails (false) for values that are not finite.
    bool Set(double offset, const VkTextPathPoint* points, std::int32_t count);
    double offset() const { return offset_; }
    double length() const { return walked_.empty() ? 0.0 : walked_.back(); }
    std::size_t size() const { return points_.size(); }
    // Point i as it was set.
    VkTextPathPoint Point(std::size_t i) const {
        return {points_[i].x, points_[i].y, starts_[i] != 0 ? 1 : 0, 0};
    }
    // The point `distance` along the line and the direction of the line
    // there (radians, clockwise from x); false off the line.
    bool At(double distance, Pt& point, double& angle) const;

  private:
    double offset_ = 0.0;
    std::vector<Pt> points_;
    std::vector<double> walked_;
    std::vector<std::uint8_t> starts_;  // 1 where a piece starts
};

// One text object laid out. The local frame has its origin on the baseline at
// the start of the first glyph, x along the line and y down, in drawing units.
struct TextLayout {
    double size = 0.0;  // em size in local units; 0 draws nothing
    std::vector<GlyphRun> runs;
    double advance = 0.0;
    double ascent = 0.0;
    double descent = 0.0;
    bool underline = false;
    bool overline = false;
    bool lineThrough = false;
    double underlineOffset = 0.0;  // below the baseline
    double underlineThickness = 0.0;
    double strikeOffset = 0.0;  // above the baseline
    double strikeThickness = 0.0;
    double xHeight = 0.0;  // of the first face
    Affine toDrawing;      // local frame to drawing units (no group placement)
    bool exact = false;    // laid out by a full placement
    bool onPath = false;   // along a line or vertical: each glyph has its own placement
    Box box;               // laid-out box in drawing units (no group placement)
    // Text set along a line with decorations: by character, the map from
    // its piece's frame (origin on the baseline under the character's
    // middle, x along the line) into the local frame, and the piece's length.
    struct PathSpan {
        Affine at;
        double width = 0.0;
    };
    std::vector<PathSpan> pathSpans;

    // The factor from the measuring size to `size`.
    double refScale = 0.0;
    // Glyph outlines at the measuring size, made by GlyphOutline on demand.
    std::vector<cairo_path_data_t> refOutline;
    bool outlineMade = false;
    // Text along a line: where each glyph's outline lies in refOutline and
    // its box (measuring units), so that a band draws only the glyphs it meets.
    struct GlyphOutline {
        std::size_t begin = 0;
        std::size_t end = 0;
        Box box;
    };
    std::vector<GlyphOutline> glyphOutlines;
};

// Makes layout.refOutline: the glyphs' outlines at the measuring size, for
// outlined text and for text too large for glyph masks.
void MakeGlyphOutline(TextLayout& layout);

// The text's bytes as UTF-8: valid UTF-8 sequences as they are, every other
// byte read as Latin-1.
std::string TextAsUtf8(const std::string& bytes);

// The code point of the valid UTF-8 sequence at s[i], of length n.
std::uint32_t CodePoint(const std::string& s, std::size_t i, std::size_t n);

// Marks, joiners and variation selectors: characters that belong with the
// one before them.
bool IsMark(std::uint32_t cp);

// The face name fontconfig is asked for.
std::string FamilyFor(const char* faceName);

// Lays the text out from its record, or by `full` when given: then its
// faces are chosen character by character from `families` (the record's
// face name when null), falling back on the system's faces. With `path`
// (and `full`) the glyphs are set along it. With `language` (and `full`)
// the text is shaped in that language.
std::unique_ptr<TextLayout> LayOutText(FontCache& fonts, const TextObject& record,
                                       const std::string& text, const VkFullText* full = nullptr,
                                       const char* families = nullptr,
                                       const TextPath* path = nullptr,
                                       const char* language = nullptr,
                                       const VkTextFeatures* features = nullptr);

}  // namespace svgf::vk
