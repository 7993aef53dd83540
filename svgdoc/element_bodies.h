// The kind-specific bodies of element records. Each field is named after the
// attribute that fills it; keyword fields hold the keyword's index in the list
// given beside them. Owned texts are std::string, or RareText for the texts
// that most elements never have; empty means "none".
//
// Shared field names (the attribute scan finds them by name):
//   xmlSpace                   "default", "preserve"
//   externalResourcesRequired  "FALSE", "TRUE" as 0, 1
//   xmlLang                    "en", "en-GB", "en-US"
//   conditions, transform, style, xmlBase, link, href
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "svgdoc/conditional_attributes.h"
#include "svgdoc/doc_text.h"
#include "svgdoc/path_data.h"
#include "svgdoc/shared_style.h"
#include "svgdoc/style_record.h"
#include "svgdoc/transform_list.h"
#include "svgdoc/value_records.h"

namespace svgf {

// The xlink attributes of an element (its href is a field of the body).
struct LinkAttributes {
    std::uint8_t type = 0;     // "simple", "extended", "locator", "arc"
    std::uint8_t show = 0;     // "embed", "other"
    std::uint8_t actuate = 0;  // "onRequest", "onLoad"
    RareText role;
    RareText title;
    RareText xlinkNamespace;  // the value of xmlns:xlink
    RareText arcrole;
};

inline constexpr LengthValue kZeroPx{0, LengthUnit::kPx, false};

// svg (kind 0).
struct SvgBody {
    std::uint8_t xmlSpace = 0;
    std::uint8_t externalResourcesRequired = 0;
    std::uint8_t xmlLang = 0;
    std::uint8_t contentStyleType = 0;   // "text/css"
    std::uint8_t contentScriptType = 0;  // "text/ecmascript"
    std::uint8_t zoomAndPan = 1;         // "disable", "magnify", "zoom"
    AspectRatio preserveAspectRatio;
    LengthValue x;
    LengthValue y;
    LengthValue width{100, LengthUnit::kNone, true};
    LengthValue height{100, LengthUnit::kNone, true};
    ViewBox viewBox;
    ConditionalAttributes conditions;
    SharedStyle style;
    RareText xmlBase;
    LinkAttributes link;
};

// g (kind 1), defs (2) and switch (8).
struct ContainerBody {
    std::uint8_t xmlSpace = 0;
    std::uint8_t externalResourcesRequired = 0;
    std::uint8_t xmlLang = 0;
    ConditionalAttributes conditions;
    TransformList transform;
    SharedStyle style;
    RareText xmlBase;
};
using GroupBody = ContainerBody;
using DefsBody = ContainerBody;

// desc (3) and title (4); the character content is not kept.
struct DescBody {
    std::uint8_t xmlSpace = 0;
    std::uint8_t xmlLang = 0;
    SharedStyle style;
    RareText xmlBase;
};

// symbol (5).
struct SymbolBody {
    std::uint8_t xmlSpace = 0;
    std::uint8_t externalResourcesRequired = 0;
    std::uint8_t xmlLang = 0;
    AspectRatio preserveAspectRatio;
    ViewBox viewBox;
    SharedStyle style;
    RareText xmlBase;
};

// use (6).
struct UseBody {
    std::uint8_t xmlSpace = 0;
    std::uint8_t externalResourcesRequired = 0;
    std::uint8_t xmlLang = 0;
    LengthValue x = kZeroPx;
    LengthValue y = kZeroPx;
    LengthValue width = kZeroPx;
    LengthValue height = kZeroPx;
    SharedStyle style;
    ConditionalAttributes conditions;
    TransformList transform;
    std::string href;  // without a leading "#"
    RareText xmlBase;
    LinkAttributes link;
};

// image (7). An embedded picture (a base64 data URI) fills `data`; any other
// reference is kept in `href` as written up to its first "," or ";".
struct ImageBody {
    std::uint8_t xmlSpace = 0;
    std::uint8_t externalResourcesRequired = 0;
    std::uint8_t xmlLang = 0;
    AspectRatio preserveAspectRatio;
    LengthValue x = kZeroPx;
    LengthValue y = kZeroPx;
    LengthValue width;
    LengthValue height;
    std::vector<std::uint8_t> data;  // decoded picture bytes
    std::uint8_t sizeGiven = 0;      // bit 0: width was given, bit 1: height
    SharedStyle style;
    ConditionalAttributes conditions;
    TransformList transform;
    std::string href;
    RareText xmlBase;
    LinkAttributes link;
    std::int32_t dataLength() const { return static_cast<std::int32_t>(data.size()); }
};

// style (9); it has no style record.
struct StyleBody {
    std::uint32_t media = 0;    // bits of ReadMediaList; 0 when absent
    std::uint8_t xmlSpace = 0;  // "preserve" (the only keyword)
    std::uint8_t type = 0;      // "text/css" (the only keyword)
    RareText xmlBase;
    std::string content;  // the element's flattened text; empty when it has none
};

// path (10).
struct PathBody {
    std::uint8_t xmlSpace = 0;
    std::uint8_t externalResourcesRequired = 0;
    std::uint8_t xmlLang = 0;
    NumberValue pathLength;
    PathData d;
    ConditionalAttributes conditions;
    TransformList transform;
    SharedStyle style;
    RareText xmlBase;
};

// rect (11). After the scan a lone rx or ry is copied to the other, and each
// is limited to half the width or height (compared as written).
struct RectBody {
    std::uint8_t xmlSpace = 0;
    std::uint8_t externalResourcesRequired = 0;
    std::uint8_t xmlLang = 0;
    LengthValue width;
    LengthValue height;
    LengthValue rx;
    LengthValue ry;
    LengthValue x;
    LengthValue y;
    TransformList transform;
    ConditionalAttributes conditions;
    SharedStyle style;
    RareText xmlBase;
};

// circle (12).
struct CircleBody {
    std::uint8_t xmlSpace = 0;
    std::uint8_t externalResourcesRequired = 0;
    std::uint8_t xmlLang = 0;
    LengthValue r;
    LengthValue cx = kZeroPx;
    LengthValue cy = kZeroPx;
    TransformList transform;
    ConditionalAttributes conditions;
    SharedStyle style;
    RareText xmlBase;
};

// ellipse (13).
struct EllipseBody {
    std::uint8_t xmlSpace = 0;
    std::uint8_t externalResourcesRequired = 0;
    std::uint8_t xmlLang = 0;
    LengthValue rx;
    LengthValue ry;
    LengthValue cx;
    LengthValue cy;
    TransformList transform;
    ConditionalAttributes conditions;
    SharedStyle style;
    RareText xmlBase;
};

// line (14).
struct LineBody {
    std::uint8_t xmlSpace = 0;
    std::uint8_t externalResourcesRequired = 0;
    std::uint8_t xmlLang = 0;
    LengthValue x1 = kZeroPx;
    LengthValue y1 = kZeroPx;
    LengthValue x2 = kZeroPx;
    LengthValue y2 = kZeroPx;
    TransformList transform;
    ConditionalAttributes conditions;
    SharedStyle style;
    RareText xmlBase;
};

// A point of a point list, each coordinate truncated toward zero.
// A point of a point list, as written.
struct ListPoint {
    double x = 0.0;
    double y = 0.0;
};

// polyline (15) and polygon (16).
struct PolyBody {
    std::uint8_t xmlSpace = 0;
    std::uint8_t externalResourcesRequired = 0;
    std::uint8_t xmlLang = 0;
    std::vector<ListPoint> points;
    TransformList transform;
    ConditionalAttributes conditions;
    SharedStyle style;
    RareText xmlBase;
    std::int32_t pointCount() const { return static_cast<std::int32_t>(points.size()); }
};

// color-profile (26); it has no style record.
struct ColorProfileBody {
    ConditionalAttributes conditions;  // stays empty
    std::string href;
    std::string name;
    RareText xmlBase;
    std::string local;
    LinkAttributes link;
    // "auto", "perceptual", "relative-colorimetric", "saturation",
    // "absolue-colorimetric"
    std::uint8_t renderingIntent = 0;
};

// div (43).
struct DivBody {
    std::uint8_t xmlSpace = 0;
    std::uint8_t xmlLang = 0;
    std::uint8_t transformMode = 0;  // "auto", "exact"
    ConditionalAttributes conditions;
    SharedStyle style;
    RareText xmlBase;
};

// p (44), span (45), region (46).
struct FlowBody {
    std::uint8_t xmlSpace = 0;
    std::uint8_t xmlLang = 0;
    ConditionalAttributes conditions;
    SharedStyle style;
    RareText xmlBase;
};

// br (47); it has no style record.
struct BrBody {
    ConditionalAttributes conditions;
    RareText xmlBase;
};

// solidColor (48).
struct SolidColorBody {
    SharedStyle style;
    RareText xmlBase;
};

}  // namespace svgf
