// GIF decoding through giflib's record API: only the first frame is read
// (a still picture, as an image element shows an animation before it
// starts), onto a transparent canvas of the logical screen's size.
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "host/imaging_kernel.h"
#include "hostlib/fileformat/codecs.h"
#include "hostlib/fileformat/fileformat_limits.h"
#include "hostlib/imaging/bitmap_storage.h"

namespace svgf::fileformat {
namespace {

// Decodes the first frame of a GIF held in memory into a 32-bit bitmap. DecodeGif wraps the bytes
// in a MemoryReader, which giflib reads through ReadFromMemory, and ReadFirstFrame walks the
// records up to the first image. A transparent index met in an extension on the way is kept for
// that image. RowOrder then tells which picture row each stored line belongs to, and GifClose
// releases the giflib handle however decoding ends.
struct MemoryReader {
    const unsigned char* data;
    std::size_t size;
    std::size_t offset;
};

int ReadFromMemory(GifFileType* gif, GifByteType* out, int count) {
    auto* reader = static_cast<MemoryReader*>(gif->UserData);
    // The offset never passes the size, so the subtraction cannot wrap. With 10 bytes, offset 8
    // and a count of 5, 2 bytes are copied and 2 is returned; giflib takes such a short count as a
    // read error.
    const std::size_t n =
        std::min(static_cast<std::size_t>(std::max(count, 0)), reader->size - reader->offset);
    std::memcpy(out, reader->data + reader->offset, n);
    reader->offset += n;
    return static_cast<int>(n);
}

struct GifClose {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

// The rows of an interlaced frame in the order they are stored.
std::vector<int> RowOrder(int height, bool interlaced) {
    std::vector<int> rows;
    rows.reserve(static_cast<std::size_t>(height));
    if (!interlaced) {
        for (int y = 0; y < height; ++y) {
            rows.push_back(y);
        }
        return rows;
    }
    // Four passes fill the gaps left by earlier ones. For height 10 the order is 0, 8, then 4,
    // then 2, 6, then 1, 3, 5, 7, 9. A pass that starts beyond the height adds nothing.
    constexpr int kStart[] = {0, 4, 2, 1};
    constexpr int kStep[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
        for (int y = kStart[pass]; y < height; y += kStep[pass]) {
            rows.push_back(y);
        }
    }
    return rows;
}

// Reads up to the first frame into `record`; false on any error.
Status ReadFirstFrame(GifFileType* gif, BitmapRecord& record, std::int64_t maxPixels) {
    // Lives outside the loop because the extension arrives as a record before its image. The
    // initial value is negative and matches no colour index.
    int transparent = NO_TRANSPARENT_COLOR;
    while (true) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &type) != GIF_OK) {
            return kBadPicture;
        }
        if (type == TERMINATE_RECORD_TYPE) {
            return kBadPicture;  // no frame at all
        }
        if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif, &code, &block) != GIF_OK) {
                return kBadPicture;
            }
            if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr) {
                GraphicsControlBlock control;
                // The block's first byte is its length and the data follows it.
                if (DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK) {
                    transparent = control.TransparentColor;
                }
            }
            // The remaining sub-blocks must be consumed, up to the null block that ends them, or
            // the next record type would be read from extension data.
            while (block != nullptr) {
                if (DGifGetExtensionNext(gif, &block) != GIF_OK) {
                    return kBadPicture;
                }
            }
            continue;
        }
        if (type != IMAGE_DESC_RECORD_TYPE) {
            continue;
        }
        if (DGifGetImageDesc(gif) != GIF_OK) {
            return kBadPicture;
        }
        const GifImageDesc& frame = gif->Image;
        // A frame's own colour table takes precedence over the screen's.
        const ColorMapObject* colours = frame.ColorMap != nullptr ? frame.ColorMap : gif->SColorMap;
        if (colours == nullptr || frame.Width < 1 || frame.Height < 1 ||
            std::int64_t{frame.Width} * frame.Height > kMaxPicturePixels) {
            return kBadPicture;
        }
        // A screen smaller than its frame (some writers leave it 0) grows to it.
        const std::int64_t width = std::max<std::int64_t>(gif->SWidth, frame.Left + frame.Width);
        // Frame 20 by 30 at left 10, top 5 on a 0 by 0 screen gives a 30 by 35 canvas. The frame
        // thus lies inside the canvas, and the pixel writes below need no clipping.
        const std::int64_t height = std::max<std::int64_t>(gif->SHeight, frame.Top + frame.Height);
        SVGF_TRY(PrepareBitmap(record, width, height, 32, maxPixels));
        // Zero words are fully transparent; they remain wherever the frame does not reach or skips
        // a pixel.
        for (std::int32_t y = 0; y < record.height; ++y) {
            std::memset(imaging::StorageLine(record, y), 0, static_cast<std::size_t>(width) * 4);
        }
        std::vector<GifPixelType> line(static_cast<std::size_t>(frame.Width));
        // DGifGetLine delivers lines in stored order, so y is only the destination row.
        for (const int y : RowOrder(frame.Height, frame.Interlace)) {
            if (DGifGetLine(gif, line.data(), frame.Width) != GIF_OK) {
                // A frame that breaks off fails as a whole, and the bitmap already allocated must
                // not outlive the failure.
                ikFreeBitmap(&record);
                return kBadPicture;
            }
            unsigned char* out = imaging::StorageLine(record, frame.Top + y) + 4 * frame.Left;
            for (int x = 0; x < frame.Width; ++x) {
                const int index = line[static_cast<std::size_t>(x)];
                // The count check also keeps the lookup below inside the colour table.
                if (index == transparent || index >= colours->ColorCount) {
                    continue;  // stays transparent
                }
                const GifColorType& c = colours->Colors[index];
                // Opaque pixels are the same straight or premultiplied, so no premultiplying pass
                // follows. Red 0x12, green 0x34, blue 0x56 becomes 0xFF123456.
                imaging::StorePixel(out + 4 * x, 0xFF000000u | std::uint32_t{c.Red} << 16 |
                                                     std::uint32_t{c.Green} << 8 | c.Blue);
            }
        }
        return kOk;
    }
}

}  // namespace

Status DecodeGif(const unsigned char* data, std::size_t size, BitmapRecord& record,
                 std::int64_t maxPixels) {
    // Declared before the handle so that it is destroyed after it: giflib keeps a pointer to it.
    MemoryReader reader{data, size, 0};
    int error = 0;
    const std::unique_ptr<GifFileType, GifClose> gif(DGifOpen(&reader, ReadFromMemory, &error));
    if (gif == nullptr) {
        return error == D_GIF_ERR_NOT_ENOUGH_MEM ? kNoMemory : kBadPicture;
    }
    return ReadFirstFrame(gif.get(), record, maxPixels);
}

}  // namespace svgf::fileformat
