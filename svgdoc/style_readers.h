// Readers of the style-property syntaxes that are more than a keyword, a
// number or a length: colours, paints, angles, references, colour profiles
// and dash arrays. Used by the presentation attributes, SetStyleProperty and
// element parsers that read one of these syntaxes for their own attributes.
// Each returns 1 or the value's error; a failing reader leaves what it had
// already changed (for example rgb( components read before a bad one).
#pragma once

#include <string_view>

#include "host/status.h"
#include "svgdoc/style_record.h"

namespace svgf {

// "#..." kept whole (form hex), "rgb(r, g, b)" with optional "%" per
// component (form components, text released), anything else kept whole
// (form text). -776 for a bad rgb( component or more than three.
Status ReadColor(std::string_view value, ColorValue& color);

// fill and stroke: "none", "currentColor", "url(#id)" (kind reference, the
// id in color.text; -776 without ")") or a colour.
Status ReadPaint(std::string_view value, Paint& paint);

// stop-color: "currentColor" or a colour (no references).
Status ReadStopColor(std::string_view value, Paint& paint);

// An optionally signed number with at most one "." and an optional unit
// "deg", "grad" or "rad" (letter case ignored; none means degrees).
Status ReadAngle(std::string_view value, AngleValue& angle);

// clip-path and the markers: "none" (mode 0, id released) or "url(#id)"
// (mode 1); anything else -776.
Status ReadReferenceValue(std::string_view value, ReferenceValue& reference);

// "auto", "sRGB", "url(#id)" or a profile name.
Status ReadColorProfile(std::string_view value, ColorProfileValue& profile);

// "none", or a list of lengths separated by white space and/or commas.
Status ReadDashArray(std::string_view value, DashArray& dashes);

}  // namespace svgf
