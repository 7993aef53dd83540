// Extensions of the vector kernel QVKRN14N beyond its tabled operations: the
// full placement of a text object. A text object's record holds an anchor,
// a size, an escapement and a face name; beside it a drawing may keep how a
// browser sets the text: the whole matrix it is drawn under, spacing,
// baseline shift and decorations, with faces chosen character by character
// from its family list (and the system's fallback faces for characters no
// listed face covers). A painter that knows the record lays the text out by
// it instead of the record's anchor, size and escapement. These operations
// have no ordinals.
#pragma once

// The table of fields below keeps its offset comments aligned by hand.
// clang-format off

#include "vector_kernel.h"

// C sees the record by its name.
typedef struct VkFullText VkFullText;

#pragma pack(push, 1)

// VkFullText::decoration: lines drawn with the text's paint.
enum SVGF_ENUM_TYPE(int32_t) {
    kVkTextUnderline = 1,
    kVkTextOverline = 2,
    kVkTextLineThrough = 4,
};

// VkFullText::flags.
enum SVGF_ENUM_TYPE(int32_t) {
    kVkTextDefaultFamily = 1,   // no family was given: the serif face browsers default to
    kVkTextSub = 2,             // the baseline also moves down by half the face's height
    kVkTextSuper = 4,           // the baseline also moves up by half the face's height
    kVkTextRightToLeft = 8,     // the line's direction: start is its right end
    kVkTextBidiOverride = 16,   // every character in the line's direction
    // Bits 8 to 11: the baseline of the face that stands on the anchor's y.
    kVkTextBaselineMask = 0xF00,
    kVkTextBaselineMiddle = 0x100,        // half the x-height above the alphabetic one
    kVkTextBaselineCentral = 0x200,       // midway between ascent and descent
    kVkTextBaselineHanging = 0x300,       // 0.8 of the ascent
    kVkTextBaselineMathematical = 0x400,  // half the ascent
    kVkTextBaselineTop = 0x500,           // the ascent
    kVkTextBaselineBottom = 0x600,        // the descent, below
    // Bits 12 to 15: the face's width, 0 normal, 1 ultra-condensed, 2
    // extra-condensed, 3 condensed, 4 semi-condensed, 5 normal, 6
    // semi-expanded, 7 expanded, 8 extra-expanded, 9 ultra-expanded.
    kVkTextWidthMask = 0xF000,
    // The line runs top to bottom from the anchor, the glyphs' middles on
    // its x; text-anchor places the advance along it.
    kVkTextVertical = 0x10000,
    // In vertical text: every glyph upright, or every glyph turned a quarter
    // clockwise; with neither, ideographs, kana and the like stand upright
    // and the rest is turned.
    kVkTextUpright = 0x20000,
    kVkTextSideways = 0x40000,
};

// The text space has y down; lengths in it are in its units.
struct VkFullText {
    int32_t size;               // 0: sizeof(VkFullText)
    int32_t decoration;         // 4: kVkText* bits
    double matrix[6];           // 8: text space to drawing units (xx yx xy yy tx ty)
    double x;                   // 56: the anchor in text space
    double y;                   // 64
    double rotate;              // 72: degrees clockwise about the anchor
    double fontSize;            // 80: the em in text space, above 0
    double letterSpacing;       // 88: added after each character
    double wordSpacing;         // 96: added after each space
    double baselineShift;       // 104: the baseline moved up by this
    int32_t anchor;             // 112: 0 start, 1 middle, 2 end of the advance
    int32_t flags;              // 116: kVkText* flags above
};

#pragma pack(pop)

SVGF_SIZE(VkFullText, 120);
SVGF_OFFSET(VkFullText, matrix, 8);
SVGF_OFFSET(VkFullText, anchor, 112);

// One point of the line a text is set along, in text space.
typedef struct VkTextPathPoint VkTextPathPoint;
struct VkTextPathPoint {
    double x;                   // 0
    double y;                   // 8
    int32_t move;               // 16: 1 starts a new piece (the gap to it is not walked)
    int32_t reserved;           // 20: 0
};

SVGF_SIZE(VkTextPathPoint, 24);

// Keeps a copy of `text` as the full placement of the text object `object`,
// replacing one set before. Fails for an object that is not a text, a record
// of another size, a size that is not above 0, an anchor beyond 2 or values
// that are not finite.
SVGF_EXPORT int32_t vkSetFullText(VectorHandle* handle, const ObjectHeader* object,
                                       const VkFullText* text);
// Copies the object's full placement into `out`. 1 when it has one, 0 when
// it has none, a failure for an unknown object.
SVGF_EXPORT int32_t vkGetFullText(VectorHandle* handle, const ObjectHeader* object,
                                       VkFullText* out);
// The advance of a text object with a full placement, in its text space
// (spacing included). 1; 0 when it has no full placement.
SVGF_EXPORT int32_t vkTextAdvance(VectorHandle* handle, const ObjectHeader* object,
                                       double* advance);
// Sets the text object `object`, which has a full placement, along the
// line through `points` (in its text space): the pen starts `offset` along
// the line from its first point, each character stands upright on the
// line where the middle of its advance falls and turns with it, and a
// character whose middle falls before the line's start or past its end is
// left out. The placement's anchor, position and rotate no longer apply
// (the caller places the text by `offset`); its baseline shift moves the
// glyphs off the line. Replaces a line set before; `count` 0 takes it away.
// Fails for an object without a full placement, a count beyond the kernel's
// bound or values that are not finite.
SVGF_EXPORT int32_t vkSetTextPath(VectorHandle* handle, const ObjectHeader* object,
                                       double offset, const VkTextPathPoint* points,
                                       int32_t count);
// Copies the line the text object is set along: its offset into `offset`,
// the number of its points into `count` and up to `capacity` of them into
// `points` (which may be null for a capacity of 0). 1; 0 when it is set
// along none; a failure for an unknown object or bad arguments.
SVGF_EXPORT int32_t vkGetTextPath(VectorHandle* handle, const ObjectHeader* object,
                                       double* offset, VkTextPathPoint* points,
                                       int32_t capacity, int32_t* count);
// Keeps `language` (`length` bytes, a language tag such as "ja" or
// "zh-Hans") as the language the text object `object` is shaped in, which
// chooses a face's forms for that language; an empty one takes it away.
// Fails for an object that is not a text, or a length below 0 or beyond 64.
SVGF_EXPORT int32_t vkSetTextLanguage(VectorHandle* handle, const ObjectHeader* object,
                                           const char* language, int32_t length);
// The language kept for `object`, zero-terminated and valid while the
// drawing lives; null when none is kept.
SVGF_EXPORT const char* vkTextLanguage(VectorHandle* handle, const ObjectHeader* object);
// clang-format on
