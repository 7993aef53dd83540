#include <optional>

#include "filter/drawing_handle.h"
#include "filter/filter_ops.h"
#include "filter/format_probe.h"
#include "filter/line_delivery.h"
#include "filter/load_drawing.h"
#include "host/imaging_kernel.h"
#include "host/vector_kernel.h"

namespace svgf {

namespace {

constexpr std::int32_t kModePaint = 0;
constexpr std::int32_t kModeLoad = 1;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::int32_t kOpenForLoad = kIkOpenBinary | kIkOpenReadOnly;

// The kernel's bitmap record held for one paint; its storage goes with it.
struct PaintBitmap {
    BitmapRecord record{};
    PaintBitmap() = default;
    PaintBitmap(const PaintBitmap&) = delete;
    PaintBitmap& operator=(const PaintBitmap&) = delete;
    ~PaintBitmap() { ikFreeBitmap(&record); }
};

// Opens the named file, probes it and loads it into `handle`; the file is closed again.
Status LoadNamedFile(const char* fileName, VectorHandle* handle, const SvgLoadOptions* options) {
    const std::int32_t file =
        fileName == nullptr ? -1 : ikOpen(fileName, kOpenForLoad, kIkPermissionRead);
    if (file < 0) {
        return kOpenFailed;
    }
    Status status = ProbeFormat(file);
    if (status == kOk) {
        status = LoadIntoDrawing(file, handle, fileName, options);
    }
    ikClose(file);
    return status;
}

// Paints `handle` into a white bitmap of the request's paint size and delivers its lines.
Status PaintAndDeliver(LoadRequest& request, VectorHandle* handle) {
    BitmapRecord& destination = *request.destination;
    if (request.callback == nullptr) {
        return kMissing;
    }
    PaintBitmap paint;
    ikInitBitmap(&paint.record, sizeof(BitmapRecord), request.paintWidth, request.paintHeight, 24);
    paint.record.host52 = destination.host52;
    SVGF_TRY(ikAllocBitmapStorage(&paint.record, 1));
    IkDeviceContext* context = ikGetDeviceContext(&paint.record);
    if (context == nullptr) {
        return kNoMemory;
    }
    ikFillBitmap(&paint.record, kWhite);

    vkRefreshView(handle, 0);
    handle->paintArea = {0, 0, request.paintWidth, request.paintHeight};
    const std::int32_t origin[2] = {0, 0};
    vkSetOrigin(handle, origin);
    if (request.handleFlag == 1) {
        handle->field517 = 1;
    }
    vkPaint(context, handle, 1);  // what was painted is delivered either way
    ikReleaseDeviceContext(context);

    destination.host72 = request.valueC;
    destination.host76 = request.valueD;
    return DeliverLines(request.callbackContext, &destination, paint.record, request.callback,
                        request.userData);
}

}  // namespace

Status Load(LoadRequest& request, const SvgLoadOptions* options) {
    DrawingCache* const attached = request.hostFile != nullptr ? request.hostFile->cache : nullptr;
    // A cache without a drawing holds nothing to paint: mode 0 builds one instead.
    DrawingCache* const cache =
        attached != nullptr && attached->handle != nullptr ? attached : nullptr;
    OwnedDrawing owned;
    std::optional<Field949Restore> restore;
    VectorHandle* handle = nullptr;
    switch (request.mode) {
        case kModePaint:
            if (cache != nullptr) {
                handle = cache->handle;
                break;
            }
            owned = NewDrawing();
            if (!owned) {
                return kNoMemory;
            }
            handle = owned.get();
            SVGF_TRY(LoadNamedFile(request.fileName, handle, options));
            break;
        case kModeLoad:
            if (attached != nullptr) {
                return kOk;  // fltInfo has built it already
            }
            if (request.handle == nullptr) {
                return kMissing;
            }
            handle = request.handle;
            restore.emplace(handle);
            SVGF_TRY(LoadNamedFile(request.fileName, handle, options));
            break;
        default:
            return kNotSvg;
    }
    if (request.destination == nullptr) {
        return kOk;
    }
    return PaintAndDeliver(request, handle);
}

}  // namespace svgf
