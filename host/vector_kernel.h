// Operations of the vector kernel QVKRN14N: the drawing behind a VectorHandle,
// its objects, groups, layers, clipping, extents, painting and enumeration.
// Each declaration carries its ordinal. Statuses: 1 success, anything else a
// failure; every operation on a handle that was not initialised fails (or
// does nothing where it returns no status).
#pragma once

// The tables of fields below keep their offset comments aligned by hand.
// clang-format off

#include "imaging_kernel.h"
#include "vector_records.h"

// Called per object in add order (group members included); any result other
// than 1 stops the enumeration and becomes its result.
typedef int32_t (*VkEnumCallback)(VectorHandle* handle, const ObjectHeader* object,
                                        void* userData);

SVGF_EXPORT void vkInitDrawing(VectorHandle* handle);                   // 100
SVGF_EXPORT void vkReleaseDrawing(VectorHandle* handle);                // 101
// Mode 2: the drawing's natural size in whole pixels; mode 3: the requested
// size fitted to the drawing's aspect ratio; other modes leave both as they are.
SVGF_EXPORT int32_t vkSizeQuery(VectorHandle* handle, int32_t mode, int32_t* width,
                                int32_t* height);                       // 122
// Paints the drawing into the device context, mapped into the paint area.
SVGF_EXPORT int32_t vkPaint(IkDeviceContext* context, VectorHandle* handle,
                            int32_t flag);                              // 2300
// Cairo's context (cairo_t), for the caller who has Cairo.
struct _cairo;

// Beyond the host's table: paints the drawing in one pass on a Cairo context
// (cairo_t) the caller made over any surface (an image with alpha, PDF,
// PostScript, SVG), fitted with its aspect kept and centred into the box
// (0, 0)-(width, height) of the context's user space, through the context's
// current transformation. -13 without a drawing, a context or a size.
SVGF_EXPORT int32_t vkPaintCairo(struct _cairo* cr, VectorHandle* handle, int32_t width,
                                 int32_t height);
SVGF_EXPORT int32_t vkRefreshView(VectorHandle* handle, int32_t flag);            // 400
SVGF_EXPORT int32_t vkFitView(VectorHandle* handle, int32_t flag);                // 206
// Two null corners set the extents to the bounding box of what is drawn.
SVGF_EXPORT int32_t vkSetExtents(VectorHandle* handle, const VkPoint* lower,
                                 const VkPoint* upper);                 // 302
SVGF_EXPORT int32_t vkGetExtents(VectorHandle* handle, VkPoint* lower,
                                 VkPoint* upper);                       // 303
SVGF_EXPORT void vkSetOrigin(VectorHandle* handle, const int32_t* point);       // 107
SVGF_EXPORT int32_t vkAddLayer(VectorHandle* handle, const LayerRecord* layer, KernelId* id,
                               int32_t flag);                           // 1100
SVGF_EXPORT int32_t vkSelectLayer(VectorHandle* handle, const KernelId* id);       // 1110
SVGF_EXPORT int32_t vkAddGroup(VectorHandle* handle, const GroupRecord* group, KernelId* id,
                               int32_t flag);                           // 1300
// Sets the header defaults: flags 0, clip -1, kernel fields 0.
SVGF_EXPORT int32_t vkInitObjectRecord(ObjectHeader* record);           // 1200
// Copies the record and what it points to; fills the 32-byte reference.
SVGF_EXPORT int32_t vkAddObject(VectorHandle* handle, int32_t zero, int32_t type,
                                const void* record, ObjectHeader* reference);       // 1201
SVGF_EXPORT int32_t vkAddObjectToGroup(VectorHandle* handle, const KernelId* group,
                                       int32_t zero, int32_t type,
                                       const void* record,
                                       ObjectHeader* reference);        // 1223
// The object's extent: for text, the box of its laid-out glyphs.
SVGF_EXPORT int32_t vkExtentQuery(VectorHandle* handle, const ObjectHeader* reference,
                                  VkPoint* first, VkPoint* second,
                                  int32_t flag);                        // 1209
SVGF_EXPORT int32_t vkGetClipState(VectorHandle* handle, ClipStateRecord* clip);       // 126
SVGF_EXPORT void vkSetClipState(VectorHandle* handle, const ClipStateRecord* clip);    // 125
SVGF_EXPORT void vkCreateList(ListRecord* list, int32_t itemSize, int32_t growth,
                              uint32_t tag);                            // 2000
// The new item's index, negative on failure.
SVGF_EXPORT int32_t vkAppendToList(ListRecord* list, const void* item,
                                   int32_t itemSize);                   // 2009
SVGF_EXPORT void vkFreeList(ListRecord* list);                          // 2001
SVGF_EXPORT void vkPenAsLogPen(const PenRecord* pen, LOGPEN* out);      // 2700
SVGF_EXPORT void vkBrushAsLogBrush(const BrushRecord* brush, LOGBRUSH* out);  // 2701
SVGF_EXPORT int32_t vkEnumerateObjects(VectorHandle* handle, VkEnumCallback callback,
                                       void* userData, int32_t flag);            // 1215
// Copies the stored record into `buffer` (of the type's record size); its
// pointers then point to the kernel's copies, valid until the drawing changes.
SVGF_EXPORT int32_t vkGetObjectRecord(VectorHandle* handle, const ObjectHeader* object,
                                      int32_t type, void* buffer);            // 1205
// Elliptic curves (9 to 12) as Bezier points with kinds; null for a type it
// cannot convert. Release with vkFreePoints.
SVGF_EXPORT VkPointSet* vkCurveAsPoints(VectorHandle* handle, const void* record);  // 1217
// Splines (18, 19) as Bezier points with kinds, into `out`; release its
// arrays with vkFreePointArrays.
SVGF_EXPORT int32_t vkOutlineAsPoints(const void* record, VkPointSet* out);       // 1228
SVGF_EXPORT void vkFreePoints(VkPointSet* points);                      // 1229
// Releases the arrays that vkOutlineAsPoints put into a caller's VkPointSet.
SVGF_EXPORT void vkFreePointArrays(VkPointSet* points);
// clang-format on
