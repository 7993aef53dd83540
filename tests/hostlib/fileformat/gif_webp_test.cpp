// GIF and WebP pictures decoded by their signature: colours, transparency,
// interlacing, frame offsets, and refusals.
#include <gtest/gtest.h>

#include <vector>

#include "host/fileformat_library.h"
#include "host/imaging_kernel.h"
#include "host/status.h"
#include "picture_encoders.h"

namespace svgf {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct Decoded {
    BitmapRecord record{};
    std::int32_t status;
    explicit Decoded(const Bytes& data)
        : status(
              ffLoadMemory(data.data(), &record, 164, 0, 1, static_cast<int>(data.size()), 0, 0)) {}
    ~Decoded() { ikFreeBitmap(&record); }
    // B, G, R, A of pixel (x, y), y from the top, straight alpha.
    Bytes Pixel(int x, int y) {
        Bytes row(static_cast<std::size_t>(record.bytesPerLine));
        EXPECT_EQ(ikGetRow(&record, row.data(), record.height - 1 - y, record.bytesPerLine), kOk);
        return Bytes(row.begin() + 4 * x, row.begin() + 4 * x + 4);
    }
};

const std::vector<GifColorType> kPalette = {{255, 0, 0}, {0, 128, 0}, {0, 0, 255}, {9, 9, 9}};

TEST(DecodeGif, FirstFrameOnATransparentScreen) {
    struct Case {
        const char* what;
        bool interlaced;
    } cases[] = {{"sequential", false}, {"interlaced", true}};
    for (const Case& c : cases) {
        // A 3 by 10 frame at (1, 2) of a 6 by 13 screen: column x has index
        // x, row y adds nothing except on row 5, which is index 2; index 3
        // is transparent.
        std::vector<std::uint8_t> indices;
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 3; ++x) {
                indices.push_back(static_cast<std::uint8_t>(y == 5 ? 2 : (x == 2 ? 3 : x)));
            }
        }
        Decoded d(test::MakeGif(6, 13, 1, 2, 3, 10, indices, kPalette, 3, c.interlaced));
        ASSERT_EQ(d.status, kOk) << c.what;
        EXPECT_EQ(d.record.width, 6) << c.what;
        EXPECT_EQ(d.record.height, 13) << c.what;
        EXPECT_EQ(d.record.bitsPerPixel, 32) << c.what;
        EXPECT_EQ(d.Pixel(1, 2), (Bytes{0, 0, 255, 255})) << c.what;
        EXPECT_EQ(d.Pixel(2, 3), (Bytes{0, 128, 0, 255})) << c.what;
        EXPECT_EQ(d.Pixel(3, 3)[3], 0) << c.what;  // transparent index
        EXPECT_EQ(d.Pixel(2, 7), (Bytes{255, 0, 0, 255})) << c.what;
        EXPECT_EQ(d.Pixel(0, 0)[3], 0) << c.what;   // outside the frame
        EXPECT_EQ(d.Pixel(5, 12)[3], 0) << c.what;  // outside the frame
    }
}

TEST(DecodeWebp, ColoursAndAlpha) {
    test::Rgba picture{3, 2, {255, 0,  0,  255, 0,   255, 0,  255, 0,   0,   255, 255,  //
                              10,  20, 30, 0,   200, 100, 50, 255, 255, 255, 255, 128}};
    Decoded d(test::MakeWebp(picture));
    ASSERT_EQ(d.status, kOk);
    EXPECT_EQ(d.record.width, 3);
    EXPECT_EQ(d.record.height, 2);
    EXPECT_EQ(d.Pixel(0, 0), (Bytes{0, 0, 255, 255}));
    EXPECT_EQ(d.Pixel(2, 0), (Bytes{255, 0, 0, 255}));
    EXPECT_EQ(d.Pixel(1, 1), (Bytes{50, 100, 200, 255}));
    EXPECT_EQ(d.Pixel(0, 1)[3], 0);
    EXPECT_NEAR(d.Pixel(2, 1)[3], 128, 1);
}

TEST(DecodeGifWebp, DamagedDataFailsWithoutStorage) {
    const Bytes gif = test::MakeGif(4, 4, 0, 0, 4, 4, Bytes(16, 1), kPalette, -1, false);
    const Bytes webp = test::MakeWebp({2, 2, Bytes(16, 200)});
    const struct Case {
        const char* what;
        Bytes data;
    } cases[] = {
        {"gif header only", Bytes(gif.begin(), gif.begin() + 13)},
        {"truncated gif", Bytes(gif.begin(), gif.end() - 8)},
        {"gif without a frame",
         [&] {
             // The header, the screen and its colour table, then the end.
             Bytes b(gif.begin(), gif.begin() + 13 + 3 * (2 << (gif[10] & 7)));
             b.push_back(';');
             return b;
         }()},
        {"truncated webp", Bytes(webp.begin(), webp.begin() + static_cast<long>(webp.size()) / 2)},
        {"webp header only", Bytes(webp.begin(), webp.begin() + 12)},
    };
    for (const Case& c : cases) {
        Decoded d(c.data);
        EXPECT_NE(d.status, kOk) << c.what;
        EXPECT_EQ(d.record.storage, nullptr) << c.what;
    }
}

}  // namespace
}  // namespace svgf
