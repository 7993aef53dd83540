// The whole load through the exports: fltInfo, fltLoad painting a small
// picture (up to 64 by 96), fltFreeData; and a load into a host's drawing.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_host.h"
#include "fuzz/fuzz_input_file.h"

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
    svgf::fuzz::Drawing drawing;
    svgf::fuzz::LoadInto(file.path(), drawing.get());
    return 0;
}
