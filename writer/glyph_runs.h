// Text laid out glyph by glyph (x, y or rotate lists) reaches the writer as
// one text object per character. Written one element each, a character took
// some 170 bytes; consecutive glyphs of one style are written as one `text`
// with x, y (and rotate) lists instead, a few bytes a character.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "writer/style_attributes.h"
#include "writer/svg_writer.h"

namespace svgf {

// One glyph: a text object of a single character that no reader would take
// as white space.
struct Glyph {
    OutputPoint anchor;
    std::int32_t rotation = 0;  // degrees counter-clockwise
    std::string character;
};

// The style every glyph of a run shares.
struct GlyphStyle {
    FontStyle font;  // its rotation unused: each glyph has its own
    FillStyle fill;
    StrokeStyle stroke;
    std::int32_t flags = 0;
    std::uint64_t group = 0;  // the group whose elements are open

    bool operator==(const GlyphStyle& other) const;
};

// True when `text` is one character (one UTF-8 sequence, or one other byte)
// that is not white space or a control character.
bool IsSingleGlyph(const char* text);

class GlyphRun {
  public:
    bool empty() const { return glyphs_.empty(); }
    // Whether a glyph of `style` continues the run.
    bool Continues(const GlyphStyle& style) const { return !empty() && style == style_; }
    // Starts a run of `style` (the run must be empty) or adds to it.
    void Add(const GlyphStyle& style, Glyph glyph);
    // Writes the run and empties it: one glyph as a text element of its own
    // (as any text object), more as one element with position lists.
    void Flush(SVGWriter& writer);

  private:
    GlyphStyle style_;
    std::vector<Glyph> glyphs_;
};

}  // namespace svgf
