// The coverage rasteriser on random outlines: the bytes are read as commands
// and coordinates (many far outside the picture, some not numbers at all),
// filled with both rules and stroked with a style the bytes choose, into a
// small picture whose every write is checked by the sanitizers.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "hostlib/raster/coverage.h"
#include "hostlib/raster/figures.h"
#include "hostlib/raster/parts.h"
#include "hostlib/raster/solid.h"
#include "hostlib/raster/stroker.h"

namespace {

using namespace svgf::raster;

class Reader {
  public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool More() const { return at_ < size_; }
    std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    // A coordinate: mostly near the picture, sometimes huge, sub-pixel or
    // taken raw from eight bytes (NaN and infinities included).
    double Coordinate() {
        const std::uint8_t kind = Byte();
        if (kind < 200)
            return (static_cast<double>(Byte()) - 64.0) + Byte() / 256.0;
        if (kind < 240)
            return (static_cast<double>(Byte()) - 128.0) * std::pow(10.0, Byte() % 40);
        std::uint64_t raw = 0;
        for (int i = 0; i < 8; ++i)
            raw = raw << 8 | Byte();
        return std::bit_cast<double>(raw);
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr int kSide = 64;
    Reader in(data, size);
    StrokeStyle style;
    style.width = in.Coordinate();
    style.cap = static_cast<Cap>(in.Byte() % 3);
    style.join = static_cast<Join>(in.Byte() % 3);
    style.miterLimit = in.Byte() / 16.0;
    for (int n = in.Byte() % 5, i = 0; i < n; ++i)
        style.dashes.push_back(in.Coordinate());
    style.dashOffset = in.Coordinate();

    Figures figures;
    const double reach = std::isfinite(style.width) ? std::fabs(style.width) * 8 : 0;
    Flattener f(figures, 0.1 + in.Byte() / 64.0, {-reach, -reach, kSide + reach, kSide + reach});
    for (int commands = 0; in.More() && commands < 512; ++commands) {
        switch (in.Byte() % 5) {
            case 0:
                f.MoveTo({in.Coordinate(), in.Coordinate()});
                break;
            case 1:
            case 2:
                f.LineTo({in.Coordinate(), in.Coordinate()});
                break;
            case 3: {
                const Point a{in.Coordinate(), in.Coordinate()};
                const Point b{in.Coordinate(), in.Coordinate()};
                f.CurveTo(a, b, {in.Coordinate(), in.Coordinate()});
                break;
            }
            default:
                f.Close();
                break;
        }
    }
    f.Finish();

    std::vector<std::uint32_t> pixels(kSide * kSide, 0);
    const PixelTarget target{reinterpret_cast<std::uint8_t*>(pixels.data()), kSide * 4, 0, 0,
                             false};
    CoverageRasteriser raster;
    SolidSink sink(target, MakeSolidColour(0.3, 0.5, 0.7, 0.8));
    const PixelBox box{0, 0, kSide, kSide};
    // Ordered for the picture's rows, as the painter orders them: the work
    // then follows what the picture shows.
    Polygon fill;
    fill.AddFigures(figures);
    fill.Finish(0, kSide);
    raster.Fill(fill, FillRule::kNonZero, box, sink);
    raster.Fill(fill, FillRule::kEvenOdd, {3, 5, 40, 61}, sink);
    // Strokes wider than the picture many times over add nothing to look at.
    if (std::isfinite(style.width) && std::fabs(style.width) < 1e4) {
        Polygon stroke;
        StrokeFigures(figures, style, 0.1, stroke, 0, kSide);
        stroke.Finish(0, kSide);
        raster.Fill(stroke, FillRule::kNonZero, box, sink);
        // And in parts of a few edges, some rows at a time, as a huge outline
        // is filled.
        const BuildOutline build = [&](Polygon& out, int top, int bottom) {
            StrokeFigures(figures, style, 0.1, out, top, bottom);
        };
        FillOutline(build, FillRule::kNonZero, box, 0, kSide, stroke, raster, sink,
                    {97, 20 * (kSide + 2)});
    }
    return 0;
}
