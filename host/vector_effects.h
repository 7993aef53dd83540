// Extensions of the vector kernel QVKRN14N beyond its tabled operations:
// effects on paint groups (vector_paint.h). A paint group may be blended onto
// what lies below it with a blend mode, kept isolated, masked by the members
// of another group, and filtered by a chain of filter primitives. These
// operations have no ordinals.
#pragma once

// The tables of fields below keep their offset comments aligned by hand.
// clang-format off

#include "vector_paint.h"

// C sees the records by their names.
typedef struct VkFilterPrimitive VkFilterPrimitive;
typedef struct VkGroupEffects VkGroupEffects;

#pragma pack(push, 1)

// VkGroupEffects::role.
enum SVGF_ENUM_TYPE(int32_t) {
    kVkGroupDrawn = 0,        // painted where its members stand
    kVkGroupReferenced = 1,   // painted only as another group's mask
    kVkGroupImage = 2,        // painted only as a filter's image (feImage, modes[0])
    kVkGroupPattern = 3,      // painted only as a pattern's tile (VkPaintSource)
};

// VkGroupEffects::maskMode.
enum SVGF_ENUM_TYPE(int32_t) { kVkMaskLuminance = 0, kVkMaskAlpha = 1 };

// VkFilterPrimitive::type.
enum SVGF_ENUM_TYPE(int32_t) {
    kVkFxBlend = 0, kVkFxColorMatrix = 1, kVkFxComponentTransfer = 2, kVkFxComposite = 3,
    kVkFxConvolveMatrix = 4, kVkFxDiffuseLighting = 5, kVkFxDisplacementMap = 6,
    kVkFxDropShadow = 7, kVkFxFlood = 8, kVkFxGaussianBlur = 9, kVkFxImage = 10,
    kVkFxMerge = 11, kVkFxMorphology = 12, kVkFxOffset = 13, kVkFxSpecularLighting = 14,
    kVkFxTile = 15, kVkFxTurbulence = 16,
};

// VkFilterPrimitive::in1 and ::in2: an earlier primitive's index, or one of these.
enum SVGF_ENUM_TYPE(int32_t) {
    kVkFxInPrevious = -1,       // the result before (the source graphic for the first)
    kVkFxInSourceGraphic = -2,
    kVkFxInSourceAlpha = -3,
    kVkFxInNothing = -4,        // transparent black
};

// One primitive. Lengths and positions are in the filter's user space, or
// fractions of the group's box where VkGroupEffects::primitiveBoxUnits says
// so; a subregion of negative width is the filter region.
// `params` and `modes` by type (unlisted entries 0):
//   blend: modes[0] blend mode (0 normal ... 15 luminosity)
//   colorMatrix: modes[0] 0 matrix 1 saturate 2 hueRotate 3 luminanceToAlpha; values
//   componentTransfer: values hold four functions, red green blue alpha, each
//     [type (0 identity 1 table 2 discrete 3 linear 4 gamma), slope, intercept,
//      amplitude, exponent, offset, n, n table entries]
//   composite: modes[0] 0 over 1 in 2 out 3 atop 4 xor 5 arithmetic 6 lighter; params k1..k4
//   convolveMatrix: modes[0] orderX, modes[1] orderY, modes[2] targetX, modes[3] targetY
//     (-1 the middle), modes[4] edge mode (0 none 1 duplicate 2 wrap), modes[5]
//     preserveAlpha; params[0] divisor (0: the kernel's sum), params[1] bias; values kernel
//   diffuse and specular lighting: params[0] surfaceScale, [1] diffuse or specular
//     constant, [2] specularExponent, [3..5] light colour r g b (sRGB, 0 to 1);
//     modes[0] light 0 distant 1 point 2 spot; params[6]
//     azimuth or x, [7] elevation or y, [8] z, [9..11] pointsAt x y z, values[0]
//     spot exponent and values[1] the cone angle when valueCount is 2
//   displacementMap: params[0] scale; modes[0] x channel, modes[1] y channel (0 r ... 3 a)
//   dropShadow: params[0] dx, [1] dy, [2] stdDeviation x, [3] y, [4..7] colour r g b a
//     (sRGB, unpremultiplied)
//   flood: params[0..3] colour r g b a (sRGB, unpremultiplied)
//   gaussianBlur: params[0] stdDeviation x, [1] y; modes[0] edge mode
//   image: modes[0] the kVkGroupImage group whose members it draws, placed at
//     the top left of its subregion; 0 draws nothing. modes[1] 1: the members
//     are a picture, their box fitted into the subregion by modes[2] (0 none,
//     1 xMinYMin ... 9 xMaxYMax) and modes[3] (0 meet, 1 slice)
//   merge: values the indices of the layers (kVkFxIn* or earlier primitives)
//   morphology: modes[0] 0 erode 1 dilate; params[0] radius x, [1] y
//   offset: params[0] dx, [1] dy
//   tile: nothing beyond in1
//   turbulence: params[0] baseFrequency x, [1] y, [2] seed; modes[0] numOctaves,
//     modes[1] 1 fractalNoise, modes[2] 1 stitchTiles
struct VkFilterPrimitive {
    int32_t type;              // 0: kVkFx*
    int32_t in1;               // 4
    int32_t in2;               // 8
    int32_t linearRgb;         // 12: 1 works in linearRGB, 0 in sRGB
    double subregion[4];            // 16: x, y, width, height
    double params[12];              // 48
    int32_t modes[6];          // 144
    int32_t valueCount;        // 168
    const double* values;           // 172: the kernel copies them
};

