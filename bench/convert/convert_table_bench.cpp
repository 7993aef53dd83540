// The conversion alone: element tables of generated documents turned into
// drawings. Each iteration parses a fresh table (untimed), because the
// conversion changes lengths in place and gives up path segments.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "convert/convert_table.h"
#include "host/imaging_kernel.h"
#include "host/vector_kernel.h"
#include "svgdoc/parse_document.h"

namespace {

// Transform lists that leave a shape where it is, as the drawing programs
// write them: the conversion composes each, and the drawing stays the same.
const char* const kIdentities[] = {"translate(0 0)",
                                   "scale(1)",
                                   "rotate(360)",
                                   "matrix(1 0 0 1 0 0)",
                                   "translate(3 2) scale(1 1) translate(-3 -2)",
                                   "rotate(90 5 5) rotate(-90 5 5)"};

// The fixed seed repeats the same document on each call. Transforms take nothing from the
// generator, so both variants hold identical geometry and differ only in the added attribute.
std::string MixedShapes(int count, bool transformed) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> pos(0, 1000);
    std::uniform_int_distribution<int> size(4, 40);
    std::uniform_int_distribution<int> kind(0, 5);
    const char* colours[] = {"#1f77b4", "crimson", "rgb(10,200,30)", "#abc", "LightGrey"};
    std::string svg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="1024" height="768" viewBox="0 0 1024 768">)";
    for (int i = 0; i < count; ++i) {
        const std::string x = std::to_string(pos(rng)), y = std::to_string(pos(rng));
        const std::string s = std::to_string(size(rng));
        // Paint cycles with the index while the kind is random, so kinds and paints mix. Shape 7
        // gets colour 2, stroke width 1 and, when transformed, list 1; every third shape has
        // stroke width 0.
        std::string paint = std::string(" fill=\"") + colours[i % 5] +
                            "\" stroke=\"black\" stroke-width=\"" + std::to_string(i % 3) + "\"";
        if (transformed) {
            paint += std::string(" transform=\"") + kIdentities[i % 6] + "\"";
        }
        // Closes the tag here, so each case below must open one element and append this string
        // last.
        paint += "/>";
        switch (kind(rng)) {
            case 0:
                svg += "<rect x=\"" + x + "\" y=\"" + y + "\" width=\"" + s + "\" height=\"" + s +
                       "\"" + paint;
                break;
            case 1:
                svg += "<rect x=\"" + x + "\" y=\"" + y + "\" width=\"" + s + "\" height=\"" + s +
                       "\" rx=\"4\"" + paint;
                break;
            case 2:
                svg += "<circle cx=\"" + x + "\" cy=\"" + y + "\" r=\"" + s + "\"" + paint;
                break;
            case 3:
                svg += "<polygon points=\"" + x + "," + y + " " + s + ",0 0," + s + "\"" + paint;
                break;
            case 4:
                // Only the first move is absolute. From 100,200 with a size of 20 the curves end
                // at 130,200 and 150,200 and the arc at 170,200. Sizes above 20 exceed the arc's
                // diameter, so its radius has to be scaled up.
                svg += "<path d=\"M" + x + " " + y +
                       " c10 -20 20 20 30 0 q10 10 20 0 a10 10 0 0 1 " + s + " 0 z\"" + paint;
                break;
            default:
                svg += "<line x1=\"" + x + "\" y1=\"" + y + "\" x2=\"" + s + "\" y2=\"0\"" + paint;
                break;
        }
    }
    return svg + "</svg>";
}

void BM_ConvertTable(benchmark::State& state) {
    // Generated once, outside the loop, so text building never enters the timing.
    const std::string svg = MixedShapes(static_cast<int>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        state.PauseTiming();
        auto context = std::make_unique<svgf::ParseContext>();
        if (svgf::ParseBuffer(*context, svg) != svgf::kOk) {
            state.SkipWithError("the document does not parse");
            return;
        }
        auto* handle = static_cast<VectorHandle*>(ikAllocate(kVectorHandleSize));
        handle->field949 = kHandleBuilding;
        vkInitDrawing(handle);
        state.ResumeTiming();

        // The only call that runs with the clock on. Passing the result on keeps the compiler from
        // discarding it.
        benchmark::DoNotOptimize(svgf::ConvertTable(handle, *context));

        state.PauseTiming();
        // The drawing is released through the handle, so this has to come before the handle's own
        // block is freed.
        vkReleaseDrawing(handle);
        ikFree(handle);
        // Destroyed by hand while the clock is stopped; left to the end of the scope, the table's
        // destruction would be timed.
        context.reset();
        state.ResumeTiming();
    }
    // Counts shapes, not documents: 50 iterations of 10000 shapes report 500000 items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// Second argument: 1 gives every shape a transform list.
BENCHMARK(BM_ConvertTable)
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
