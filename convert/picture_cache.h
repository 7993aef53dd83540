// The pictures of one conversion, each decoded once and shared by every
// raster object that shows it: an image drawn again through `use`, or many
// images naming one file, hold one bitmap between them.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/bitmap_record.h"
#include "host/status.h"

namespace svgf {

class PictureCache {
  public:
    // A decoded picture; `status` is what decoding it gave (1 with pixel
    // storage, or 1 without for a file that shows nothing).
    struct Picture {
        Status status = kOk;
        BitmapRecord bitmap{};
        bool shown = false;  // a raster object of the drawing holds the storage
    };

    PictureCache() = default;
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;
    // Releases the storage of the pictures that no object took.
    ~PictureCache();

    // The picture of file `path` (relative names taken from `folder`), read
    // and decoded the first time it is asked for. A file that cannot be read
    // or decoded shows nothing (status 1, no storage); running out of memory
    // is -1.
    Picture& FromFile(const std::string& folder, const std::string& path);
    // The picture of record `record`'s encoded `data`, decoded the first
    // time; the file-format library's status when it cannot be.
    Picture& FromData(std::int32_t record, const std::vector<std::uint8_t>& data);

    std::int64_t pixels() const { return pixels_; }
    // Counts `count` pixels made for one object alone (a document painted
    // as a picture, a sliced part) against the bound of the conversion's
    // pixels; false, counting nothing, when they do not fit.
    bool Reserve(std::int64_t count);
    // Whether the picture of file `path` has been asked for already.
    bool Holds(const std::string& path) const { return files_.contains(path); }

    // Whether every format the file-format library reads is shown (the full
    // profile), or only PNG and JPEG (the classic profile: anything else is
    // bad picture data, as it always was).
    bool anyFormat = false;

  private:
    // Decodes `bytes` into `picture`, within the bound of the pixels of one
    // conversion.
    void Decode(const std::vector<std::uint8_t>& bytes, Picture& picture);

    std::unordered_map<std::string, Picture> files_;
    std::unordered_map<std::int32_t, Picture> data_;
    std::int64_t pixels_ = 0;
};

}  // namespace svgf
