// Building the element table of a generated drawing of 200,000 shapes
// (about 20 MB of SVG): time per element, the heap the finished table holds
// per element, and the peak heap of the whole build (XML tree and table
// together) per element; the same for a million trivial elements. The input text is made before the
// counting starts and is not part of any figure.
//
// Heap figures come from counting replacements of the global operator new
// and delete below, aligned ones included (bytes as malloc_usable_size
// reports them), so they hold every std::string, vector, body chunk and XML
// chunk the load makes.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <new>
#include <string>
#include <string_view>

#include "bench/common/shape_drawing.h"
#include "svgdoc/element_bodies.h"
#include "svgdoc/parse_context.h"
#include "svgdoc/parse_document.h"
#include "xml/xml_parser.h"

namespace {

std::atomic<std::int64_t> gHeap{0};
std::atomic<std::int64_t> gPeak{0};

void* Counted(std::size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    const std::int64_t now = gHeap.fetch_add(static_cast<std::int64_t>(malloc_usable_size(block))) +
                             static_cast<std::int64_t>(malloc_usable_size(block));
    std::int64_t peak = gPeak.load();
    while (now > peak && !gPeak.compare_exchange_weak(peak, now)) {
    }
    return block;
}

void Uncounted(void* block) {
    if (block != nullptr) {
        gHeap.fetch_sub(static_cast<std::int64_t>(malloc_usable_size(block)));
        std::free(block);
    }
}

// Aligned blocks (the XML layer's huge-page chunks) are counted too.
void* CountedAligned(std::size_t size, std::align_val_t align) {
    const auto a = static_cast<std::size_t>(align);
    void* block = std::aligned_alloc(a, (size + a - 1) / a * a);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    const auto bytes = static_cast<std::int64_t>(malloc_usable_size(block));
    const std::int64_t now = gHeap.fetch_add(bytes) + bytes;
    std::int64_t peak = gPeak.load();
    while (now > peak && !gPeak.compare_exchange_weak(peak, now)) {
    }
    return block;
}

}  // namespace

void* operator new(std::size_t size, std::align_val_t align) {
    return CountedAligned(size, align);
}
void operator delete(void* block, std::align_val_t) noexcept {
    Uncounted(block);
}
void operator delete(void* block, std::size_t, std::align_val_t) noexcept {
    Uncounted(block);
}

