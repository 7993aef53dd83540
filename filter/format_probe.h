// Recognising an SVG file by its first bytes.
#pragma once

#include <cstdint>
#include <string_view>

#include "host/status.h"

namespace svgf {

// What the probe makes of a file's first bytes: 1 and the bytes to skip
// before the XML text, or -9.
struct ProbeVerdict {
    Status status = kNotSvg;
    std::int64_t skip = 0;
};

// Judges `head`, the first bytes of a file (up to limits::kProbeLookAheadBytes).
// A file is taken when
//   - it starts with "<?xml", or has "<?xml" after any three bytes (a UTF-8
//     byte-order mark among them), which are skipped;
//   - after an optional UTF-8 byte-order mark (skipped) its first markup,
//     past white space, comments, processing instructions and one DOCTYPE,
//     is an svg start tag, with or without a namespace prefix;
//   - it starts with a UTF-16 byte-order mark (either byte order) and its
//     characters after the mark are one of the above; it is read from the
//     mark, which tells the document reader to convert it.
// Everything else is -9: a declaration anywhere else, other markup or text
// first, or a first markup that does not end within `head`.
ProbeVerdict ProbeHead(std::string_view head);

// Probes the file behind the imaging kernel's handle from its current
// position: 1 with the file positioned at the XML text (past what is
// skipped), -9 with the position put back, -7 when the file cannot be sought.
Status ProbeFormat(std::int32_t file);

}  // namespace svgf
