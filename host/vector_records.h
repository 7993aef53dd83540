// Records exchanged with the vector kernel QVKRN14N. Packed, little-endian;
// coordinates are doubles, y points up. Offsets are the host's 32-bit layout;
// on a 64-bit build pointer fields are 8 bytes and a record's size field is
// its sizeof there.
#pragma once

// The tables of fields below keep their offset comments aligned by hand.
// clang-format off

#include "bitmap_record.h"

// C sees the records by their names.
typedef struct KernelId KernelId;
typedef struct ObjectHeader ObjectHeader;
typedef struct VkPoint VkPoint;
typedef struct PenRecord PenRecord;
typedef struct BrushRecord BrushRecord;
typedef struct LOGPEN LOGPEN;
typedef struct LOGBRUSH LOGBRUSH;
typedef struct LOGFONT LOGFONT;
typedef struct PointObject PointObject;
typedef struct LineObject LineObject;
typedef struct RectangleObject RectangleObject;
typedef struct PolylineObject PolylineObject;
typedef struct PolygonObject PolygonObject;
typedef struct EllipseObject EllipseObject;
typedef struct CircleObject CircleObject;
typedef struct EllipticCurveObject EllipticCurveObject;
typedef struct PathObject PathObject;
typedef struct TextObject TextObject;
typedef struct RasterObject RasterObject;
typedef struct MarkerObject MarkerObject;
typedef struct GroupPlacementObject GroupPlacementObject;
typedef struct LayerRecord LayerRecord;
typedef struct GroupRecord GroupRecord;
typedef struct ClipStateRecord ClipStateRecord;
typedef struct ObjectListItem ObjectListItem;
typedef struct ListRecord ListRecord;
typedef struct VkPointSet VkPointSet;
typedef struct PaintRect PaintRect;

#pragma pack(push, 1)

// Object types.
enum SVGF_ENUM_TYPE(int32_t) {
    kObjPoint = 1,
    kObjLine = 2,
    kObjRectangle = 3,
    kObjPolyline = 4,
    kObjPolyBezier = 5,
    kObjPolygon = 6,
    kObjEllipse = 7,
    kObjCircle = 8,
    kObjArc = 9,             // open elliptic arc, counter-clockwise from start to end angle
    kObjArcClockwise = 10,   // open elliptic arc, clockwise
    kObjChord = 11,          // closed elliptic arc, its ends joined by a straight line
    kObjPie = 12,            // closed elliptic arc, its ends joined through the centre
    kObjPath = 13,
    kObjText = 14,
    kObjRaster = 15,
    kObjMarker = 16,         // no geometry; never painted, ignored by the writer
    kObjGroupPlacement = 17,
    kObjSpline = 18,         // open uniform cubic B-spline over its control points
    kObjClosedSpline = 19,   // closed uniform cubic B-spline
};

// Header flags.
enum SVGF_ENUM_TYPE(int32_t) {
    kFlagHidden = 0x02,      // not drawn
    kFlagPlacement = 0x08,   // group placement
    kFlagClip = 0x10,        // clip outline, clip end marker or viewport frame; never painted
    kFlagEvenOdd = 0x20,     // paths: even-odd filling; text: set by the layout
    kFlagNearest = 0x40,     // rasters: sampled nearest-neighbour, each picture pixel a sharp square
};

// Path point kinds (one byte per point); bit 0 closes the figure.
enum SVGF_ENUM_TYPE(uint8_t) {
    kKindMove = 6,
    kKindLine = 2,
    kKindBezier = 4,
    kKindClose = 1,
};

// Pen line styles, brush styles and hatches.
enum SVGF_ENUM_TYPE(int32_t) { kPenSolid = 0, kPenDash = 1, kPenDot = 2, kPenDashDot = 3, kPenDashDotDot = 4, kPenNone = 5 };
enum SVGF_ENUM_TYPE(int32_t) { kBrushSolid = 0, kBrushNone = 1, kBrushHatched = 2 };
enum SVGF_ENUM_TYPE(int32_t) {
    kHatchHorizontal = 0, kHatchVertical = 1, kHatchForwardDiagonal = 2,
    kHatchBackwardDiagonal = 3, kHatchCross = 4, kHatchDiagonalCross = 5,
};

