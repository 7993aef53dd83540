/*
 * Recognises SVG bytes, loads them as a document nested in another, and paints the result into a
 * bitmap. Load parses into a temporary context and converts that into a drawing; the drawing and
 * its natural size are what the object keeps. Paint needs a Load that returned true. The chain of
 * files, the depth and the shared count pass from the outer context to the inner one, so the
 * limits hold across all levels of nesting.
 */
#include "convert/svg_image.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string_view>

#include "base/ascii.h"
#include "base/guard.h"
#include "convert/convert_limits.h"
#include "convert/convert_table.h"
#include "host/imaging_kernel.h"
#include "host/vector_kernel.h"
#include "svgdoc/parse_context.h"
#include "svgdoc/parse_document.h"

namespace svgf {

// Tests just the first byte after the mark and white space, so other markup passes too and is left
// to the parser. Empty or blank input gives false.
bool LooksLikeSvg(std::span<const std::uint8_t> bytes) {
    std::size_t i = 0;
    if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
        i = 3;
    }
    while (i < bytes.size() && IsWhiteSpace(static_cast<char>(bytes[i]))) {
        ++i;
    }
    return i < bytes.size() && bytes[i] == '<';
}

SvgImage::SvgImage() = default;

SvgImage::~SvgImage() = default;

bool SvgImage::Load(const ParseContext& outer, std::int32_t& opened,
                    std::span<const std::uint8_t> bytes, const std::string& folder,
                    const std::string& path, Status& status) {
    status = kOk;
    const auto& chain = outer.documentChain;
    // Data without a file has no path to compare; the depth limit is what stops it.
    if (!path.empty() && std::find(chain.begin(), chain.end(), path) != chain.end()) {
        return false;  // it would show itself
    }
    if (outer.imageDepth + 1 > limits::kMaxImageDocumentDepth ||
        opened >= limits::kMaxImageDocuments) {
        return false;
    }
    // Counted before parsing, so a document that fails to load still uses up one place.
    ++opened;
    auto inner = std::make_unique<ParseContext>();
    inner->profile = Profile::kFull;
    inner->diagnostics.tolerant = true;
    inner->documentFolder = folder;
    inner->documentChain = chain;
    if (!path.empty()) {
        inner->documentChain.push_back(path);
    }
    inner->imageDepth = outer.imageDepth + 1;
    inner->imageDocumentCount = &opened;
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    Status loaded = ParseBuffer(*inner, text);
    if (loaded != kOk) {
        // Only running out of memory is reported; after other failures the status stays kOk and
        // the image is simply not drawn.
        status = IsNoMemory(loaded) ? loaded : kOk;
        return false;
    }
    handle_ = NewDrawing();
    if (handle_ == nullptr) {
        status = kNoMemory;
        return false;
    }
    loaded = ConvertTable(handle_.get(), *inner, &natural_);
    if (loaded != kOk) {
        status = IsNoMemory(loaded) ? loaded : kOk;
        return false;
    }
    return true;
}

NaturalSize SvgImage::ExtentSize() const {
    VkPoint lower{}, upper{};
    if (handle_ == nullptr || vkGetExtents(handle_.get(), &lower, &upper) != kOk) {
        return {};
    }
    return {std::fabs(upper.x - lower.x), std::fabs(upper.y - lower.y)};
}

Status SvgImage::Paint(std::int32_t width, std::int32_t height, BitmapRecord& out) {
    ikInitBitmap(&out, sizeof(BitmapRecord), width, height, 32);
    SVGF_TRY(ikAllocBitmapStorage(&out, 1));
    IkDeviceContext* context = ikGetDeviceContext(&out);
    if (context == nullptr) {
        // The storage was allocated just above, so it is released before failing.
        ikFreeBitmap(&out);
        return kNoMemory;
    }
    vkRefreshView(handle_.get(), 0);
    handle_->paintArea = {0, 0, width, height};
    const std::int32_t origin[2] = {0, 0};
    vkSetOrigin(handle_.get(), origin);
    vkPaint(context, handle_.get(), 1);
    ikReleaseDeviceContext(context);
    return kOk;
}

}  // namespace svgf
