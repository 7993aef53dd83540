// The whole load through the exports: fltInfo, fltLoad painting a small
// picture (up to 64 by 96), fltFreeData; a load into a host's drawing; and
// the same load made tolerantly and in the full profile through fltLoadEx,
// every problem passed to a callback.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "fuzz/fuzz_host.h"
#include "fuzz/fuzz_input_file.h"
#include "host/filter_extensions.h"

namespace {

// Reads every text of the record, as a host that prints it would.
void ReadProblem(const SvgDiagnostic* problem, void* userData) {
    auto& bytes = *static_cast<std::size_t*>(userData);
    for (const char* text :
         {problem->element, problem->attribute, problem->value, problem->message}) {
        bytes += std::strlen(text);
    }
}

void LoadWithFlags(const std::string& path, std::uint32_t flags) {
    const svgf::OwnedDrawing drawing = svgf::fuzz::NewFuzzDrawing();
    auto request = std::make_unique<LoadRequest>();
    request->fileName = path.c_str();
    request->mode = 1;
    request->handle = drawing.get();
    std::size_t bytes = 0;
    // Languages given, so that the result does not follow the environment.
    const SvgLoadOptions options{
        sizeof(SvgLoadOptions), flags, ReadProblem, &bytes, nullptr, "en-US, fr", nullptr};
    fltLoadEx(request.get(), &options);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static svgf::fuzz::InputFile file;
    if (!file.Write(data, size)) {
        return 0;
    }
    // The picture's size follows the input, from one pixel to several bands
    // (a band holds at least 16 rows), so that edges and band seams are met.
    const std::size_t mix = size * 31 + (size > 0 ? data[size - 1] : 0);
    const auto width = static_cast<std::int32_t>(1 + mix % 64);
    const auto height = static_cast<std::int32_t>(1 + mix / 64 % 96);
    svgf::fuzz::InfoAndPaint(file.path(), width, height);
    const svgf::OwnedDrawing drawing = svgf::fuzz::NewFuzzDrawing();
    svgf::fuzz::LoadInto(file.path(), drawing.get());
    LoadWithFlags(file.path(), kSvgLoadTolerant);
    LoadWithFlags(file.path(), kSvgLoadFull);
    return 0;
}
