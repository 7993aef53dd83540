// The file-format library's operations: picture decoding chosen by the data's
// signature (PNG, JPEG, GIF, WebP), and PNG encoding.
#include <cstring>
#include <exception>
#include <fstream>
#include <new>
#include <vector>

#include "base/guard.h"
#include "host/fileformat_library.h"
#include "host/imaging_kernel.h"
#include "host/status.h"
#include "hostlib/fileformat/codecs.h"
#include "hostlib/fileformat/fileformat_limits.h"
#include "hostlib/fileformat/png_codec.h"

namespace svgf::fileformat {
namespace {

// Exported functions that load a picture from a file or a memory block into the caller's bitmap
// record, and save a record as PNG to either. Both loads end in Decode, which picks the codec from
// the leading bytes and not from a file name; ffLoadFile first reads the whole file through
// ReadWholeFile. The saves check their arguments and hand the record to the PNG encoder. Results
// come back as status codes, and no state is kept between calls.
constexpr std::int32_t kRecordSize = 164;

Status Decode(const unsigned char* data, std::size_t size, BitmapRecord* record,
              std::int32_t recordSize, std::int64_t maxPixels = kMaxPicturePixels) {
    // Checked before the first write: the initialisation below would run past the end of a record
    // shorter than 164 bytes. A larger record passes.
    if (record == nullptr || recordSize < kRecordSize) {
        return kMissing;
    }
    // The record is the caller's and may hold anything: start it empty, so that
    // a failure frees only storage made here.
    ikInitBitmap(record, kRecordSize, 0, 0, 24);
    static constexpr unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Each signature test checks the size first, so no comparison reads past short data. Empty
    // data matches nothing and ends in kBadPicture.
    if (size >= 8 && std::memcmp(data, kPng, 8) == 0) {
        return DecodePng(data, size, *record, maxPixels);
    }
    if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) {
        return DecodeJpeg(data, size, *record, maxPixels);
    }
    if (size >= 6 && (std::memcmp(data, "GIF87a", 6) == 0 || std::memcmp(data, "GIF89a", 6) == 0)) {
        return DecodeGif(data, size, *record, maxPixels);
    }
    // RIFF is a container that also carries sound and video, so the name at offset 8 decides;
    // bytes 4 to 7 hold a length and are skipped.
    if (size >= 12 && std::memcmp(data, "RIFF", 4) == 0 && std::memcmp(data + 8, "WEBP", 4) == 0) {
        return DecodeWebp(data, size, *record, maxPixels);
    }
    return kBadPicture;
}

Status ReadWholeFile(const char* path, std::vector<unsigned char>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return kOpenFailed;
    }
    in.seekg(0, std::ios::end);
    // The position at the end is the file's size; tellg gives -1 when the seek failed.
    const std::streamoff size = in.tellg();
    if (size < 0) {
        return kReadFailed;
    }
    // Refused before the buffer is sized, so an oversized file costs no memory. Exactly 2^30 bytes
    // still pass.
    if (size > kMaxPictureFileBytes) {
        return kNoMemory;
    }
    in.seekg(0, std::ios::beg);
    out.resize(static_cast<std::size_t>(size));
    // A short read sets the stream's fail bit, so a file that shrank after it was measured fails
    // instead of leaving zeroes at the buffer's end.
    if (!in.read(reinterpret_cast<char*>(out.data()), size)) {
        return kReadFailed;
    }
    return kOk;
}

}  // namespace
}  // namespace svgf::fileformat

using namespace svgf::fileformat;

SVGF_EXPORT std::int32_t ffLoadFile(const char* path, BitmapRecord* record, std::int32_t recordSize,
                                    std::int32_t, std::int32_t, std::int32_t, std::int32_t) {
    return svgf::Guarded(
        [&]() -> svgf::Status {
            if (path == nullptr) {
                return svgf::kMissing;
            }
            std::vector<unsigned char> data;
            // A failed read returns before Decode, leaving the record as the caller passed it.
            SVGF_TRY(ReadWholeFile(path, data));
            return Decode(data.data(), data.size(), record, recordSize);
        },
        svgf::kBadPicture);
}

SVGF_EXPORT std::int32_t ffLoadMemory(const void* buffer, BitmapRecord* record,
                                      std::int32_t recordSize, std::int32_t, std::int32_t,
                                      std::int32_t byteCount, std::int32_t,
                                      std::int32_t maxPixels) {
    return svgf::Guarded(
        [&]() -> svgf::Status {
            if (buffer == nullptr || byteCount <= 0) {
                // A valid pointer with 0 bytes counts as an empty picture, kBadPicture; a null
                // buffer or a negative count such as -5 is a bad argument, kMissing.
                return byteCount == 0 && buffer != nullptr ? svgf::kBadPicture : svgf::kMissing;
            }
            return Decode(static_cast<const unsigned char*>(buffer),
                          static_cast<std::size_t>(byteCount), record, recordSize,
                          maxPixels > 0 ? maxPixels : kMaxPicturePixels);
        },
        svgf::kBadPicture);
}

SVGF_EXPORT std::int32_t ffSaveFile(const char* path, const BitmapRecord* record,
                                    std::int32_t format, std::int32_t, std::int32_t, std::int32_t) {
    return svgf::Guarded(
        [&]() -> svgf::Status {
            if (path == nullptr || record == nullptr) {
                return svgf::kMissing;
            }
            // Any other format is turned down before the path is touched.
            if (format != kFfFormatPng) {
                return svgf::kBadPicture;
            }
            return EncodePngToFile(*record, path);
        },
        svgf::kBadPicture);
}

SVGF_EXPORT std::int32_t ffSaveMemory(void* buffer, std::int32_t capacity, std::int32_t* written,
                                      const BitmapRecord* record, std::int32_t format, std::int32_t,
                                      std::int32_t, std::int32_t, std::int32_t) {
    return svgf::Guarded(
        [&]() -> svgf::Status {
            // Cleared ahead of the argument checks, so a caller reads 0 after a failure.
            if (written != nullptr) {
                *written = 0;
            }
            if (buffer == nullptr || written == nullptr || record == nullptr || capacity < 0) {
                return svgf::kMissing;
            }
            if (format != kFfFormatPng) {
                return svgf::kBadPicture;
            }
            std::size_t bytes = 0;
            // The byte count stays within the 32-bit capacity, so narrowing it below loses
            // nothing.
            SVGF_TRY(EncodePngToMemory(*record, buffer, static_cast<std::size_t>(capacity), bytes));
            *written = static_cast<std::int32_t>(bytes);
            return svgf::kOk;
        },
        svgf::kBadPicture);
}
