// Attribute names the full profile takes without drawing anything for them.
#pragma once

#include <string_view>

namespace svgf {

// True for a name that browsers accept on any SVG element and that changes
// nothing drawn: data-* and aria-* attributes, event handlers (on...),
// role, tabindex, focusable, lang, text-orientation (read from style
// declarations only), baseProfile, version,
// contentScriptType, contentStyleType, zoomAndPan, and the core and
// conditional names where the element keeps no slot for them. The full
// profile passes over such a name without a warning where its element does
// not take it.
bool IsSilentInFullProfile(std::string_view name);

// True for a CSS property that editors write into every style attribute
// and that changes nothing the full profile draws at its usual value:
// vendor properties (those starting "-inkscape-"), the font-variant-*
// longhands, font-feature-settings and the like, the
// text-decoration-* longhands, shape-padding, solid-color and
// solid-opacity. Style declarations of them pass without a warning.
bool IsSilentPropertyInFullProfile(std::string_view name);

}  // namespace svgf
