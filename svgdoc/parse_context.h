// The load context: everything one load builds from one SVG file.
#pragma once

#include <cstdint>

namespace svgf {

// Default-constructed for each load (SVG version 1.1); its destructor releases
// the element table and the side tables, whatever the load's status.
struct ParseContext {
    double svgVersion = 1.1;  // replaced by the root's version attribute
};

}  // namespace svgf
