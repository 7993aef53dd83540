// Where a save writes its document.
#pragma once

#include <string>
#include <string_view>

#include "host/status.h"

namespace svgf {

// A name that contains a "/" is used as it stands; any other name is placed
// in `currentDirectory`. 1; -13 for a missing name; -14 for an empty name or
// a path longer than the system accepts (never a shortened one).
Status ResolveOutputPath(const char* fileName, std::string_view currentDirectory,
                         std::string& path);

}  // namespace svgf
