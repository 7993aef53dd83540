// The screen resolution that lengths in absolute units are converted with.
#pragma once

namespace svgf {

struct ScreenResolution {
    int x;  // logical pixels per inch, horizontally
    int y;  // and vertically
};

// There is no screen to ask here: the filter runs inside a host process that
// may have no display at all, so this is the standard 96 dpi on both axes.
ScreenResolution ScreenDpi();

}  // namespace svgf