// A group's effects. The filter region and the primitives' values are in
// the filter's user space, which `matrix` maps into the drawing's units.
struct VkGroupEffects {
    int32_t size;              // 0: sizeof(VkGroupEffects)
    int32_t role;              // 4: kVkGroup*
    int32_t blendMode;         // 8: 0 normal ... 15 luminosity
    int32_t isolate;           // 12: 1 isolates the group
    uint32_t maskGroup;        // 16: a kVkGroupReferenced group, 0 none
    int32_t maskMode;          // 20: kVkMask*
    int32_t maskLinearRgb;     // 24: luminance taken in linearRGB
    int32_t regionBoxUnits;    // 28: 1 when the regions are fractions of the members' box
    double maskRegion[4];           // 32: the region a referenced group is cut to; a pattern's tile
    double matrix[6];               // 64: user space to drawing units (xx yx xy yy tx ty)
    int32_t hasFilter;         // 112: 1 when the group is filtered
    int32_t primitiveBoxUnits; // 116: 1 when primitive values are fractions of the box;
                               //      in a kVkGroupReferenced group, 1 when its members
                               //      are (maskContentUnits="objectBoundingBox")
    double filterRegion[4];         // 120: x, y, width, height
    int32_t primitiveCount;    // 152: 0 with a filter draws nothing
    const VkFilterPrimitive* primitives; // 156: the kernel copies them
};

#pragma pack(pop)

SVGF_SIZE(VkFilterPrimitive, 176);
SVGF_OFFSET(VkFilterPrimitive, values, 172);
SVGF_OFFSET(VkGroupEffects, matrix, 64);
SVGF_OFFSET(VkGroupEffects, primitives, 156);
SVGF_SIZE(VkGroupEffects, 160);

// Sets the effects of paint group `id`, replacing those set before. Fails
// for an unknown group, a record of another size, a mask group that is not
// kVkGroupReferenced, too many primitives or values, an
// input that names no earlier primitive, or values that are not finite.
SVGF_EXPORT int32_t vkSetGroupEffects(VectorHandle* handle, uint32_t id,
                                           const VkGroupEffects* effects);
// Copies the group's effects into `out` (its pointers point to the kernel's
// copies). Returns 1 when the group has effects, 0 when it has none.
SVGF_EXPORT int32_t vkGetGroupEffects(VectorHandle* handle, uint32_t id,
                                           VkGroupEffects* out);
// clang-format on
