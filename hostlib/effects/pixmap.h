// The picture filter primitives work on: premultiplied RGBA in floats from 0
// to 1, row by row from the top, in one colour space (sRGB or linearRGB, as
// the filter chain says; the pixmap does not know which).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace svgf::effects {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

class Pixmap {
  public:
    Pixmap() = default;
    // Transparent black of `width` by `height` pixels (both at least 0).
    Pixmap(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }

    Rgba& at(int x, int y) { return pixels_[Index(x, y)]; }
    const Rgba& at(int x, int y) const { return pixels_[Index(x, y)]; }
    // Transparent black outside the pixmap.
    Rgba Sample(int x, int y) const {
        return x < 0 || y < 0 || x >= width_ || y >= height_ ? Rgba{} : at(x, y);
    }
    Rgba* row(int y) { return pixels_.data() + Index(0, y); }
    const Rgba* row(int y) const { return pixels_.data() + Index(0, y); }
    std::vector<Rgba>& pixels() { return pixels_; }
    const std::vector<Rgba>& pixels() const { return pixels_; }

  private:
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }
    int width_ = 0;
    int height_ = 0;
    std::vector<Rgba> pixels_;
};

// Reads rows of Cairo's ARGB32 (premultiplied, native-endian 32-bit words)
// into a pixmap, and writes them back (rounded, clamped).
Pixmap FromArgb32(const std::uint8_t* data, int width, int height, int stride);
void ToArgb32(const Pixmap& pixmap, std::uint8_t* data, int stride);

// Converts the colour channels between sRGB and linearRGB, undoing and
// redoing the premultiplication around the transfer curve.
void SrgbToLinear(Pixmap& pixmap);
void LinearToSrgb(Pixmap& pixmap);
// The transfer curves on one unpremultiplied channel value.
float SrgbToLinear(float value);
float LinearToSrgb(float value);

}  // namespace svgf::effects
