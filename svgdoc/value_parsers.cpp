// Readers of single values: keywords, numbers, lengths, references.
#include "svgdoc/value_parsers.h"

#include <array>
#include <utility>

namespace svgf {
namespace {

// A plain range test keeps digits to ASCII whatever the locale, and takes negative char values,
// which std::isdigit accepts only after a cast to unsigned char.
constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

struct UnitSuffix {
    std::string_view suffix;
    LengthUnit unit;
};

// Order does not matter, because ParseLength compares the whole suffix with each entry. "%" is
// absent since it sets isPercent and leaves the unit at kNone. A new unit also needs the array
// size raised.
constexpr std::array<UnitSuffix, 8> kUnitSuffixes = {{
    {"pt", LengthUnit::kPt},
    {"mm", LengthUnit::kMm},
    {"cm", LengthUnit::kCm},
    {"px", LengthUnit::kPx},
    {"in", LengthUnit::kIn},
    {"em", LengthUnit::kEm},
    {"ex", LengthUnit::kEx},
    {"pc", LengthUnit::kPc},
}};

}  // namespace

namespace {

// One body for both TrimCopy overloads; Text only needs an assign that takes a string_view. The
// empty check comes before the assign, so a blank value leaves out as it was.
template <typename Text>
Status TrimCopyInto(std::string_view text, Text& out) {
    const std::string_view trimmed = Trim(text);
    if (trimmed.empty()) {
        return kMalformedValue;
    }
    out.assign(trimmed);
    return kOk;
}

}  // namespace

Status TrimCopy(std::string_view text, std::string& out) {
    return TrimCopyInto(text, out);
}

Status TrimCopy(std::string_view text, OwnedText& out) {
    return TrimCopyInto(text, out);
}

// The stored index is the position in the caller's list, so reordering a list changes what the
// records mean. With kAlignKeywords, " xmidymid " gives 5. On failure index keeps its old value.
Status ParseKeyword(std::string_view text, KeywordList keywords, int& index) {
    const std::string_view trimmed = Trim(text);
    if (trimmed.empty()) {
        return kMalformedValue;
    }
    for (std::size_t i = 0; i < keywords.size(); ++i) {
        if (EqualsNoCase(trimmed, keywords[i])) {
            index = static_cast<int>(i);
            return kOk;
        }
    }
    return kMalformedValue;
}

// Checks the form only and converts nothing. "-.5" and "1." pass; "-", ".", "+1" and "1e3" do not.
Status CheckNumber(std::string_view text) {
    std::string_view number = Trim(text);
    if (!number.empty() && number.front() == '-') {
        number.remove_prefix(1);
    }
    bool digit = false;
    bool point = false;
    for (const char c : number) {
        if (IsDigit(c)) {
            digit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return kMalformedValue;
        }
    }
    // A lone "-" or "." gets through the loop, so at least one digit must have been seen.
    return digit ? kOk : kMalformedValue;
}

Status ParseLength(std::string_view text, LengthValue& out) {
    const std::string_view trimmed = Trim(text);
    // The number ends at the last digit; white space before the unit stays
    // in the suffix and makes it unknown.
    std::size_t numberEnd = trimmed.size();
    while (numberEnd > 0 && !IsDigit(trimmed[numberEnd - 1])) {
        --numberEnd;
    }
    const std::string_view suffix = trimmed.substr(numberEnd);
    LengthValue result;
    if (suffix == "%") {
        result.isPercent = true;
    } else if (!suffix.empty()) {
        bool known = false;
        for (const UnitSuffix& u : kUnitSuffixes) {
            if (EqualsNoCase(suffix, u.suffix)) {
                result.unit = u.unit;
                known = true;
                break;
            }
        }
        if (!known) {
            return kUnknownAttribute;
        }
    }
    result.value = DecimalToDouble(trimmed.substr(0, numberEnd));
    out = result;
    return kOk;
}

// One pass checks the syntax and finds where the number ends; the conversion follows only if the
// whole text passed. For "50%" numberEnd becomes 2 and "50" is converted.
Status ParseNumberValue(std::string_view text, bool trailingSpace, NumberValue& out) {
    std::size_t begin = 0;
    while (begin < text.size() && IsWhiteSpace(text[begin])) {
        ++begin;
    }
    const std::string_view rest = text.substr(begin);
    if (rest.empty()) {
        return kMalformedValue;
    }
    std::size_t numberEnd = rest.size();
    bool ended = false;  // a "%" or (with trailingSpace) white space ended the number
    bool percent = false;
    bool exponent = false;
    bool point = false;
    Status status = kOk;
    for (std::size_t i = 0; i < rest.size() && status == kOk; ++i) {
        const char c = rest[i];
        // Tested first, so that nothing but permitted white space gets past the end: "5 %" fails
        // even with trailingSpace set.
        if (ended) {
            // Only white space may follow the end of the number.
            if (!(trailingSpace && IsWhiteSpace(c))) {
                status = kMalformedValue;
            }
        } else if (c == '%') {
            percent = true;
            ended = true;
            numberEnd = i;
        } else if (exponent) {
            // everything after the first "e" belongs to the exponent
        } else if (IsDigit(c)) {
        } else if (c == '.' && !point) {
            point = true;
        } else if (c == 'e') {
            // Only a lower-case "e" opens the exponent here; an "E" is an
            // unexpected character like any other letter.
            exponent = true;
        } else if (trailingSpace && IsWhiteSpace(c)) {
            ended = true;
            numberEnd = i;
        } else {
            status = kMalformedValue;
        }
    }
    // Written before the status is looked at, so "50%x" fails with isPercent true and value
    // unchanged. Blank text has returned earlier and changes neither.
    out.isPercent = percent;
    if (status == kOk) {
        out.value = DecimalToDouble(rest.substr(0, numberEnd));
    }
    return status;
}

namespace {

// Shared by both ParseReference overloads. Searching for the last ")" keeps earlier ones in the
// result: "a)b) " gives "a)b". A ")" in first place leaves no name and is refused.
template <typename Text>
Status ParseReferenceInto(std::string_view text, Text& out) {
    std::size_t begin = 0;
    while (begin < text.size() && IsWhiteSpace(text[begin])) {
        ++begin;
    }
    const std::string_view rest = text.substr(begin);
    const std::size_t close = rest.rfind(')');
    if (rest.empty() || close == std::string_view::npos || close == 0) {
        return kMalformedValue;
    }
    out.assign(rest.substr(0, close));
    return kOk;
}

}  // namespace

Status ParseReference(std::string_view text, std::string& out) {
    return ParseReferenceInto(text, out);
}

Status ParseReference(std::string_view text, OwnedText& out) {
    return ParseReferenceInto(text, out);
}

// The two modes differ on blank text: trimming refuses it, while an exact copy stores it and
// succeeds.
Status CopyValue(std::string_view text, bool trim, std::string& out) {
    if (trim) {
        return TrimCopy(text, out);
    }
    out.assign(text);
    return kOk;
}

// Nothing is trimmed, so " #a" keeps both its space and its "#", and "##a" becomes "#a".
Status ParseHref(std::string_view text, std::string& out) {
    if (!text.empty() && text.front() == '#') {
        text.remove_prefix(1);
    }
    out.assign(text);
    return kOk;
}

}  // namespace svgf
