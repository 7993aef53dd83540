// Extensions of the vector kernel QVKRN14N beyond its tabled operations: the
// font features of a text object with a full placement (host/vector_full_text.h):
// kerning turned off, small capitals, the axes of a variable face, and a
// stretch of text set along a line. Kept
// beside the placement only for the texts that ask for one of them. These
// operations have no ordinals.
#pragma once

// The table of fields below keeps its offset comments aligned by hand.
// clang-format off

#include "vector_kernel.h"

typedef struct VkTextFeatures VkTextFeatures;
typedef struct VkTextAxis VkTextAxis;

#pragma pack(push, 1)

// VkTextFeatures::flags.
enum SVGF_ENUM_TYPE(int32_t) {
    kVkTextNoKerning = 1,  // the face's kerning is not applied
    kVkTextSmallCaps = 2,  // lower-case letters as small capitals: the face's own where it
                           // has them, else capitals at 0.7 of the size
};

// The most axes a text object sets.
enum SVGF_ENUM_TYPE(int32_t) { kVkMaxTextAxes = 8 };

// One axis of a variable face: its four-letter tag (first letter in the
// highest byte) and the position asked for.
struct VkTextAxis {
    uint32_t tag;               // 0
    float value;                // 4
};

struct VkTextFeatures {
    int32_t size;               // 0: sizeof(VkTextFeatures)
    int32_t flags;              // 4: kVkText* flags above
    int32_t axisCount;          // 8: axes used, 0 to kVkMaxTextAxes
    float stretch;              // 12: set along a line, the glyphs and their advances
                                //     stretched along it by this (0: not stretched)
    VkTextAxis axes[8];         // 16
};

#pragma pack(pop)

SVGF_SIZE(VkTextAxis, 8);
SVGF_SIZE(VkTextFeatures, 80);
SVGF_OFFSET(VkTextFeatures, axes, 16);

// Keeps a copy of `features` for the text object `object`, which has a full
// placement, replacing one set before; a record without flags, axes and
// stretch takes them away. Fails for an object without a full placement, a
// record of another size, an axis count beyond the bound, a stretch below 0
// or values that are not finite.
SVGF_EXPORT int32_t vkSetTextFeatures(VectorHandle* handle, const ObjectHeader* object,
                                           const VkTextFeatures* features);
// Copies the object's features into `out`. 1 when it has some, 0 when it
// has none, a failure for an unknown object.
SVGF_EXPORT int32_t vkGetTextFeatures(VectorHandle* handle, const ObjectHeader* object,
                                           VkTextFeatures* out);
// clang-format on
