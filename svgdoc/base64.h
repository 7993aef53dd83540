// Base64 (RFC 4648, standard alphabet) for pictures embedded in data URIs
// (svgdoc/reference_resolver.h finds them).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "host/status.h"

namespace svgf {

// Decodes `text` into `out` (replacing its contents). White space is skipped
// wherever it stands; a "=" in the third or fourth place of a group ends the
// decoding after the bytes already complete; a short last group yields its
// complete bytes. Any other character outside the alphabet (a "=" in the
// first or second place too) is malformed data: -40 with `out` empty.
Status DecodeBase64(std::string_view text, std::vector<std::uint8_t>& out);

}  // namespace svgf
