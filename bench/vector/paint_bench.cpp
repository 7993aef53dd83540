// Painting benchmarks of the vector kernel at 1024 by 768: 10,000 mixed
// objects, and 2,000 long filled and stroked Bezier paths (400,000 segments).
// The argument is the band (thread) count; 0 follows the machine's cores.
// The store benchmark adds 200,000 shapes and reports the heap the drawing
// holds per object, and the process's peak resident size after painting.
//
//   vector_paint_bench --svg-paths=FILE  writes the path workload as SVG
//   vector_paint_bench --svg-mixed=FILE  writes the mixed workload as SVG
//   vector_paint_bench --svg-store=FILE  writes the 200,000 shapes as SVG
// so that other renderers, and the whole filter, can be timed on the same
// geometry.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <cstring>
#include <fstream>
#include <string_view>
#include <vector>

#include "host/imaging_kernel.h"
#include "hostlib/imaging/device_context.h"
#include "hostlib/vector/drawing.h"
#include "hostlib/vector/painter.h"
#include "workloads.h"

namespace {

struct Handle {
    std::vector<unsigned char> block = std::vector<unsigned char>(sizeof(VectorHandle), 0);
    VectorHandle* h = reinterpret_cast<VectorHandle*>(block.data());
    Handle() { vkInitDrawing(h); }
    ~Handle() { vkReleaseDrawing(h); }
    svgf::vk::Drawing& drawing() { return *static_cast<svgf::vk::Drawing*>(h->drawing); }
};

struct Canvas {
    BitmapRecord bitmap{};
    IkDeviceContext* dc = nullptr;
    Canvas() {
        ikInitBitmap(&bitmap, sizeof bitmap, vkbench::kWidth, vkbench::kHeight, 24);
        ikAllocBitmapStorage(&bitmap, 1);
        dc = ikGetDeviceContext(&bitmap);
    }
    ~Canvas() {
        ikReleaseDeviceContext(dc);
        ikFreeBitmap(&bitmap);
    }
};

void PaintLoop(benchmark::State& state, const std::vector<vkbench::Shape>& shapes) {
    Handle handle;
    if (!vkbench::AddToDrawing(handle.h, shapes)) {
        state.SkipWithError("adding the shapes failed");
        return;
    }
    Canvas canvas;
    const auto bands = static_cast<unsigned>(state.range(0));
    for (auto _ : state) {
        ikFillBitmap(&canvas.bitmap, 0xFFFFFF);
        if (svgf::vk::PaintDrawing(handle.drawing(), handle.h->paintArea, *canvas.dc, bands) != 1) {
            state.SkipWithError("painting failed");
            return;
        }
        benchmark::ClobberMemory();
    }
    state.counters["objects"] = static_cast<double>(shapes.size());
}

void BM_PaintMixed10k(benchmark::State& state) {
    static const auto shapes = vkbench::MixedShapes(10000);
    PaintLoop(state, shapes);
}

void BM_PaintBezierPaths2k(benchmark::State& state) {
    static const auto shapes = vkbench::LongBezierPaths(2000, 200);
    PaintLoop(state, shapes);
}

std::size_t HeapInUse() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// 200,000 mixed shapes: what the drawing keeps per object, and the peak
// resident size of the process once they are painted.
void BM_Store200kShapes(benchmark::State& state) {
    const auto shapes = vkbench::MixedShapes(200000, 3);
    double perObject = 0;
    for (auto _ : state) {
        malloc_trim(0);
        const std::size_t before = HeapInUse();
        Handle handle;
        if (!vkbench::AddToDrawing(handle.h, shapes)) {
            state.SkipWithError("adding the shapes failed");
            return;
        }
        perObject = static_cast<double>(HeapInUse() - before) / static_cast<double>(shapes.size());
        Canvas canvas;
        ikFillBitmap(&canvas.bitmap, 0xFFFFFF);
        svgf::vk::PaintDrawing(handle.drawing(), handle.h->paintArea, *canvas.dc, 0);
    }
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["store_bytes_per_object"] = perObject;
    state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// 2,000 long Bezier paths of 400 segments (about 2.4 million points):
// what the drawing keeps per stored point.
void BM_Store2kLongPaths(benchmark::State& state) {
    const auto shapes = vkbench::LongBezierPaths(2000, 400);
    std::size_t points = 0;
    for (const auto& shape : shapes)
        points += shape.xy.size() / 2;
    double perPoint = 0;
    for (auto _ : state) {
        malloc_trim(0);
        const std::size_t before = HeapInUse();
        Handle handle;
        if (!vkbench::AddToDrawing(handle.h, shapes)) {
            state.SkipWithError("adding the shapes failed");
            return;
        }
        perPoint = static_cast<double>(HeapInUse() - before) / static_cast<double>(points);
    }
    state.counters["points"] = static_cast<double>(points);
    state.counters["store_bytes_per_point"] = perPoint;
}

BENCHMARK(BM_PaintMixed10k)->Arg(1)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PaintBezierPaths2k)
    ->Arg(1)
    ->Arg(2)
    ->Arg(0)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_Store200kShapes)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Store2kLongPaths)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Writes a workload as SVG when asked to; true when the program should stop.
bool WriteSvgIfAsked(int argc, char** argv) {
    bool wrote = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        enum class Workload { Paths, Mixed, Store };
        for (const auto& [flag, which] :
             {std::pair{std::string_view("--svg-paths="), Workload::Paths},
              std::pair{std::string_view("--svg-mixed="), Workload::Mixed},
              std::pair{std::string_view("--svg-store="), Workload::Store}}) {
            if (arg.substr(0, flag.size()) != flag)
                continue;
            const auto shapes = which == Workload::Paths   ? vkbench::LongBezierPaths(2000, 200)
                                : which == Workload::Mixed ? vkbench::MixedShapes(10000)
                                                           : vkbench::MixedShapes(200000, 3);
            std::ofstream(std::string(arg.substr(flag.size())), std::ios::binary)
                << vkbench::AsSvg(shapes);
            wrote = true;
        }
    }
    return wrote;
}

}  // namespace

int main(int argc, char** argv) {
    if (WriteSvgIfAsked(argc, argv))
        return 0;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
