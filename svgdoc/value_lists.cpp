// Readers of values made of several items: view boxes, aspect ratios and
// length lists.
#include <array>

#include "svgdoc/value_parsers.h"
#include "svgdoc/value_split.h"

namespace svgf {

Status ParseViewBox(std::string_view text, ViewBox& out) {
    std::array<double, 4> numbers{};
    std::size_t count = 0;
    const bool complete = ForEachItem(text, kWhiteSpaceAndComma, [&](std::string_view item) {
        if (count == numbers.size() || CheckNumber(item) != kOk) {
            // Five is a count no complete view box can have, so the test below fails for this case
            // as well.
            count = numbers.size() + 1;  // too many items, or not a number
            return false;
        }
        numbers[count++] = DecimalToDouble(item);
        return true;
    });
    // Written as "not above zero" so that a NaN would be refused along with zero and negative
    // sizes; `out` is assigned only after every test has passed.
    if (!complete || count != numbers.size() || !(numbers[2] > 0) || !(numbers[3] > 0)) {
        return kMalformedValue;
    }
    out = ViewBox{numbers[0], numbers[1], numbers[2], numbers[3]};
    return kOk;
}

Status ParseAspectRatio(std::string_view text, AspectRatio& out) {
    // Starts from the caller's value, so a lone alignment keeps the meetOrSlice already there. A
    // bad second word leaves `out` wholly unchanged.
    AspectRatio result = out;
    int item = 0;
    Status status = kOk;
    ForEachItem(text, kWhiteSpaceAndComma, [&](std::string_view word) {
        int index = 0;
        if (item == 0) {
            status = ParseKeyword(word, kAlignKeywords, index);
            result.align = static_cast<std::uint8_t>(index);
        } else {
            status = ParseKeyword(word, kMeetOrSliceKeywords, index);
            result.meetOrSlice = static_cast<std::uint8_t>(index);
        }
        ++item;
        // "none" ignores the rest; otherwise only the second item is read.
        return status == kOk && item < 2 && result.align != 0;
    });
    // No item was found, as in an empty or blank value.
    if (item == 0) {
        return kUnknownAttribute;
    }
    if (status == kOk) {
        out = result;
    }
    return status;
}

// Gives the offset of a comma that has no item before it: 0 for ",1" and 2 for "1,,2". White space
// does not separate commas, so "1, ,2" gives 3. A single trailing comma, as in "1,2,", is
// accepted.
std::size_t FirstMisplacedComma(std::string_view text) {
    bool seenItem = false;
    bool lastWasComma = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (IsWhiteSpace(c)) {
            continue;
        }
        if (c == ',') {
            if (!seenItem || lastWasComma) {
                return i;
            }
            lastWasComma = true;
        } else {
            seenItem = true;
            lastWasComma = false;
        }
    }
    return std::string_view::npos;
}

bool CheckListCommas(std::string_view text) {
    return FirstMisplacedComma(text) == std::string_view::npos;
}

Status ParseLengthList(std::string_view text, std::vector<LengthValue>& out) {
    // Splitting treats a run of separators as one and would hide a doubled comma, so commas are
    // checked first. A refusal here leaves `out` as it was, while a bad length later leaves the
    // lengths read before it.
    if (!CheckListCommas(text)) {
        return kMalformedValue;
    }
    out.clear();
    Status status = kOk;
    ForEachItem(text, kWhiteSpaceAndComma, [&](std::string_view item) {
        LengthValue length;
        status = ParseLength(item, length);
        if (status == kOk) {
            out.push_back(length);
        }
        return status == kOk;
    });
    return status;
}

}  // namespace svgf
