/*
 * Copies a bitmap's rows one at a time into a single reused buffer and passes each to the
 * callback. RowAccess spans the loop, so row access is closed again however the loop ends. A
 * height of 0 makes no calls and returns kOk.
 */
#include "filter/line_delivery.h"

#include <vector>

#include "host/imaging_kernel.h"

namespace svgf {

namespace {

constexpr std::int32_t kLineFlags = 3;
constexpr std::int32_t kFirstLine = 4;
constexpr std::int32_t kLastLine = 8;

// Keeps row access open for the scope.
class RowAccess {
  public:
    explicit RowAccess(BitmapRecord& bitmap) : bitmap_(bitmap) { ikBeginRowAccess(&bitmap_); }
    ~RowAccess() { ikEndRowAccess(&bitmap_); }
    RowAccess(const RowAccess&) = delete;
    RowAccess& operator=(const RowAccess&) = delete;

  private:
    BitmapRecord& bitmap_;
};

}  // namespace

Status DeliverLines(void* context, BitmapRecord* destination, BitmapRecord& paint,
                    LineCallback callback, void* userData) {
    if (callback == nullptr) {
        return kMissing;
    }
    std::vector<unsigned char> line(static_cast<std::size_t>(paint.bytesPerLine));
    RowAccess access(paint);
    const std::int32_t height = paint.height;
    Status status = kOk;
    for (std::int32_t i = 0; i < height && status == kOk; ++i) {
        // Row 0 is the bottom line: with height 3, i = 0, 1, 2 read rows 2, 1, 0.
        status = ikGetRow(&paint, line.data(), height - 1 - i, paint.bytesPerLine);
        if (status != kOk) {
            break;
        }
        std::int32_t flags = kLineFlags;
        if (i == 0) {
            flags |= kFirstLine;
        }
        // Not an else: a one-line picture is first and last at once and gets 3 + 4 + 8 = 15.
        if (i == height - 1) {
            flags |= kLastLine;
        }
        status = callback(context, destination, line.data(), flags, i, 1, userData);
    }
    return status;
}

}  // namespace svgf
