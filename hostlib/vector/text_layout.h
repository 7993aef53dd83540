// Text objects: faces found through fontconfig, glyphs laid out on one line.
#pragma once

#include <cairo.h>
#include <hb.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "host/vector_records.h"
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
    // The shaping font of a face from Face(), in font units; null when the
    // face has no font file (then glyphs are looked up without shaping).
    hb_font_t* Shaper(cairo_font_face_t* face) const;

  private:
    struct Matched {
        cairo_font_face_t* face = nullptr;
        hb_font_t* shaper = nullptr;
    };
    std::map<std::tuple<std::string, int, bool>, Matched> faces_;
    std::map<cairo_font_face_t*, hb_font_t*> shapers_;
};

// One text object laid out. The local frame has its origin on the baseline at
// the start of the first glyph, x along the line and y down, in drawing units.
struct TextLayout {
    cairo_font_face_t* face = nullptr;  // owned by the FontCache
    double size = 0.0;                  // em size in drawing units; 0 draws nothing
    std::vector<cairo_glyph_t> glyphs;  // in the local frame
    double advance = 0.0;
    double ascent = 0.0;
    double descent = 0.0;
    bool underline = false;
    double underlineOffset = 0.0;  // below the baseline
    double underlineThickness = 0.0;
    Affine toDrawing;  // local frame to drawing units (no group placement)
    Box box;           // laid-out box in drawing units (no group placement)

    // The glyphs at the measuring size, and the factor from it to `size`.
    std::vector<cairo_glyph_t> refGlyphs;
    double refScale = 0.0;
    // Glyph outlines at the measuring size, made by GlyphOutline on demand.
    std::vector<cairo_path_data_t> refOutline;
    bool outlineMade = false;
};

// Makes layout.refOutline: the glyphs' outlines at the measuring size, for
// outlined text and for text too large for glyph masks.
void MakeGlyphOutline(TextLayout& layout);

// The text's bytes as UTF-8: valid UTF-8 sequences as they are, every other
// byte read as Latin-1.
std::string TextAsUtf8(const std::string& bytes);

// The face name fontconfig is asked for.
std::string FamilyFor(const char* faceName);

std::unique_ptr<TextLayout> LayOutText(FontCache& fonts, const TextObject& record,
                                       const std::string& text);

}  // namespace svgf::vk
