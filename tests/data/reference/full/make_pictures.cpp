// Writes the GIF and WebP pictures that the image fixtures of this folder
// show (make_references.sh builds and runs it).
#include <algorithm>
#include <cstdio>
#include <vector>

#include "picture_encoders.h"

namespace {

void Write(const char* name, const std::vector<std::uint8_t>& bytes) {
    std::FILE* f = std::fopen(name, "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

}  // namespace

int main() {
    using svgf::test::Rgba;
    // A 4 by 4 checker of red and blue; its last pixel is transparent.
    std::vector<std::uint8_t> indices;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            indices.push_back(static_cast<std::uint8_t>(x == 3 && y == 3 ? 2 : (x + y) % 2));
        }
    }
    Write("checker.gif",
          svgf::test::MakeGif(4, 4, 0, 0, 4, 4, indices,
                              {{220, 0, 0}, {0, 0, 220}, {0, 0, 0}, {0, 0, 0}}, 2, true));
    // A 4 by 4 checker of green and opaque yellow, and an 8 by 4 picture of
    // eight columns running from black to white.
    Rgba checker{4, 4, {}};
    Rgba ramp{8, 4, {}};
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const bool odd = (x + y) % 2 != 0;
            checker.pixels.insert(checker.pixels.end(), {std::uint8_t(odd ? 230 : 0), 160, 0, 255});
        }
        for (int x = 0; x < 8; ++x) {
            const auto v = static_cast<std::uint8_t>(x * 255 / 7);
            ramp.pixels.insert(ramp.pixels.end(), {v, v, v, 255});
        }
    }
    Write("checker.webp", svgf::test::MakeWebp(checker));
    Write("ramp.webp", svgf::test::MakeWebp(ramp));
    // A 48 by 32 picture of smooth colours (red across, green down), its
    // bottom right corner fading out: scaled, it looks alike however it is
    // sampled.
    Rgba smooth{48, 32, {}};
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 48; ++x) {
            const int fade = std::max(0, x + y - 56) * 255 / 24;
            smooth.pixels.insert(smooth.pixels.end(),
                                 {std::uint8_t(x * 255 / 47), std::uint8_t(y * 255 / 31), 160,
                                  std::uint8_t(255 - std::min(fade, 255))});
        }
    }
    Write("smooth.webp", svgf::test::MakeWebp(smooth));
    return 0;
}
