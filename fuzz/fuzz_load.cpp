// The whole load through the exports: fltInfo, fltLoad painting a small
// picture, fltFreeData; and a load into a host's drawing.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_host.h"
#include "fuzz/fuzz_input_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static svgf::fuzz::InputFile file;
    if (!file.Write(data, size)) {
        return 0;
    }
    svgf::fuzz::InfoAndPaint(file.path(), 48, 32);
    svgf::fuzz::Drawing drawing;
    svgf::fuzz::LoadInto(file.path(), drawing.get());
    return 0;
}