void* operator new(std::size_t size) {
    return Counted(size);
}
void* operator new[](std::size_t size) {
    return Counted(size);
}
void operator delete(void* block) noexcept {
    Uncounted(block);
}
void operator delete[](void* block) noexcept {
    Uncounted(block);
}
void operator delete(void* block, std::size_t) noexcept {
    Uncounted(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    Uncounted(block);
}

namespace {

// 200,000 shapes in groups of 40.
std::string MakeDrawing() {
    svgf::bench::ShapeDrawingOptions options;
    options.shapes = 200000;
    return svgf::bench::MakeShapeDrawing(options);
}

const std::string& Drawing() {
    static const std::string d = MakeDrawing();
    return d;
}

// One untimed build for the heap figures, then the timed builds.
void BM_BuildTable(benchmark::State& state) {
    const std::string& d = Drawing();
    double elements = 0;
    double tableBytes = 0;
    double peakBytes = 0;
    {
        const std::int64_t before = gHeap.load();
        gPeak.store(before);
        auto context = std::make_unique<svgf::ParseContext>();
        if (svgf::ParseBuffer(*context, d) != svgf::kOk) {
            state.SkipWithError("the drawing does not load");
            return;
        }
        elements = context->elementCount;
        tableBytes = static_cast<double>(gHeap.load() - before);
        peakBytes = static_cast<double>(gPeak.load() - before);
    }
    for (auto _ : state) {
        svgf::ParseContext context;
        benchmark::DoNotOptimize(svgf::ParseBuffer(context, d));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * d.size()));
    state.counters["elements"] = elements;
    state.counters["input MiB"] = static_cast<double>(d.size()) / (1 << 20);
    state.counters["table B/elem"] = tableBytes / elements;
    state.counters["peak B/elem"] = peakBytes / elements;
    state.counters["peak MiB"] = peakBytes / (1 << 20);
    state.counters["elem/s"] =
        benchmark::Counter(elements, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_BuildTable)->Unit(benchmark::kMillisecond);

// The same build as a tolerant load makes it (nothing to pass over here):
// what the tolerant scan's copies cost on a document without problems.
void BM_BuildTableTolerant(benchmark::State& state) {
    const std::string& d = Drawing();
    for (auto _ : state) {
        svgf::ParseContext context;
        context.diagnostics.tolerant = true;
        benchmark::DoNotOptimize(svgf::ParseBuffer(context, d));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * d.size()));
}
BENCHMARK(BM_BuildTableTolerant)->Unit(benchmark::kMillisecond);

// A million trivial elements (`<g/>` or `<rect width="1" height="1"/>`,
// argument 0 or 1) under one root: what each element costs at the peak of
// the build and in the finished table, where nearly everything is shared.
void BM_TrivialElements(benchmark::State& state) {
    const bool rects = state.range(0) != 0;
    const std::string_view element = rects ? "<rect width=\"1\" height=\"1\"/>" : "<g/>";
    std::string d =
        "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" "
        "height=\"100\">";
    constexpr int kCount = 1000000;
    d.reserve(d.size() + element.size() * kCount + 8);
    for (int i = 0; i < kCount; ++i) {
        d.append(element);
    }
    d.append("</svg>\n");
    double tableBytes = 0;
    double peakBytes = 0;
    {
        const std::int64_t before = gHeap.load();
        gPeak.store(before);
        auto context = std::make_unique<svgf::ParseContext>();
        if (svgf::ParseBuffer(*context, d) != svgf::kOk) {
            state.SkipWithError("the drawing does not load");
            return;
        }
        tableBytes = static_cast<double>(gHeap.load() - before);
        peakBytes = static_cast<double>(gPeak.load() - before);
    }
    for (auto _ : state) {
        svgf::ParseContext context;
        benchmark::DoNotOptimize(svgf::ParseBuffer(context, d));
    }
    state.counters["input MiB"] = static_cast<double>(d.size()) / (1 << 20);
    state.counters["table B/elem"] = tableBytes / kCount;
    state.counters["peak B/elem"] = peakBytes / kCount;
    state.counters["peak MiB"] = peakBytes / (1 << 20);
}
BENCHMARK(BM_TrivialElements)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

// The XML tree alone, for comparison with the peak of the build.
void BM_XmlTreeOnly(benchmark::State& state) {
    const std::string& d = Drawing();
    double treeBytes = 0;
    {
        const std::int64_t before = gHeap.load();
        auto tree = AdvXMLParser::XmlParser().parse(d.data(), d.size());
        treeBytes = static_cast<double>(gHeap.load() - before);
    }
    for (auto _ : state) {
        auto tree = AdvXMLParser::XmlParser().parse(d.data(), d.size());
        benchmark::DoNotOptimize(tree);
    }
    state.counters["tree MiB"] = treeBytes / (1 << 20);
}
BENCHMARK(BM_XmlTreeOnly)->Unit(benchmark::kMillisecond);

// Sizes of the record and of the bodies of the shape kinds.
void BM_RecordSizes(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(state.iterations());
    }
    state.counters["ElementRecord"] = sizeof(svgf::ElementRecord);
    state.counters["StyleRecord"] = sizeof(svgf::StyleRecord);
    state.counters["RectBody"] = sizeof(svgf::RectBody);
    state.counters["PathBody"] = sizeof(svgf::PathBody);
    state.counters["GroupBody"] = sizeof(svgf::GroupBody);
    state.counters["SvgBody"] = sizeof(svgf::SvgBody);
}
BENCHMARK(BM_RecordSizes)->Iterations(1);

// Peak resident memory of the process so far, in MiB.
double PeakResidentMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

// One load of the drawing; prints the peak resident memory before and after
// (memory that the heap counters above do not see, such as the XML layer's
// own chunks, shows here).
int LoadOnce() {
    const std::string& d = Drawing();
    const double before = PeakResidentMiB();
    svgf::ParseContext context;
    const svgf::Status status = svgf::ParseBuffer(context, d);
    const double after = PeakResidentMiB();
    std::printf(
        "status %d, %d elements, peak resident %.1f MiB before the load, %.1f MiB after "
        "(+%.1f MiB)\n",
        status, context.elementCount, before, after, after - before);
    return status == svgf::kOk ? 0 : 1;
}

}  // namespace

// "--write-drawing=PATH" writes the generated drawing to PATH and exits, so
// that whole loads (and other renderers) can be measured on the same file;
// "--load-once" measures the resident peak of one load.
int main(int argc, char** argv) {
    constexpr std::string_view kWrite = "--write-drawing=";
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--load-once") {
            return LoadOnce();
        }
        if (arg.starts_with(kWrite)) {
            std::ofstream out(std::string(arg.substr(kWrite.size())), std::ios::binary);
            out << Drawing();
            return out ? 0 : 1;
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
