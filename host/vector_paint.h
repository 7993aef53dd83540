// Extensions of the vector kernel QVKRN14N beyond its tabled operations: the
// paint store. Beside any object a drawing may keep a record of its full
// paint (exact strokes, colours with alpha, gradients), and it keeps paint
// groups that composite their members as one layer at an opacity. The
// classic records of an object stay as they are; a painter that knows the
// store draws the object with the store's record instead of its pen and
// brush. These operations have no ordinals.
#pragma once

// The tables of fields below keep their offset comments aligned by hand.
// clang-format off

#include "vector_kernel.h"

// C sees the records by their names.
typedef struct VkGradientStop VkGradientStop;
typedef struct VkPaintSource VkPaintSource;
typedef struct VkObjectPaint VkObjectPaint;
typedef struct VkGroupPaint VkGroupPaint;

#pragma pack(push, 1)

// VkPaintSource::kind.
enum SVGF_ENUM_TYPE(int32_t) {
    kVkPaintNone = 0,
    kVkPaintColour = 1,
    kVkPaintLinear = 2,      // geometry: x1, y1, x2, y2
    kVkPaintRadial = 3,      // geometry: cx, cy, r, fx, fy, fr
    kVkPaintHatch = 4,       // fills: the hatch of the object's brush
    kVkPaintPattern = 5,     // geometry: the tile's x, y, width, height; colour: its group
};
// VkPaintSource::spread: how a gradient goes on beyond its ends.
enum SVGF_ENUM_TYPE(int32_t) { kVkSpreadPad = 0, kVkSpreadReflect = 1, kVkSpreadRepeat = 2 };
// VkObjectPaint::cap and ::join.
enum SVGF_ENUM_TYPE(int32_t) { kVkCapButt = 0, kVkCapRound = 1, kVkCapSquare = 2 };
enum SVGF_ENUM_TYPE(int32_t) { kVkJoinMiter = 0, kVkJoinRound = 1, kVkJoinBevel = 2 };
// VkObjectPaint::flags: the stroke painted before the fill; the stroke's
// width and dashes in drawing units, kept whatever the object's group
// placement (a stroke that keeps its width on the screen); the paint that
// the shape's own pen and brush say in full (below).
enum SVGF_ENUM_TYPE(int32_t) { kVkPaintStrokeFirst = 1, kVkPaintNonScalingStroke = 2, kVkPaintOfRecord = 4 };

struct VkGradientStop {
    double offset;                  // 0: 0 to 1, never decreasing along the list
    uint32_t colour;                // 8: Windows colour, red in the low byte
    float alpha;                    // 12: 0 to 1
};

// A fill or a stroke. A pattern repeats its tile, the rectangle `geometry`
// gives in pattern space, over the plane; `colour` holds the paint group
// (of role kVkGroupPattern, vector_effects.h) whose members are the tile's
// content, placed where the tile at that rectangle stands, in the units of
// the objects painted with it (before their group's placement).
struct VkPaintSource {
    int32_t kind;                   // 0: kVkPaint*
    uint32_t colour;                // 4: the colour of kVkPaintColour
    float alpha;                    // 8: 0 to 1; multiplies a gradient's stops too
    int32_t spread;                 // 12: kVkSpread*
    double geometry[6];             // 16: in gradient space
    double matrix[6];               // 64: gradient or pattern space to drawing units (xx yx xy yy tx ty)
    int32_t stopCount;              // 112
    const VkGradientStop* stops;    // 116: the kernel copies them
};

// The full paint of one object. Lengths are in drawing units.
struct VkObjectPaint {
    int32_t size;                   // 0: sizeof(VkObjectPaint)
    int32_t flags;                  // 4: kVkPaint* flags below, 0 none
    VkPaintSource fill;             // 8: text and closed shapes
    VkPaintSource stroke;           // 128
    double strokeWidth;             // 248: 0 draws no stroke
    double miterLimit;              // 256: at least 1
    double dashOffset;              // 264
    int32_t cap;                    // 272: kVkCap*
    int32_t join;                   // 276: kVkJoin*
    int32_t dashCount;              // 280: 0 solid; otherwise an even count of lengths
    const double* dashes;           // 284: the kernel copies them
    int32_t evenOdd;                // 288: 1 even-odd filling, 0 non-zero
    uint32_t group;                 // 292: the paint group the object is drawn in, 0 none
};

// A paint group: its members (and the groups inside it) are drawn into one
// layer, which is then painted at `opacity`.
struct VkGroupPaint {
    int32_t size;                   // 0: sizeof(VkGroupPaint)
    float opacity;                  // 4: 0 to 1
    uint32_t parent;                // 8: the enclosing paint group, 0 none
};

#pragma pack(pop)

SVGF_SIZE(VkGradientStop, 16);
SVGF_SIZE(VkPaintSource, 120);
SVGF_OFFSET(VkPaintSource, stops, 116);
SVGF_SIZE(VkObjectPaint, 296);
SVGF_OFFSET(VkObjectPaint, stroke, 128);
SVGF_OFFSET(VkObjectPaint, dashes, 284);
SVGF_OFFSET(VkObjectPaint, group, 292);
SVGF_SIZE(VkGroupPaint, 12);

// Keeps a copy of `paint` (and of the stops and dashes it points to) as the
// full paint of the object that `object` refers to, replacing one set
// before. Fails for an unknown object, a record of another size, a group
// that does not exist, an odd or negative dash count, or values that are
// not finite.
// With kVkPaintOfRecord in `flags`, only `size` and `evenOdd` are read
// beside it: the object's paint is then the one its pen and brush say, the
// solid colour of each at alpha 1, the pen's width, butt caps, miter joins
// at limit 4, no dashes, no group (a shape painted as most are, kept
// without a record of its own); it is read back so, without the flag. A
// shape whose pen has dashes or whose brush is hatched is then painted as
// its record says, and has no full paint to read back. Fails for an object
// that is no shape, or one whose paint was kept as a record before.
SVGF_EXPORT int32_t vkSetObjectPaint(VectorHandle* handle, const ObjectHeader* object,
                                     const VkObjectPaint* paint);
// Copies the object's full paint into `out` (its pointers point to the
// kernel's copies, valid until the drawing changes). Returns 1 when the
// object has one, 0 when it has none, a failure for an unknown object.
SVGF_EXPORT int32_t vkGetObjectPaint(VectorHandle* handle, const ObjectHeader* object,
                                     VkObjectPaint* out);
// Adds a paint group; `id` receives its identifier (1, 2, 3 ...). The parent
// must exist already, and groups nest at most 64 deep.
SVGF_EXPORT int32_t vkAddPaintGroup(VectorHandle* handle, const VkGroupPaint* group,
                                    uint32_t* id);
SVGF_EXPORT int32_t vkGetPaintGroup(VectorHandle* handle, uint32_t id, VkGroupPaint* out);

// With `on` non-zero, painting shows one drawing unit per pixel, with the
// drawing's point (0, 0) at the paint area's top left corner, instead of
// fitting the extents into the paint area (a document that gives itself no
// size, drawn as browsers draw it). The extents still answer size queries;
// setting them turns the unit view off. 1; -13 for a missing handle.
SVGF_EXPORT int32_t vkSetUnitView(VectorHandle* handle, int32_t on);
// clang-format on
