// Vertical text: characters set down a line, ideographs and kana upright
// and the rest turned a quarter clockwise (or all upright, or all turned),
// each glyph placed on its own in the layout's local frame.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "hostlib/vector/text_layout.h"

namespace svgf::vk {

// Whether `codepoint` stands upright in vertical text whose orientation is
// mixed: the characters of Unicode's vertical orientation U, Tu and Tr
// (ideographs, kana, Hangul, full-width forms, symbols); Tr ones take the
// face's vertical forms where it has them.
bool UprightInVerticalText(std::uint32_t codepoint);

// One stretch of the text drawn with one face: utf8[begin, end).
struct FaceSpan {
    cairo_font_face_t* face;
    std::size_t begin;
    std::size_t end;
};

// How a vertical line is set, in measuring units (the em is `em`).
struct VerticalSetting {
    double em = 0.0;
    double letterSpacing = 0.0;  // after each character
    double wordSpacing = 0.0;    // after each space
    // Of the first face: the middle between them lies on the line.
    double ascent = 0.0;
    double descent = 0.0;
    std::int32_t flags = 0;  // kVkTextUpright, kVkTextSideways
    const char* language = nullptr;
};

// Lays utf8 out down the line from the local frame's origin (x across, y
// down): upright glyphs shaped top to bottom with the face's vertical
// advances and origins, centred on x = 0; turned glyphs shaped along the
// line, their middle between ascent and descent on x = 0. Appends runs whose
// glyphs stand at their own origin, each placed by `placed` (the layout's
// size is `scale` times the measuring one). Returns the advance down the
// line in measuring units.
double LayOutVertical(FontCache& fonts, const std::string& utf8, const std::vector<FaceSpan>& spans,
                      const VerticalSetting& setting, double scale, std::vector<GlyphRun>& runs);

}  // namespace svgf::vk
