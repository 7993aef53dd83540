// Recognising an XML file.
#pragma once

#include <cstdint>

#include "host/status.h"

namespace svgf {

// 1 when the file behind the imaging kernel's handle starts with "<?xml" at
// its current position or three bytes after it (any three bytes: a UTF-8
// byte-order mark among them); the file is then positioned at the "<". -9
// otherwise (the position is put back), -7 when the file cannot be sought.
Status ProbeFormat(std::int32_t file);

}  // namespace svgf
