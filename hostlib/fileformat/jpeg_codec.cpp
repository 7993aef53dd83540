// JPEG decoding through libjpeg-turbo. Its errors arrive through a longjmp:
// everything between setjmp and the jump is plain data, so no destructor is
// skipped, and the error path releases the decoder and the bitmap.

#include <bit>
#include <csetjmp>

// jpeglib.h needs size_t and FILE declared first.
#include <cstddef>
#include <cstdio>

#include <jerror.h>
#include <jpeglib.h>

#include "host/imaging_kernel.h"
#include "hostlib/fileformat/codecs.h"
#include "hostlib/fileformat/fileformat_limits.h"
#include "hostlib/imaging/bitmap_storage.h"

namespace svgf::fileformat {

namespace {

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    Status status;
};

[[noreturn]] void OnError(j_common_ptr info) {
    auto* err = reinterpret_cast<ErrorManager*>(info->err);
    std::longjmp(err->jump, 1);
}

// Warnings are silent, except that data ending early makes a truncated
// picture fail instead of decoding into grey.
void OnMessage(j_common_ptr info, int level) {
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) {
        OnError(info);
    }
}

void SilentOutput(j_common_ptr) {}

// Adobe CMYK JPEGs store the inks inverted; a simple conversion without a colour profile.
void CmykToStorage(const unsigned char* in, unsigned char* out, JDIMENSION width) {
    for (JDIMENSION x = 0; x < width; ++x, in += 4, out += 4) {
        const unsigned k = in[3];
        const std::uint32_t r = in[0] * k / 255, g = in[1] * k / 255, b = in[2] * k / 255;
        imaging::StorePixel(out, 0xFF000000u | (r << 16) | (g << 8) | b);
    }
}

// Runs the decoder; false when libjpeg reported an error. Only plain data lives here.
bool Decode(jpeg_decompress_struct& info, ErrorManager& err, const unsigned char* data,
            std::size_t size, BitmapRecord& record, std::int64_t maxPixels) {
    if (setjmp(err.jump) != 0) {
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
        err.status = kBadPicture;
        return false;
    }
    // The size is checked before the decoder starts: for a progressive file
    // it sets up a buffer for the whole picture at the start.
    if (const std::int64_t w = info.image_width, h = info.image_height;
        w < 1 || h < 1 || w * h > kMaxPicturePixels || w * h > maxPixels) {
        err.status = w < 1 || h < 1 ? kBadPicture : kNoMemory;
        return false;
    }
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk                                         ? JCS_CMYK
                           : std::endian::native == std::endian::little ? JCS_EXT_BGRX
                                                                        : JCS_EXT_XRGB;
    jpeg_start_decompress(&info);
    err.status = PrepareBitmap(record, info.output_width, info.output_height, 24, maxPixels);
    if (err.status != kOk) {
        return false;
    }
    while (info.output_scanline < info.output_height) {
        unsigned char* line = imaging::StorageLine(record, static_cast<int>(info.output_scanline));
        JSAMPROW row = line;
        jpeg_read_scanlines(&info, &row, 1);
        if (cmyk) {
            CmykToStorage(line, line, info.output_width);  // in place: both 4 bytes a pixel
        }
    }
    jpeg_finish_decompress(&info);
    return true;
}

}  // namespace

Status DecodeJpeg(const unsigned char* data, std::size_t size, BitmapRecord& record,
                  std::int64_t maxPixels) {
    jpeg_decompress_struct info{};
    ErrorManager err{};
    err.status = kBadPicture;
    info.err = jpeg_std_error(&err.base);
    err.base.error_exit = OnError;
    err.base.emit_message = OnMessage;
    err.base.output_message = SilentOutput;
    const bool ok = Decode(info, err, data, size, record, maxPixels);
    jpeg_destroy_decompress(&info);
    if (!ok) {
        ikFreeBitmap(&record);
        return err.status == kOk ? kBadPicture : err.status;
    }
    return kOk;
}

}  // namespace svgf::fileformat
