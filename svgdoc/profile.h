// The two ways a document is loaded.
#pragma once

#include <cstdint>

namespace svgf {

enum class Profile : std::uint8_t {
    kClassic = 0,  // the host's contract: strict or tolerant, classic records only
    kFull = 1,     // as browsers read and draw it; always tolerant
};

}  // namespace svgf
