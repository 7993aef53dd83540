// GIF and WebP pictures made in memory with giflib and libwebp, for the
// decoder tests and the fixtures that show them.
#pragma once

#include <gif_lib.h>
#include <webp/encode.h>

#include <cstdint>
#include <vector>

namespace svgf::test {

// Straight R, G, B, A pixels, rows from the top.
struct Rgba {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

inline int AppendGif(GifFileType* gif, const GifByteType* data, int count) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    out->insert(out->end(), data, data + count);
    return count;
}

// A GIF of a screen `screenWidth` by `screenHeight` with one frame of
// `indices` (palette indices, rows from the top) at (left, top); `transparent`
// is the index shown transparent (-1: none). Interlaced frames are written in
// the pass order.
inline std::vector<std::uint8_t> MakeGif(int screenWidth, int screenHeight, int left, int top,
                                         int width, int height,
                                         const std::vector<std::uint8_t>& indices,
                                         const std::vector<GifColorType>& palette, int transparent,
                                         bool interlaced) {
    std::vector<std::uint8_t> out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, AppendGif, &error);
    ColorMapObject* map = GifMakeMapObject(static_cast<int>(palette.size()), palette.data());
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, screenWidth, screenHeight, 8, 0, map);
    if (transparent >= 0) {
        GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, transparent};
        GifByteType block[4];
        EGifGCBToExtension(&control, block);
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, block);
    }
    EGifPutImageDesc(gif, left, top, width, height, interlaced, nullptr);
    std::vector<int> rows;
    if (interlaced) {
        const int start[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass) {
            for (int y = start[pass]; y < height; y += step[pass]) {
                rows.push_back(y);
            }
        }
    } else {
        for (int y = 0; y < height; ++y) {
            rows.push_back(y);
        }
    }
    for (const int y : rows) {
        std::vector<GifPixelType> line(indices.begin() + y * width,
                                       indices.begin() + (y + 1) * width);
        EGifPutLine(gif, line.data(), width);
    }
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return out;
}

// A lossless WebP of `picture`.
inline std::vector<std::uint8_t> MakeWebp(const Rgba& picture) {
    std::uint8_t* encoded = nullptr;
    const std::size_t size = WebPEncodeLosslessRGBA(picture.pixels.data(), picture.width,
                                                    picture.height, picture.width * 4, &encoded);
    std::vector<std::uint8_t> out(encoded, encoded + size);
    WebPFree(encoded);
    return out;
}

}  // namespace svgf::test