// An 8-byte identifier of a layer or group, passed back unchanged.
struct KernelId {
    uint32_t value;
    uint32_t reserved;
};

// First 32 bytes of every object record; also the object reference that the
// add operations return.
struct ObjectHeader {
    int32_t size;                   // 0: whole record, header included
    int32_t type;                   // 4
    int32_t id;                     // 8: assigned by the kernel: 1, 2, 3 ...
    KernelId group;                 // 12: kernel: the group the object was added to, 0 outside any
    int32_t kernel20;               // 20: kernel
    int32_t flags;                  // 24
    int32_t clip;                   // 28: the object clipping this one, or -1
};

struct VkPoint {
    double x, y, z;                 // 0, 8, 16
    uint8_t tail[4];                // 24: kernel
};

struct PenRecord {
    int32_t size;                   // 0: 64
    int32_t style;                  // 4: kPen*
    int32_t width;                  // 8: user units
    int32_t zero12;                 // 12
    uint32_t colour;                // 16: Windows colour, red in the low byte
    uint8_t zero20[44];             // 20
};

struct BrushRecord {
    int32_t size;                   // 0: 172
    int32_t zero4;                  // 4
    int32_t style;                  // 8: kBrush*
    uint32_t colour;                // 12
    int32_t hatch;                  // 16: kHatch*
    uint8_t zero20[152];            // 20
};

// Windows pen, brush and font descriptions.
struct LOGPEN {
    uint32_t lopnStyle;             // low 4 bits line style; 0xF00 end cap; 0xF000 join
    int32_t widthX;
    int32_t widthY;
    uint32_t lopnColor;
};
struct LOGBRUSH {
    uint32_t lbStyle;
    uint32_t lbColor;
    int32_t lbHatch;
};
struct LOGFONT {
    int32_t lfHeight;
    int32_t lfWidth;
    int32_t lfEscapement;           // tenths of a degree, counter-clockwise
    int32_t lfOrientation;
    int32_t lfWeight;               // 700 bold
    uint8_t lfItalic;
    uint8_t lfUnderline;
    uint8_t lfStrikeOut;
    uint8_t lfCharSet;
    uint8_t lfOutPrecision;
    uint8_t lfClipPrecision;
    uint8_t lfQuality;
    uint8_t lfPitchAndFamily;
    char lfFaceName[32];
};

