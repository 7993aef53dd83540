// SVG documents shown by an `image` element of the full profile.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "base/owned_drawing.h"
#include "convert/natural_size.h"
#include "host/bitmap_record.h"
#include "host/status.h"
#include "host/vector_records.h"
#include "svgdoc/parse_context.h"

namespace svgf {

// Whether picture bytes are an SVG document rather than a raster picture:
// markup (after white space and a byte order mark) that is not one of the
// raster signatures.
bool LooksLikeSvg(std::span<const std::uint8_t> bytes);

// The count of documents opened as images by the outermost load `context`
// belongs to.
inline std::int32_t& ImageDocumentsOpened(ParseContext& context) {
    return context.imageDocumentCount != nullptr ? *context.imageDocumentCount
                                                 : context.imageDocumentsOpened;
}

// A document loaded as an image into a drawing of its own.
class SvgImage {
  public:
    SvgImage();
    ~SvgImage();
    SvgImage(const SvgImage&) = delete;
    SvgImage& operator=(const SvgImage&) = delete;

    // Loads `bytes` in the full profile with the limits of the load of
    // `outer`, with the files it names looked for in `folder`; `path` is the
    // document's resolved file ("" for data). False when nothing is to be
    // drawn: the document is one of those that show it (directly or not),
    // nesting or the number of documents is past its limit, or it does not
    // load. -1 in `status` when memory runs out. The documents opened so far
    // are counted in `opened`, the outermost load's count.
    bool Load(const ParseContext& outer, std::int32_t& opened, std::span<const std::uint8_t> bytes,
              const std::string& folder, const std::string& path, Status& status);
    // The same with the count that `outer` keeps.
    bool Load(ParseContext& outer, std::span<const std::uint8_t> bytes, const std::string& folder,
              const std::string& path, Status& status) {
        return Load(outer, ImageDocumentsOpened(outer), bytes, folder, path, status);
    }

    // The size its root gives it, in pixels; unknown when it gives none.
    const NaturalSize& natural() const { return natural_; }
    // The size of its drawing's extents (none when empty).
    NaturalSize ExtentSize() const;

    // Paints it into `out`, a new transparent 32-bit bitmap of `width` by
    // `height` pixels, its viewport filling the bitmap.
    Status Paint(std::int32_t width, std::int32_t height, BitmapRecord& out);

  private:
    OwnedDrawing handle_;
    NaturalSize natural_;
};

}  // namespace svgf
