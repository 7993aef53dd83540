// The base64 decoder and the data-reference split on any text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "svgdoc/base64.h"
#include "svgdoc/reference_resolver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::uint8_t> out;
    if (svgf::DecodeBase64(text, out) == svgf::kOk && out.size() > text.size() / 4 * 3 + 3) {
        std::abort();  // more bytes than the text can hold
    }
    const std::string_view payload = svgf::FindBase64Payload(text);
    if (!payload.empty()) {
        const svgf::Status status = svgf::DecodeBase64(payload, out);
        if (status != svgf::kOk && (status != svgf::kBadPicture || !out.empty())) {
            std::abort();  // malformed data gives -40 and nothing decoded
        }
    }
    svgf::ReferenceHead(text);
    return 0;
}
