// Filter primitives on a picture of the output's size (1024 by 768).
#include <benchmark/benchmark.h>

#include "hostlib/effects/filter_graph.h"
#include "hostlib/effects/primitives.h"

namespace svgf::effects {
namespace {

// Each benchmark below times one filter operation per iteration, and those that need an input make
// this picture before their timed loop. It is a checkerboard of 64-pixel tiles, 16 across and 12
// down: pixel (0, 0) is coloured, (64, 0) has tile sum 1 and stays a default Rgba, (64, 64) has
// sum 2 and is coloured again.
Pixmap Picture() {
    Pixmap p(1024, 768);
    for (int y = 0; y < p.height(); ++y) {
        for (int x = 0; x < p.width(); ++x) {
            const bool inside = (x / 64 + y / 64) % 2 == 0;
            p.at(x, y) = inside ? Rgba{0.8f, 0.2f, 0.1f, 1} : Rgba{};
        }
    }
    return p;
}

// The benchmark argument is the sigma for both axes, so the runs at 1, 4 and 20 show how the cost
// changes with the blur's size.
void BM_GaussianBlur(benchmark::State& state) {
    const Pixmap picture = Picture();
    const auto sigma = static_cast<double>(state.range(0));
    for (auto _ : state) {
        // DoNotOptimize makes the result count as used, so the compiler cannot drop the call being
        // timed.
        benchmark::DoNotOptimize(GaussianBlur(picture, sigma, sigma));
    }
}
BENCHMARK(BM_GaussianBlur)->Arg(1)->Arg(4)->Arg(20)->Unit(benchmark::kMillisecond);

void BM_Morphology(benchmark::State& state) {
    const Pixmap picture = Picture();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Morphology(picture, true, 10, 10));
    }
}
BENCHMARK(BM_Morphology)->Unit(benchmark::kMillisecond);

// Takes no input picture, so the size is passed directly; it has to match Picture() for the times
// to compare per pixel.
void BM_Turbulence(benchmark::State& state) {
    TurbulenceParameters p;
    p.baseFrequencyX = p.baseFrequencyY = 0.01;
    p.octaves = 4;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Turbulence(1024, 768, p, Affine{}));
    }
}
BENCHMARK(BM_Turbulence)->Unit(benchmark::kMillisecond);

// A drop shadow in linearRGB, as filters run by default.
void BM_DropShadowChain(benchmark::State& state) {
    const Pixmap picture = Picture();
    // A chain of one primitive. Its function dereferences in.front() unchecked, so the input list
    // must keep at least one entry.
    std::vector<FilterPrimitive> chain{
        FilterPrimitive{[](const std::vector<const Pixmap*>& in) -> std::optional<Pixmap> {
                            return DropShadow(*in.front(), 4, 4, 3, 3, Rgba{0, 0, 0, 0.5f});
                        },
                        {InputRef{InputRef::Kind::kSourceGraphic, 0}},
                        {0, 0, 1024, 768},
                        true,
                        nullptr}};
    for (auto _ : state) {
        benchmark::DoNotOptimize(RunFilter(chain, picture));
    }
}
BENCHMARK(BM_DropShadowChain)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace svgf::effects

BENCHMARK_MAIN();
