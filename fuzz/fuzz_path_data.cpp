// Path data (the d attribute) on any text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "svgdoc/path_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    svgf::PathData path;
    svgf::ReadPathData(std::string_view(reinterpret_cast<const char*>(data), size), path);
    return 0;
}
