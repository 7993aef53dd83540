/*
 * Reads up to eight bytes, compares them at two offsets and seeks to the match, or back to the
 * start.
 */
#include "filter/format_probe.h"

#include <cstring>

#include "host/imaging_kernel.h"

namespace svgf {

Status ProbeFormat(std::int32_t file) {
    const std::int64_t start = ikSeek(file, 0, 1);
    if (start < 0) {
        return kReadFailed;
    }
    char head[8] = {};
    const std::int32_t got = ikRead(file, head, sizeof head);
    // Stays -1 without a match, to differ from 0, a match with nothing to skip; the seek treats
    // both as the start.
    std::int64_t skip = -1;
    if (got >= 5 && std::memcmp(head, "<?xml", 5) == 0) {
        skip = 0;
    } else if (got >= 8 && std::memcmp(head + 3, "<?xml", 5) == 0) {
        skip = 3;
    }
    if (ikSeek(file, start + (skip > 0 ? skip : 0), 0) < 0) {
        return kReadFailed;
    }
    return skip < 0 ? kNotSvg : kOk;
}

}  // namespace svgf
