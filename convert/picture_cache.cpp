/*
 * Decodes each picture on its first request and keeps it under its path or record number. Files
 * and embedded data both go through Decode, which adds their pixels to the total that Reserve also
 * draws on, so one bound covers the conversion. References handed out stay valid as long as the
 * cache, since the maps do not move their elements and nothing erases them. The destructor frees
 * the storage of pictures not marked `shown`.
 */
#include "convert/picture_cache.h"

#include <algorithm>
#include <optional>

#include "base/guard.h"
#include "convert/convert_limits.h"
#include "host/fileformat_library.h"
#include "host/imaging_kernel.h"
#include "platform/confined_file.h"

namespace svgf {

PictureCache::~PictureCache() {
    for (auto& [path, picture] : files_) {
        if (!picture.shown) {
            ikFreeBitmap(&picture.bitmap);
        }
    }
    for (auto& [record, picture] : data_) {
        if (!picture.shown) {
            ikFreeBitmap(&picture.bitmap);
        }
    }
}

void PictureCache::Decode(const std::vector<std::uint8_t>& bytes, Picture& picture) {
    // What is left of the conversion's pixels bounds the picture before its
    // storage is allocated.
    const std::int64_t left = limits::kMaxDecodedPixels - pixels_;
    if (left < 1) {
        picture.status = kNoMemory;
        return;
    }
    const bool png = bytes.size() >= 8 && bytes[0] == 0x89 && bytes[1] == 'P' && bytes[2] == 'N' &&
                     bytes[3] == 'G';
    const bool jpeg = bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
    if (!anyFormat && !png && !jpeg) {
        ikInitBitmap(&picture.bitmap, sizeof(BitmapRecord), 0, 0, 24);
        picture.status = kBadPicture;
        return;
    }
    // The bound is passed as a 32-bit number, so what is left is capped at the largest one.
    picture.status =
        ffLoadMemory(bytes.data(), &picture.bitmap, sizeof(BitmapRecord), 0, 1,
                     static_cast<std::int32_t>(bytes.size()), 0,
                     static_cast<std::int32_t>(std::min<std::int64_t>(left, 0x7FFFFFFF)));
    if (picture.status == kOk) {
        // Multiplied in 64 bits: 50000 by 50000 pixels would overflow 32.
        pixels_ += std::int64_t{picture.bitmap.width} * picture.bitmap.height;
    }
}

bool PictureCache::Reserve(std::int64_t count) {
    // Compared with what is left, as adding a huge `count` first could overflow. With 90 of 100
    // used, 10 fits and 11 does not.
    if (count < 0 || count > limits::kMaxDecodedPixels - pixels_) {
        return false;
    }
    pixels_ += count;
    return true;
}

PictureCache::Picture& PictureCache::FromFile(const std::string& folder, const std::string& path) {
    // The entry is made before the file is read, so a failure is remembered and not tried again.
    const auto [it, made] = files_.try_emplace(path);
    Picture& picture = it->second;
    if (!made) {
        return picture;
    }
    const std::optional<std::vector<std::uint8_t>> bytes =
        ReadFileBelow(folder, path, limits::kMaxImageFileBytes);
    if (!bytes || bytes->empty()) {
        return picture;  // nothing to show
    }
    Decode(*bytes, picture);
    // A file that is not a picture shows nothing; memory running out, or the
    // bound of a conversion's pixels, fails the load as for embedded data.
    if (picture.status != kOk && !IsNoMemory(picture.status)) {
        ikFreeBitmap(&picture.bitmap);
        // Emptied after the release, so that the destructor does not free the same storage again.
        picture.bitmap = BitmapRecord{};
        picture.status = kOk;
    }
    return picture;
}

PictureCache::Picture& PictureCache::FromData(std::int32_t record,
                                              const std::vector<std::uint8_t>& data) {
    // Only the record number is the key; `data` is not looked at on later calls.
    const auto [it, made] = data_.try_emplace(record);
    if (made) {
        Decode(data, it->second);
    }
    return it->second;
}

}  // namespace svgf
