// The style element: its media and type, and the @font-face rules of its
// style sheet.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host/status.h"

namespace AdvXMLParser {
class XmlElement;
}  // namespace AdvXMLParser

namespace svgf {

struct ParseContext;

// Media bits: "aural" 0x1, "braille" 0x2, "embossed" 0x4, "handheld" 0x8,
// "print" 0x10, "projection" 0x20, "screen" 0x40, "tty" 0x80, "tv" 0x100;
// "all" sets the nine.
inline constexpr std::uint32_t kAllMedia = 0x1FF;

// Sets one bit per item (split at space, comma, tab, line feed, carriage
// return; letter case ignored). An unknown item or one whose bit is already
// set gives -776 and ends the reading.
Status ReadMediaList(std::string_view value, std::uint32_t& media);

// The style sheet as written in `element`: its character data and CDATA
// sections (and character references), without the markers of the text
// flattening.
std::string StyleSheetText(const AdvXMLParser::XmlElement& element);

// Reads the @font-face rules of a style sheet into context.fonts. A sheet
// that does not start with "@" or "." is not read (1). Rules other than
// @font-face are passed over; an @font-face rule must have the form
//   @font-face { font-family: 'Name' ; src: url( "data:;base64, DATA" ) }
// (white space only where shown, quotes ' or " around the family) or refer to
// a local font with url("#id"), which is passed over. The first rule with
// embedded data adds one EmbeddedFont and ends the reading. -776 for a
// malformed @font-face rule or an unclosed rule.
Status ReadFontFaceRule(ParseContext& context, std::string_view sheet);

}  // namespace svgf