// Type 1.
struct PointObject {
    ObjectHeader header;
    VkPoint point;                  // 32
    PenRecord pen;                  // 60
};
// Type 2.
struct LineObject {
    ObjectHeader header;
    VkPoint from, to;               // 32, 60
    PenRecord pen;                  // 88
};
// Type 3.
struct RectangleObject {
    ObjectHeader header;
    VkPoint corner1, corner2;       // 32, 60
    PenRecord pen;                  // 88
    BrushRecord brush;              // 152
};
// Types 4, 5, 18 and 19.
struct PolylineObject {
    ObjectHeader header;
    VkPoint* points;                // 32: caller's array; the kernel copies it
    int32_t count;                  // 36
    PenRecord pen;                  // 40
};
// Type 6.
struct PolygonObject {
    ObjectHeader header;
    VkPoint* points;                // 32
    int32_t count;                  // 36
    PenRecord pen;                  // 40
    BrushRecord brush;              // 104
    int32_t fillMode;               // 276: 1 even-odd, 2 non-zero
};
// Type 7.
struct EllipseObject {
    ObjectHeader header;
    VkPoint centre;                 // 32
    PenRecord pen;                  // 60
    BrushRecord brush;              // 124
    double rx, ry;                  // 296, 304
};
// Type 8.
struct CircleObject {
    ObjectHeader header;
    VkPoint centre;                 // 32
    PenRecord pen;                  // 60
    BrushRecord brush;              // 124
    double radius;                  // 296
};
// Types 9 to 12: angles in degrees counter-clockwise from the positive x axis.
// Open arcs (9, 10) ignore the brush.
struct EllipticCurveObject {
    ObjectHeader header;
    VkPoint centre;                 // 32
    PenRecord pen;                  // 60
    BrushRecord brush;              // 124
    double rx, ry;                  // 296, 304
    double startAngle, endAngle;    // 312, 320
};
// Type 13.
struct PathObject {
    ObjectHeader header;
    VkPoint* points;                // 32
    int32_t count;                  // 36
    uint8_t* kinds;                 // 40: one kKind* byte per point
    PenRecord pen;                  // 44
    BrushRecord brush;              // 108
};
// Type 14. Text flags: alignment 4 start, 5 end, 6 middle; 0x20 also outlines
// the glyphs with the pen.
struct TextObject {
    ObjectHeader header;
    VkPoint anchor;                 // 32
    char* text;                     // 60: zero-terminated bytes; the kernel copies them
    int32_t textFlags;              // 64
    double fontSize;                // 68: user units
    uint8_t reserved76[8];          // 76
    PenRecord pen;                  // 84
    BrushRecord brush;              // 148
    int32_t fontSize2;              // 320: 60, the size of the font description
    LOGFONT font;                   // 324
};
// Type 15. The kernel takes over the bitmap's storage.
struct RasterObject {
    ObjectHeader header;
    VkPoint corner1, corner2;       // 32, 60
    int32_t value168;               // 88: 168
    BitmapRecord bitmap;            // 92
};
// Type 16.
struct MarkerObject {
    ObjectHeader header;
};
// Type 17: transform of a group's members: scale, then rotation, then
// translation. The three doubles of the scale point hold 1.0 until set.
struct GroupPlacementObject {
    ObjectHeader header;
    VkPoint translation;            // 32: (tx, -ty, 0)
    KernelId group;                 // 60
    int32_t field68;                // 68: 8 is added to it
    uint8_t reserved72[236];        // 72
    VkPoint scale;                  // 308: (sx, sy, 1)
    VkPoint rotation;               // 336: (0, 0, -angle in degrees)
};

struct LayerRecord {
    int32_t size;                   // 0: 57
    char name[41];                  // 4
    int32_t flag;                   // 45
    uint8_t zero49[8];              // 49
};
struct GroupRecord {
    int32_t size;                   // 0: 49
    char name[41];                  // 4
    int32_t flag;                   // 45
};

// Read and written whole; callers change only the mode (and the region for
// mode 3).
struct ClipStateRecord {
    int32_t size;                   // 0: 32
    int32_t reserved4[3];           // 4
    int32_t mode;                   // 16: 5 starts a clip region, 2 makes it active,
                                    //     3 makes the region named at 20 active again
    int32_t region;                 // 20: kernel: the active region's number, 0 when none
    int32_t reserved24[2];          // 24
};

struct ObjectListItem {
    int32_t element;                // 0: element index
    int32_t object;                 // 4: object identifier
};
struct ListRecord {
    uint32_t tag;                   // 0: 0xAA55AA55
    int32_t count;                  // 4: items in the list
    int32_t capacity;               // 8
    int32_t growth;                 // 12
    int32_t reserved16[2];          // 16
    int32_t itemSize;               // 24
    int32_t reserved28;             // 28
    void* items;                    // 32
};

// Result of curve-as-points and outline-as-points.
struct VkPointSet {
    int32_t count;
    VkPoint* points;
    uint8_t* kinds;                 // kKind* bytes, one per point
};

// The host's 973-byte drawing block. The kernel keeps its drawing in the
// slot at 960, marked by the tag at 956; the block keeps its size and the
// host's offsets on every build.
struct PaintRect {
    int32_t left, top, right, bottom;
};
struct VectorHandle {
    uint8_t reserved0[16];
    PaintRect paintArea;            // 16: device pixels
    uint8_t reserved32[485];
    int32_t field517;               // 517: the host's
    uint8_t reserved521[428];
    int32_t field949;               // 949: 8194 while the filter builds the drawing
    uint8_t reserved953[3];
    uint32_t kernelTag;             // 956: kernel
    union {                         // 960: kernel
        void* drawing;
        uint64_t drawingSlot;
    };
    uint8_t reserved968[5];
};

#pragma pack(pop)

