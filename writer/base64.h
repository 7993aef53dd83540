// Base64 text of embedded pictures.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace svgf {

// The base64 encoding (A-Z, a-z, 0-9, "+", "/") of `data`, without "="
// padding: only the characters that carry data, ceil(4 n / 3) of them.
std::string EncodeBase64(std::span<const std::uint8_t> data);

}  // namespace svgf
