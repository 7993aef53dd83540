/*
 * Returns one constant resolution, so equal absolute lengths convert alike everywhere.
 */
#include "platform/screen.h"

namespace svgf {

ScreenResolution ScreenDpi() {
    return {96, 96};
}

}  // namespace svgf
