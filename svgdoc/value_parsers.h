// Readers that turn one attribute value (or one style declaration value) into
// a value record.
//
// Every reader returns a status: 1 (kOk) on success, otherwise the failure
// named below; the output is written only on success unless noted. White
// space is exactly space, tab, line feed and carriage return. Nothing here
// depends on the process locale. Allocation failure throws std::bad_alloc,
// which the exports turn into -1.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/ascii.h"
#include "host/status.h"
#include "svgdoc/owned_text.h"
#include "svgdoc/value_records.h"

namespace svgf {

// A list of keywords; a keyword's index in the list is what readers store.
using KeywordList = std::span<const std::string_view>;

inline constexpr std::array<std::string_view, 10> kAlignKeywords = {
    "none",     "xMinYMin", "xMidYMin", "xMaxYMin", "xMinYMid",
    "xMidYMid", "xMaxYMid", "xMinYMax", "xMidYMax", "xMaxYMax"};
inline constexpr std::array<std::string_view, 2> kMeetOrSliceKeywords = {"meet", "slice"};

// The CSS keyword "inherit", white space around it and letter case ignored.
bool IsInherit(std::string_view text);

// Decimal conversion: the longest leading decimal number of `text` (leading
// white space, optional sign, digits with an optional point and fraction,
// optional exponent); the rest is ignored; 0 when there is none. A number
// too large for a double gives the largest finite double of its sign.
double DecimalToDouble(std::string_view text);

// `text` trimmed into `out`; -776 when nothing is left (`out` unchanged).
Status TrimCopy(std::string_view text, std::string& out);
Status TrimCopy(std::string_view text, OwnedText& out);

// Index of the first keyword equal to the trimmed text, letter case ignored;
// -776 for an empty text or when no keyword matches.
Status ParseKeyword(std::string_view text, KeywordList keywords, int& index);

// 1 when the trimmed text is a plain number: an optional leading "-", then
// digits with at most one "." and at least one digit; -776 otherwise.
Status CheckNumber(std::string_view text);

// A number followed by an optional unit ("pt", "mm", "cm", "px", "in", "em",
// "ex", "pc" or "%", letter case ignored). White space between number and
// unit makes the unit unknown. An empty text reads as 0 without unit.
// -775 for an unknown unit.
Status ParseLength(std::string_view text, LengthValue& out);

// Digits with at most one "." (anything after a lower-case "e"; an "E" is
// refused), optionally ended by
// "%"; with `trailingSpace` set, white space may also end the number and
// only white space may follow. -776 on bad syntax (a sign included);
// out.isPercent is written even then.
Status ParseNumberValue(std::string_view text, bool trailingSpace, NumberValue& out);

// The text of a reference: from the first non-white character up to the last
// ")" (excluded, kept as it stands). -776 when empty or without ")"
// (`out` unchanged).
Status ParseReference(std::string_view text, std::string& out);
Status ParseReference(std::string_view text, OwnedText& out);

// An exact copy, or with `trim` set a TrimCopy (-776 when empty).
Status CopyValue(std::string_view text, bool trim, std::string& out);

// The value without one leading "#"; any other value is copied whole.
Status ParseHref(std::string_view text, std::string& out);

// Four plain numbers separated by white space and/or commas; width and
// height must be greater than 0. -776 otherwise.
Status ParseViewBox(std::string_view text, ViewBox& out);

// An alignment keyword, then (unless "none") an optional "meet"/"slice";
// further items are ignored. "none" leaves out.meetOrSlice as it was.
// -775 for an empty value, -776 for an unknown keyword.
Status ParseAspectRatio(std::string_view text, AspectRatio& out);

// False when a comma comes before any item or directly after another comma
// (white space between them ignored); a trailing comma is fine.
bool CheckListCommas(std::string_view text);
// The offset of the first such comma; npos when there is none.
std::size_t FirstMisplacedComma(std::string_view text);

// Lengths separated by white space and/or commas, replacing `out`. -776 for
// misplaced commas; an item that is not a length ends the reading with its
// status and the entries read before it stay.
Status ParseLengthList(std::string_view text, std::vector<LengthValue>& out);

}  // namespace svgf
