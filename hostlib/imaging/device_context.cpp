// Device contexts: a Cairo image surface and context over a bitmap's storage.
#include "hostlib/imaging/device_context.h"

#include <cstdint>
#include <new>

#include "host/imaging_kernel.h"
#include "hostlib/imaging/bitmap_storage.h"
#include "hostlib/imaging/imaging_limits.h"

// The context borrows the record's storage: release it before the bitmap is freed or allocated
// again, or its pointers dangle.
SVGF_EXPORT IkDeviceContext* ikGetDeviceContext(BitmapRecord* record) {
    if (record == nullptr || record->storage == nullptr) {
        return nullptr;
    }
    // Taken from the format the storage was allocated with, which ikFreeBitmap resets to 0, a
    // value FormatFor rejects.
    const cairo_format_t format = svgf::imaging::FormatFor(record->storageFormat);
    if (format == CAIRO_FORMAT_INVALID) {
        return nullptr;
    }
    // A line needs 4 bytes a pixel, so width 100 needs a stride of at least 400; the 64-bit
    // product cannot overflow for a huge width.
    if (record->width < 1 || record->height < 1 ||
        record->storageStride < std::int64_t{4} * record->width) {
        return nullptr;
    }
    // Beyond Cairo's bound the context holds no surface: the painter cuts
    // the storage into tiles that Cairo can take.
    if (record->width > svgf::imaging::kMaxSurfaceSide ||
        record->height > svgf::imaging::kMaxSurfaceSide) {
        return new (std::nothrow) IkDeviceContext{record,
                                                  nullptr,
                                                  nullptr,
                                                  record->storage,
                                                  record->width,
                                                  record->height,
                                                  record->storageStride,
                                                  format};
    }
    // Cairo draws straight into the storage, with no copy to write back.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        record->storage, format, record->width, record->height, record->storageStride);
    // Cairo reports failure through an error object, not a null pointer, so the status is asked.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_t* cr = cairo_create(surface);
    auto* context = new (std::nothrow) IkDeviceContext{
        record, surface, cr, record->storage, record->width, record->height, record->storageStride,
        format};
    // Either failure undoes both steps; deleting a null context does nothing.
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS || context == nullptr) {
        delete context;
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
        return nullptr;
    }
    return context;
}

SVGF_EXPORT void ikReleaseDeviceContext(IkDeviceContext* context) {
    if (context == nullptr) {
        return;
    }
    // A context made beyond Cairo's bound has neither surface nor cr, so only the struct is freed.
    if (context->surface != nullptr) {
        // Finishes pending drawing, so that later reads of the storage see it.
        cairo_surface_flush(context->surface);
        cairo_destroy(context->cr);
        cairo_surface_destroy(context->surface);
    }
    delete context;
}
