// PNG decoding through libpng's full API (its error jumps are caught in one
// place), and encoding through its simplified API, which catches them itself.
#include <png.h>

#include <bit>
#include <cstdio>
#include <cstring>

#include "host/imaging_kernel.h"
#include "hostlib/fileformat/codecs.h"
#include "hostlib/fileformat/fileformat_limits.h"
#include "hostlib/fileformat/png_codec.h"
#include "hostlib/imaging/bitmap_storage.h"
#include "platform/output_file.h"

namespace svgf::fileformat {

namespace {

// Sets up `image` for encoding `record`'s packed rows.
Status Describe(const BitmapRecord& record, png_image& image) {
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(record.width);
    image.height = static_cast<png_uint_32>(record.height);
    switch (record.bitsPerPixel) {
        case 24:
            image.format = PNG_FORMAT_BGR;
            break;
        case 32:
            image.format = PNG_FORMAT_BGRA;
            break;
        default:
            return kBadPicture;
    }
    return kOk;
}

}  // namespace

namespace {

struct MemoryReader {
    const unsigned char* data;
    std::size_t size;
    std::size_t offset;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t count) {
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (count > reader->size - reader->offset) {
        png_error(png, "truncated PNG data");
    }
    std::memcpy(out, reader->data + reader->offset, count);
    reader->offset += count;
}

[[noreturn]] void OnPngError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void OnPngWarning(png_structp, png_const_charp) {}

// Runs libpng's reader; everything here is plain data, so its error jump skips
// no destructor. Colour types, bit depths and interlacing all become 8-bit
// B, G, R, A storage words (16-bit samples keep their high byte, as other
// viewers show them).
Status ReadPng(png_structp png, png_infop info, MemoryReader& reader, BitmapRecord& record,
               std::int64_t maxPixels) {
    if (setjmp(png_jmpbuf(png)) != 0) {
        return kBadPicture;
    }
    png_set_read_fn(png, &reader, ReadFromMemory);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    const int colorType = png_get_color_type(png, info);
    const bool alpha =
        (colorType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    png_set_expand(png);  // palette to RGB, low-bit grey to 8 bits, tRNS to alpha
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    if (std::endian::native == std::endian::little) {
        png_set_bgr(png);
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    } else {
        png_set_swap_alpha(png);
        png_set_filler(png, 0xFF, PNG_FILLER_BEFORE);
    }
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != std::size_t{width} * 4) {
        return kBadPicture;
    }
    const Status status = PrepareBitmap(record, width, height, alpha ? 32 : 24, maxPixels);
    if (status != kOk) {
        return status;
    }
    for (int pass = 0; pass < passes; ++pass) {
        for (png_uint_32 y = 0; y < height; ++y) {
            png_read_row(png, imaging::StorageLine(record, static_cast<std::int32_t>(y)), nullptr);
        }
    }
    png_read_end(png, nullptr);
    return kOk;
}

}  // namespace

Status DecodePng(const unsigned char* data, std::size_t size, BitmapRecord& record,
                 std::int64_t maxPixels) {
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
    if (png == nullptr) {
        return kNoMemory;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return kNoMemory;
    }
    png_set_user_limits(png, kMaxPicturePixels, kMaxPicturePixels);
    MemoryReader reader{data, size, 0};
    const Status status = ReadPng(png, info, reader, record, maxPixels);
    png_destroy_read_struct(&png, &info, nullptr);
    if (status != kOk) {
        ikFreeBitmap(&record);
        return status;
    }
    if (record.bitsPerPixel == 32) {
        PremultiplyAlpha(record);
    }
    return kOk;
}

Status EncodePngToMemory(const BitmapRecord& record, void* buffer, std::size_t capacity,
                         std::size_t& written) {
    written = 0;
    std::vector<unsigned char> rows;
    SVGF_TRY(PackedRows(record, rows));
    png_image image;
    SVGF_TRY(Describe(record, image));
    png_alloc_size_t bytes = capacity;
    const int ok = png_image_write_to_memory(&image, buffer, &bytes, 0, rows.data(),
                                             record.bytesPerLine, nullptr);
    png_image_free(&image);
    if (!ok) {
        return bytes > capacity ? kNoRoom : kBadPicture;
    }
    written = bytes;
    return kOk;
}

// The PNG is encoded in memory and written through an OutputFile: a regular
// file is replaced only by a complete picture, a device is written directly.
Status EncodePngToFile(const BitmapRecord& record, const char* path) {
    std::vector<unsigned char> rows;
    SVGF_TRY(PackedRows(record, rows));
    png_image image;
    SVGF_TRY(Describe(record, image));
    std::vector<unsigned char> encoded(PNG_IMAGE_PNG_SIZE_MAX(image));
    png_alloc_size_t bytes = encoded.size();
    const int ok = png_image_write_to_memory(&image, encoded.data(), &bytes, 0, rows.data(),
                                             record.bytesPerLine, nullptr);
    png_image_free(&image);
    if (!ok) {
        return kBadPicture;
    }
    OutputFile file;
    if (!file.Open(path)) {
        return kOpenFailed;
    }
    return file.Write(encoded.data(), bytes) && file.Commit() ? kOk : kOpenFailed;
}

}  // namespace svgf::fileformat
