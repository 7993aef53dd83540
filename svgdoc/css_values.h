// Readers of the value grammar the full profile reads: CSS numbers
// (optional "+" or "-", an exponent in either letter case), lengths with any
// unit, and the CSS colour syntaxes. White space around a value and inside
// functional notations is allowed. Each returns 1, -776 for a malformed
// value or -775 for an unknown unit, and writes its output only on success.
#pragma once

#include <cstddef>
#include <string_view>

#include "host/status.h"
#include "svgdoc/style_record.h"
#include "svgdoc/transform_list.h"
#include "svgdoc/value_records.h"

namespace svgf {

// The CSS number at the start of `text` (no white space before it): its
// value and how many characters it took; 0 characters when there is none.
std::size_t ScanCssNumber(std::string_view text, double& value);

// The trimmed text as one CSS number; -776 otherwise.
Status ParseCssNumber(std::string_view text, double& out);

// A CSS number with an optional unit ("px", "pt", "pc", "mm", "cm", "in",
// "em", "ex", or "%", letter case ignored) and nothing else; -776 for a
// malformed number, -775 for an unknown unit.
Status ParseCssLength(std::string_view text, LengthValue& out);

// A number, or a percentage of 1 ("50%" is 0.5), clamped to 0 ... 1: the
// opacities.
Status ParseCssAlpha(std::string_view text, double& out);

// A CSS colour: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA", rgb()/rgba() with
// numbers or percentages (commas or spaces, alpha after "," or "/"),
// hsl()/hsla(), "transparent" (all resolved here into components 0 ... 255
// and ColorValue::alpha), or a name (kept as form text, trimmed, for the
// conversion's colour table).
Status ReadCssColor(std::string_view text, ColorValue& color);

// fill and stroke: "none", "currentColor", "url(#id)" with the id quoted or
// not and an optional fallback after it, or a colour.
Status ReadCssPaint(std::string_view text, Paint& paint);

// stop-color: "currentColor" or a colour.
Status ReadCssStopColor(std::string_view text, Paint& paint);

// The id of a CSS reference "url(#id)", "url('#id')" or "url("#id")",
// white space allowed inside the parentheses; `rest` is what follows ")".
// -776 for anything else.
Status ParseCssUrl(std::string_view text, std::string_view& id, std::string_view& rest);

// A transform in CSS syntax, as style sheets and style attributes give it,
// which also reads the transform attribute's own syntax: functions
// translate, translateX, translateY, scale, scaleX, scaleY, rotate (an
// angle, or an angle and a centre), skew, skewX, skewY and matrix,
// separated by white space or commas, their arguments by commas or white
// space; lengths unitless or in px, angles unitless (degrees) or in deg,
// rad, grad or turn; "none" is the empty list. -776 for anything else,
// `list` unchanged then. With `attribute`, the transform attribute's
// grammar as browsers read it: only matrix, translate, scale, rotate, skewX
// and skewY, as written, with plain numbers ("rotate(45deg)" is refused).
Status ParseCssTransform(std::string_view text, TransformList& list, bool attribute = false);

// One coordinate of transform-origin: a length in user units, or a share of
// the reference box (percentages and the keywords center, right, bottom).
struct OriginComponent {
    double value = 0.0;
    bool share = false;  // value is a fraction of the box's size
};

// transform-origin: one to three values (lengths unitless or px,
// percentages, left, center, right, top, bottom; the third, a depth, is
// passed over), keywords in either order; one value leaves the other at the
// centre. -776 for anything else.
Status ParseTransformOrigin(std::string_view text, OriginComponent& x, OriginComponent& y);

// `list` placed about the origin x, y: translate(x, y), list,
// translate(-x, -y).
void AboutOrigin(TransformList& list, double x, double y);

}  // namespace svgf
