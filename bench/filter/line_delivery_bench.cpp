// Handing a 4000x3000 24-bit picture to the host line by line, against a
// plain memcpy of the same bytes (3000 rows of 12000 bytes).
//   BM_Memcpy          one memcpy of the whole 24-bit picture
//   BM_MemcpyByRow     the same bytes one row at a time into a one-row buffer
//   BM_DeliverLines    the filter's line delivery over a painted bitmap
//   BM_GetRow          the imaging kernel's get-row alone, every row
//   BM_FltLoadCached   the whole fltLoad of an empty cached drawing: bitmap
//                      storage, white fill, paint, delivery
// The callbacks only look at the line, so the figures are the filter's cost.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "filter/line_delivery.h"
#include "host/filter_records.h"
#include "host/imaging_kernel.h"
#include "host/vector_kernel.h"

namespace {

constexpr std::int32_t kWidth = 4000;
constexpr std::int32_t kHeight = 3000;
constexpr std::size_t kRowBytes = 12000;  // 4000 pixels of 3 bytes, already a multiple of 4
constexpr std::size_t kPictureBytes = kRowBytes * kHeight;

std::int32_t TouchLine(void*, BitmapRecord*, void* line, std::int32_t, std::int32_t, std::int32_t,
                       void*) {
    benchmark::DoNotOptimize(static_cast<unsigned char*>(line)[0]);
    benchmark::ClobberMemory();
    return 1;
}

// A painted 24-bit bitmap of the benchmark's size, every pixel different.
struct Painted {
    BitmapRecord record{};
    Painted() {
        ikInitBitmap(&record, 164, kWidth, kHeight, 24);
        if (ikAllocBitmapStorage(&record, 1) != 1) {
            std::abort();
        }
        ikFillBitmap(&record, 0xFFFFFF);
        IkDeviceContext* dc = ikGetDeviceContext(&record);
        ikReleaseDeviceContext(dc);
    }
    ~Painted() { ikFreeBitmap(&record); }
};

void SetBytes(benchmark::State& state) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(kPictureBytes));
}

void BM_Memcpy(benchmark::State& state) {
    std::vector<unsigned char> from(kPictureBytes, 0x5A), to(kPictureBytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), kPictureBytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    SetBytes(state);
}
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);

void BM_MemcpyByRow(benchmark::State& state) {
    std::vector<unsigned char> from(kPictureBytes, 0x5A), line(kRowBytes);
    for (auto _ : state) {
        for (std::int32_t i = 0; i < kHeight; ++i) {
            std::memcpy(line.data(), from.data() + kRowBytes * static_cast<std::size_t>(i),
                        kRowBytes);
            TouchLine(nullptr, nullptr, line.data(), 3, i, 1, nullptr);
        }
    }
    SetBytes(state);
}
BENCHMARK(BM_MemcpyByRow)->Unit(benchmark::kMillisecond);

void BM_DeliverLines(benchmark::State& state) {
    Painted paint;
    BitmapRecord destination{};
    for (auto _ : state) {
        if (svgf::DeliverLines(nullptr, &destination, paint.record, TouchLine, nullptr) != 1) {
            state.SkipWithError("delivery failed");
        }
    }
    SetBytes(state);
}
BENCHMARK(BM_DeliverLines)->Unit(benchmark::kMillisecond);

void BM_GetRow(benchmark::State& state) {
    Painted paint;
    std::vector<unsigned char> line(kRowBytes);
    for (auto _ : state) {
        for (std::int32_t row = 0; row < kHeight; ++row) {
            ikGetRow(&paint.record, line.data(), row, static_cast<std::int32_t>(kRowBytes));
            benchmark::DoNotOptimize(line.data());
        }
    }
    SetBytes(state);
}
BENCHMARK(BM_GetRow)->Unit(benchmark::kMillisecond);

void BM_FltLoadCached(benchmark::State& state) {
    auto* handle = static_cast<VectorHandle*>(ikAllocate(kVectorHandleSize));
    handle->field949 = kHandleBuilding;
    vkInitDrawing(handle);
    auto hostFile = std::make_unique<HostFileRecord>();
    auto* cache = static_cast<DrawingCache*>(ikAllocate(sizeof(DrawingCache)));
    cache->handle = handle;
    cache->owned = 1;
    hostFile->cache = cache;
    auto request = std::make_unique<LoadRequest>();
    BitmapRecord destination{};
    request->destination = &destination;
    request->callback = TouchLine;
    request->paintWidth = kWidth;
    request->paintHeight = kHeight;
    request->hostFile = hostFile.get();
    for (auto _ : state) {
        if (fltLoad(request.get()) != 1) {
            state.SkipWithError("fltLoad failed");
        }
    }
    SetBytes(state);
    fltFreeData(cache, 0);
}
BENCHMARK(BM_FltLoadCached)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