SVGF_CONSTANT(uint32_t, kListTag, 0xAA55AA55u);
SVGF_CONSTANT(int32_t, kVectorHandleSize, 973);
SVGF_CONSTANT(int32_t, kHandleBuilding, 8194);

SVGF_SIZE(ObjectHeader, 32);
SVGF_ASSERT(sizeof(ObjectHeader) == 32 && offsetof(ObjectHeader, flags) == 24);
SVGF_ASSERT(sizeof(VkPoint) == 28 && sizeof(PenRecord) == 64 && sizeof(BrushRecord) == 172);
SVGF_ASSERT(sizeof(LOGPEN) == 16 && sizeof(LOGBRUSH) == 12 && sizeof(LOGFONT) == 60);
SVGF_ASSERT(sizeof(LayerRecord) == 57 && sizeof(GroupRecord) == 49);
SVGF_ASSERT(sizeof(ClipStateRecord) == 32 && sizeof(ObjectListItem) == 8);
SVGF_ASSERT(sizeof(VectorHandle) == 973 && offsetof(VectorHandle, paintArea) == 16);
SVGF_ASSERT(offsetof(VectorHandle, field517) == 517 && offsetof(VectorHandle, field949) == 949);
SVGF_ASSERT(offsetof(LayerRecord, flag) == 45 && offsetof(GroupRecord, flag) == 45);
SVGF_SIZE(PointObject, 124);
SVGF_OFFSET(PointObject, pen, 60);
SVGF_SIZE(LineObject, 152);
SVGF_OFFSET(LineObject, to, 60);
SVGF_OFFSET(LineObject, pen, 88);
SVGF_SIZE(RectangleObject, 324);
SVGF_OFFSET(RectangleObject, pen, 88);
SVGF_OFFSET(RectangleObject, brush, 152);
SVGF_SIZE(PolylineObject, 104);
SVGF_OFFSET(PolylineObject, count, 36);
SVGF_OFFSET(PolylineObject, pen, 40);
SVGF_SIZE(PolygonObject, 280);
SVGF_OFFSET(PolygonObject, brush, 104);
SVGF_OFFSET(PolygonObject, fillMode, 276);
SVGF_SIZE(EllipseObject, 312);
SVGF_OFFSET(EllipseObject, pen, 60);
SVGF_OFFSET(EllipseObject, brush, 124);
SVGF_OFFSET(EllipseObject, rx, 296);
SVGF_OFFSET(EllipseObject, ry, 304);
SVGF_SIZE(CircleObject, 304);
SVGF_OFFSET(CircleObject, radius, 296);
SVGF_SIZE(EllipticCurveObject, 328);
SVGF_OFFSET(EllipticCurveObject, brush, 124);
SVGF_SIZE(PathObject, 280);
SVGF_OFFSET(PathObject, count, 36);
SVGF_OFFSET(PathObject, kinds, 40);
SVGF_OFFSET(PathObject, pen, 44);
SVGF_OFFSET(PathObject, brush, 108);
SVGF_SIZE(TextObject, 384);
SVGF_OFFSET(TextObject, text, 60);
SVGF_OFFSET(TextObject, textFlags, 64);
SVGF_OFFSET(TextObject, fontSize, 68);
SVGF_OFFSET(TextObject, pen, 84);
SVGF_OFFSET(TextObject, brush, 148);
SVGF_OFFSET(TextObject, fontSize2, 320);
SVGF_OFFSET(TextObject, font, 324);
SVGF_SIZE(RasterObject, 256);
SVGF_OFFSET(RasterObject, value168, 88);
SVGF_OFFSET(RasterObject, bitmap, 92);
SVGF_SIZE(GroupPlacementObject, 364);
SVGF_OFFSET(GroupPlacementObject, group, 60);
SVGF_OFFSET(GroupPlacementObject, field68, 68);
SVGF_OFFSET(GroupPlacementObject, scale, 308);
SVGF_OFFSET(GroupPlacementObject, rotation, 336);
SVGF_SIZE(ListRecord, 36);
SVGF_OFFSET(ListRecord, count, 4);
SVGF_OFFSET(ListRecord, itemSize, 24);
SVGF_OFFSET(ListRecord, items, 32);
// clang-format on
