#include "base/ascii.h"

#include <gtest/gtest.h>

#include <string_view>

namespace svgf {
namespace {

TEST(WhiteSpace, IsExactlySpaceTabLineFeedAndCarriageReturn) {
    for (int c = 0; c < 256; ++c) {
        const bool expected = c == ' ' || c == '\t' || c == '\n' || c == '\r';
        EXPECT_EQ(IsWhiteSpace(static_cast<char>(c)), expected) << c;
    }
}

TEST(WhiteSpace, TrimLeavesTheInsideAndOtherSpaceAlone) {
    struct Case {
        std::string_view text, trimmed;
    };
    const Case cases[] = {
        {"", ""},
        {" \t\r\n", ""},
        {"  a b  ", "a b"},
        {"\va\f", "\va\f"},  // vertical tab and form feed are not white space here
        {"\xC2\xA0x", "\xC2\xA0x"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Trim(c.text), c.trimmed) << c.text;
    }
}

TEST(LetterCase, OnlyAsciiLettersAreFolded) {
    EXPECT_EQ(AsciiLowered("AbZ@[`{\xC3\x89"), "abz@[`{\xC3\x89");
    struct Case {
        std::string_view a, b;
        bool equal, starts, ends;
    };
    const Case cases[] = {
        {"File:", "file:", true, true, true},
        {"LOCALHOST", "localhost", true, true, true},
        {"a.PDF", ".pdf", false, false, true},
        {"Inherit!", "inherit", false, true, false},
        {"\xC3\x89", "\xC3\xA9", false, false, false},  // no folding beyond ASCII
        {"@", "`", false, false, false},
        {"", "", true, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EqualsNoCase(c.a, c.b), c.equal) << c.a << " " << c.b;
        EXPECT_EQ(StartsWithNoCase(c.a, c.b), c.starts) << c.a << " " << c.b;
        EXPECT_EQ(EndsWithNoCase(c.a, c.b), c.ends) << c.a << " " << c.b;
    }
}

TEST(HexDigits, EitherCaseAndNothingElse) {
    for (int c = 0; c < 256; ++c) {
        int expected = -1;
        if (c >= '0' && c <= '9') {
            expected = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            expected = c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            expected = c - 'A' + 10;
        }
        EXPECT_EQ(HexDigit(static_cast<char>(c)), expected) << c;
    }
}

}  // namespace
}  // namespace svgf
