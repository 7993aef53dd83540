// Readers of single attribute values.
#include "svgdoc/value_parsers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "svgdoc/style_properties.h"
#include "svgdoc/transform_list.h"

namespace svgf {
namespace {

TEST(DecimalToDouble, TakesTheLongestLeadingNumber) {
    struct Case {
        const char* text;
        double expected;
    };
    // Reading stops where the number ends, so units and other trailing text do no harm: "1e3px" is
    // 1000, and "1.5E" is 1.5 because an exponent needs digits. Text without a number gives 0,
    // which a caller can't tell from a real 0. Words and forms that strtod would accept, such as
    // inf, nan and 0x10, do not count, and a vertical tab is not skipped as white space.
    const Case cases[] = {
        {"1.5", 1.5},   {" \t\n\r-2.25", -2.25},
        {"+3", 3},      {".5", 0.5},
        {"5.", 5},      {"1e3px", 1000},
        {"1.5E", 1.5},  {"2e+2", 200},
        {"7e-1x", 0.7}, {"10-20", 10},
        {"abc", 0},     {"", 0},
        {"-", 0},       {"+-1", 0},
        {"inf", 0},     {"nan", 0},
        {"0x10", 0},    {"\v1", 0},
        {"1e-400", 0},  {"1,5", 1},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(DecimalToDouble(c.text), c.expected) << '"' << c.text << '"';
    }
    // Values too large for a double become the largest finite one with the same sign, never
    // infinity.
    EXPECT_EQ(DecimalToDouble("1e400"), std::numeric_limits<double>::max());
    EXPECT_EQ(DecimalToDouble("-1e400"), -std::numeric_limits<double>::max());
    // Overflow is judged on the whole value and not on the exponent alone: this is 1e-10 times
    // 1e320, so 1e310, which is still too large.
    EXPECT_EQ(DecimalToDouble("0.0000000001e320"), std::numeric_limits<double>::max());
    // The product is 1e-325, below the smallest double above zero, and so rounds to 0.
    EXPECT_EQ(DecimalToDouble("100000e-330"), 0.0);
}

// A host may run with a locale whose decimal separator is a comma; numbers in
// SVG text always use a point.
class CommaLocale : public ::testing::Test {
  protected:
    // An installed locale is tried first, then one is built and tried again, and the test is
    // skipped if neither works.
    void SetUp() override {
        // The name is copied into a string because later setlocale calls may overwrite the buffer
        // behind the returned pointer.
        saved_ = std::setlocale(LC_ALL, nullptr);
        if (!TrySet()) {
            BuildLocale();
        }
        if (!TrySet()) {
            GTEST_SKIP() << "no locale with a decimal comma available";
        }
    }
    // This also runs after a skip in SetUp. The locale belongs to the whole process, so it has to
    // be put back or later tests would run with the decimal comma.
    void TearDown() override {
        std::setlocale(LC_ALL, saved_.c_str());
        // A non-empty dir_ means that BuildLocale made a directory, whether or not localedef then
        // succeeded.
        if (!dir_.empty()) {
            unsetenv("LOCPATH");
            std::filesystem::remove_all(dir_);
        }
    }

  private:
    // On success the locale stays in force for the test body.
    static bool TrySet() {
        // Both spellings of the encoding are tried because systems list their locales under
        // different names.
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
            // An accepted name is not enough: the separator is checked too, since the test proves
            // nothing under a locale that uses a point.
            if (std::setlocale(LC_ALL, name) != nullptr &&
                std::localeconv()->decimal_point[0] == ',') {
                return true;
            }
        }
        return false;
    }
    // Compiles a German locale into a private directory when localedef and
    // the locale sources are installed.
    void BuildLocale() {
        // mkdtemp replaces the X characters in place, so it needs a writable string, which
        // afterwards holds the real directory name.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "svgf-locale-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            return;
        }
        // Recorded before localedef runs, so that TearDown removes the directory even if the build
        // fails.
        dir_ = pattern;
        // The output is named de_DE.UTF-8, the first name TrySet asks for, inside the directory
        // that LOCPATH will point to.
        const std::string command =
            "localedef -i de_DE -f UTF-8 '" + dir_ + "/de_DE.UTF-8' >/dev/null 2>&1";
        // If the command fails LOCPATH stays as it was, the second TrySet finds nothing new and
        // the test is skipped.
        if (std::system(command.c_str()) == 0) {
            setenv("LOCPATH", dir_.c_str(), 1);
        }
    }

    // Name of the locale in force before the test.
    std::string saved_;
    // Directory of the built locale, empty if none was made.
    std::string dir_;
};

TEST_F(CommaLocale, NumbersStillUseThePoint) {
    // A reader that follows the locale, such as strtod, would stop at the point and give 1. The
    // numbers in this test are exact in binary, so plain equality is enough.
    EXPECT_EQ(DecimalToDouble("1.5"), 1.5);
    LengthValue length;
    ASSERT_EQ(ParseLength("2.5px", length), kOk);
    EXPECT_EQ(length.value, 2.5);
    NumberValue number;
    ASSERT_EQ(ParseNumberValue("0.25%", false, number), kOk);
    // The percent sign does not scale the number: 0.25% is stored as 0.25.
    EXPECT_EQ(number.value, 0.25);
    // The comma is no decimal separator for the checks either, even when the locale says it is.
    EXPECT_EQ(CheckNumber("1,5"), kMalformedValue);
    ViewBox box;
    ASSERT_EQ(ParseViewBox("0.5 0 100.5 50", box), kOk);
    EXPECT_EQ(box.width, 100.5);

    TransformList list;
    ASSERT_EQ(ParseTransformList("scale(0.5) rotate(22.5)", list), kOk);
    ASSERT_EQ(list.size(), 2u);
    // A single scale factor is copied to the second slot, so both hold 0.5.
    EXPECT_EQ(list[0].values[1], 0.5);
    EXPECT_EQ(list[1].values[0], 22.5);

    StyleRecord style;
    // Style properties go through their own entry point, so floats, angles and colour percentages
    // are checked there as well.
    ASSERT_EQ(SetStyleProperty(style, "stroke-opacity", "0.75", 1.1), kOk);
    EXPECT_EQ(style.strokeOpacity, 0.75f);
    ASSERT_EQ(SetStyleProperty(style, "glyph-orientation-horizontal", "1.5rad", 1.1), kOk);
    EXPECT_EQ(style.glyphOrientationHorizontal.angle, 1.5);
    ASSERT_EQ(SetStyleProperty(style, "fill", "rgb(12.5%, 0, 0)", 1.1), kOk);
    EXPECT_EQ(style.fill.color.red.value, 12.5);
    // The locale really is one with a decimal comma.
    EXPECT_EQ(std::localeconv()->decimal_point[0], ',');
}

TEST(TrimCopy, DropsOnlyTheFourWhiteSpaceCharacters) {
    std::string out = "old";
    EXPECT_EQ(TrimCopy(" \t\r\n a b \n", out), kOk);
    EXPECT_EQ(out, "a b");
    // A vertical tab and a form feed are ordinary characters here and stay at both ends.
    EXPECT_EQ(TrimCopy("\va\f", out), kOk);
    EXPECT_EQ(out, "\va\f");
    // White space alone is an error and not an empty result. Both failing calls leave the earlier
    // value in place, as the last check shows.
    EXPECT_EQ(TrimCopy(" \t\r\n", out), kMalformedValue);
    EXPECT_EQ(TrimCopy("", out), kMalformedValue);
    EXPECT_EQ(out, "\va\f");
}

TEST(ParseKeyword, IgnoresCaseAndSurroundingWhiteSpace) {
    // The index that comes back is the keyword's position in this list, so the order of a list is
    // part of its meaning.
    constexpr std::string_view list[] = {"butt", "round", "square"};
    struct Case {
        const char* text;
        Status status;
        int index;
    };
    // The whole trimmed text has to match, so neither the prefix "roun" nor "round x" passes. The
    // word "inherit" gets no special treatment and fails when the list lacks it.
    const Case cases[] = {
        {"round", kOk, 1},
        {" Round ", kOk, 1},
        {"\tSQUARE\r\n", kOk, 2},
        {"butt", kOk, 0},
        {"", kMalformedValue, -1},
        {"   ", kMalformedValue, -1},
        {"roun", kMalformedValue, -1},
        {"round x", kMalformedValue, -1},
        {"inherit", kMalformedValue, -1},
    };
    for (const Case& c : cases) {
        // The failing rows expect this -1 to be there after the call.
        int index = -1;
        EXPECT_EQ(ParseKeyword(c.text, list, index), c.status) << '"' << c.text << '"';
        EXPECT_EQ(index, c.index) << '"' << c.text << '"';
    }
}

TEST(CheckNumber, AcceptsOnlyPlainNumbers) {
    struct Case {
        const char* text;
        Status status;
    };
    // This is stricter than DecimalToDouble, which reads "+1", "1e5" and "1px" without complaint.
    // One point is allowed at either end of the digits, but at least one digit is needed, so ".5"
    // and "5." pass and "." does not.
    const Case cases[] = {
        {"12", kOk},
        {"-0.5", kOk},
        {".5", kOk},
        {"5.", kOk},
        {" 7 ", kOk},
        {"+1", kMalformedValue},
        {"1e5", kMalformedValue},
        {"1 2", kMalformedValue},
        {"--1", kMalformedValue},
        {"-", kMalformedValue},
        {".", kMalformedValue},
        {"1.2.3", kMalformedValue},
        {"", kMalformedValue},
        {"1px", kMalformedValue},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckNumber(c.text), c.status) << '"' << c.text << '"';
    }
}

TEST(ParseLength, UnitsAndTheirSpelling) {
    struct Case {
        const char* text;
        Status status;
        double value;
        LengthUnit unit;
        bool percent;
    };
    // Units ignore case and must follow the number directly, so "10 px" fails. In "1e3px" the e
    // belongs to the exponent, but in "1.5E" no digits follow, and the E is left over as an
    // unknown unit. An empty text is a valid 0. Bad units give kUnknownAttribute and not
    // kMalformedValue.
    const Case cases[] = {
        {"10", kOk, 10, LengthUnit::kNone, false},
        {"10px ", kOk, 10, LengthUnit::kPx, false},
        {"10PX", kOk, 10, LengthUnit::kPx, false},
        {"10%", kOk, 10, LengthUnit::kNone, true},
        {" 2.5pt", kOk, 2.5, LengthUnit::kPt, false},
        {"3mm", kOk, 3, LengthUnit::kMm, false},
        {"3cm", kOk, 3, LengthUnit::kCm, false},
        {"1in", kOk, 1, LengthUnit::kIn, false},
        {"2em", kOk, 2, LengthUnit::kEm, false},
        {"2ex", kOk, 2, LengthUnit::kEx, false},
        {"1pc", kOk, 1, LengthUnit::kPc, false},
        {"-4", kOk, -4, LengthUnit::kNone, false},
        {"1e3px", kOk, 1000, LengthUnit::kPx, false},
        {"", kOk, 0, LengthUnit::kNone, false},
        {"x5", kOk, 0, LengthUnit::kNone, false},  // the number part is not checked
        {"10 px", kUnknownAttribute, 0, LengthUnit::kNone, false},
        {"1.5E", kUnknownAttribute, 0, LengthUnit::kNone, false},
        {"auto", kUnknownAttribute, 0, LengthUnit::kNone, false},
        {"5q", kUnknownAttribute, 0, LengthUnit::kNone, false},
        {"5%%", kUnknownAttribute, 0, LengthUnit::kNone, false},
    };
    for (const Case& c : cases) {
        // No row expects -1, and the percent flag starts as true, so a plain number must clear it
        // and not just leave it alone.
        LengthValue out{-1, LengthUnit::kMm, true};
        EXPECT_EQ(ParseLength(c.text, out), c.status) << '"' << c.text << '"';
        if (c.status == kOk) {
            EXPECT_EQ(out.value, c.value) << '"' << c.text << '"';
            EXPECT_EQ(out.unit, c.unit) << '"' << c.text << '"';
            EXPECT_EQ(out.isPercent, c.percent) << '"' << c.text << '"';
        } else {
            EXPECT_EQ(out.value, -1) << "nothing stored for \"" << c.text << '"';
        }
    }
}

TEST(ParseNumberValue, PercentExponentAndTrailingSpace) {
    struct Case {
        const char* text;
        // Says whether white space may follow the number; leading white space is accepted either
        // way.
        bool trailingSpace;
        Status status;
        double value;
        bool percent;
    };
    // Only a lower-case e opens an exponent, and after it the text is no longer checked, so "1e2
    // x" passes as 100 while "1E2" fails. No sign is allowed in front. With trailingSpace set,
    // only white space may follow: "50 5" and "50 ." still fail.
    const Case cases[] = {
        {"50%", false, kOk, 50, true},
        {"1e-2", false, kOk, 0.01, false},
        {"2.5e1%", false, kOk, 25, true},
        {"1e2 x", false, kOk, 100, false},  // anything goes after the "e"
        {"1E2", false, kMalformedValue, 0, false},
        {" 2.5", false, kOk, 2.5, false},
        {"-1", false, kMalformedValue, 0, false},
        {"+1", false, kMalformedValue, 0, false},
        {"50% ", false, kMalformedValue, 0, true},
        {"50% ", true, kOk, 50, true},
        {"50 ", false, kMalformedValue, 0, false},
        {"50 \t", true, kOk, 50, false},
        {"50 5", true, kMalformedValue, 0, false},
        {"50 .", true, kMalformedValue, 0, false},
        {"1.2.3", false, kMalformedValue, 0, false},
        {"5px", false, kMalformedValue, 0, false},
        {"", false, kMalformedValue, 0, false},
        {"  ", true, kMalformedValue, 0, false},
    };
    for (const Case& c : cases) {
        NumberValue out{-7, false};
        EXPECT_EQ(ParseNumberValue(c.text, c.trailingSpace, out), c.status)
            << '"' << c.text << '"' << c.trailingSpace;
        // The flag is checked on failing rows too: "50% " without trailingSpace is refused, yet
        // isPercent has already been set. Callers must not rely on an untouched record after an
        // error.
        EXPECT_EQ(out.isPercent, c.percent) << '"' << c.text << '"';
        // Unlike the flag, the value is stored only on success, so a failing row keeps the -7.
        EXPECT_DOUBLE_EQ(out.value, c.status == kOk ? c.value : -7) << '"' << c.text << '"';
    }
}

TEST(ParseReference, UpToTheLastClosingParenthesis) {
    struct Case {
        const char* text;
        Status status;
        const char* id;
    };
    // The text begins with the id, without an opening parenthesis. White space in front is
    // dropped, but white space before the closing parenthesis is kept. The cut is at the last
    // parenthesis, so "a)b)" gives "a)b", and what follows it, such as "red", is ignored. An empty
    // id or a missing parenthesis fails.
    const Case cases[] = {
        {"abc)", kOk, "abc"},
        {"a b )", kOk, "a b "},
        {"  g1) red", kOk, "g1"},
        {"a)b)", kOk, "a)b"},
        {"abc", kMalformedValue, "old"},
        {")", kMalformedValue, "old"},
        {"", kMalformedValue, "old"},
        {"  ", kMalformedValue, "old"},
    };
    for (const Case& c : cases) {
        // Failing rows expect "old" back, so an error must not clear the caller's string.
        std::string out = "old";
        EXPECT_EQ(ParseReference(c.text, out), c.status) << '"' << c.text << '"';
        EXPECT_EQ(out, c.id) << '"' << c.text << '"';
    }
}

TEST(CopyValueAndHref, KeepTheTextAsWritten) {
    std::string out;
    // The flag asks for trimming. Without it even an empty value is copied as it is; with it a
    // blank value is an error, as in TrimCopy.
    EXPECT_EQ(CopyValue("  a ", false, out), kOk);
    EXPECT_EQ(out, "  a ");
    EXPECT_EQ(CopyValue("", false, out), kOk);
    EXPECT_EQ(out, "");
    EXPECT_EQ(CopyValue("  a ", true, out), kOk);
    EXPECT_EQ(out, "a");
    EXPECT_EQ(CopyValue(" ", true, out), kMalformedValue);

    EXPECT_EQ(ParseHref("#id1", out), kOk);
    EXPECT_EQ(out, "id1");
    EXPECT_EQ(ParseHref("picture.png", out), kOk);
    EXPECT_EQ(out, "picture.png");
    // Just one leading # is removed, and a value without one is kept whole.
    EXPECT_EQ(ParseHref("##x", out), kOk);
    EXPECT_EQ(out, "#x");
}

TEST(ParseViewBox, FourNumbersWithPositiveSize) {
    struct Case {
        const char* text;
        Status status;
    };
    // Commas and white space separate in any mix and number. Width and height must be above zero,
    // a fifth number is an error, and exponents are refused, so "1e2" fails although it would mean
    // a valid 100.
    const Case cases[] = {
        {"0 0 100 50", kOk},
        {"0,0,100,50", kOk},
        {" 0 ,\t0\n100 ,, 50 ", kOk},
        {"0 0 0 50", kMalformedValue},
        {"0 0 100 -1", kMalformedValue},
        {"0 0 100", kMalformedValue},
        {"0 0 100 50 7", kMalformedValue},
        {"0 0 1e2 50", kMalformedValue},
        {"", kMalformedValue},
        {"a 0 100 50", kMalformedValue},
    };
    for (const Case& c : cases) {
        // The nines show whether a refused text has written to the box.
        ViewBox box{9, 9, 9, 9};
        EXPECT_EQ(ParseViewBox(c.text, box), c.status) << '"' << c.text << '"';
        if (c.status == kOk) {
            // The accepted rows all spell the same box, so one set of expected numbers serves
            // them.
            EXPECT_EQ(box.minX, 0);
            EXPECT_EQ(box.minY, 0);
            EXPECT_EQ(box.width, 100);
            EXPECT_EQ(box.height, 50);
        } else {
            EXPECT_EQ(box.width, 9) << '"' << c.text << '"';
        }
    }
}

TEST(ParseAspectRatio, AlignmentThenMeetOrSlice) {
    struct Case {
        const char* text;
        Status status;
        // The numbers run through x first and then y: none is 0, xMinYMin 1, xMinYMid 4, xMidYMid
        // 5 and xMaxYMax 9.
        int align;
        // 0 is meet and 1 is slice. An alignment on its own leaves this field alone, so "xminymin"
        // keeps the 1. After "none" the second word is not looked at, so even "bogus" passes, and
        // words after the second are ignored.
        int meetOrSlice;
    };
    // The record starts with align 5 and meetOrSlice 1 so that "left as it
    // was" shows.
    const Case cases[] = {
        {"xMidYMid slice", kOk, 5, 1},
        {"none slice", kOk, 0, 1},
        {"none bogus", kOk, 0, 1},
        {"xminymin", kOk, 1, 1},
        {"xMaxYMax meet", kOk, 9, 0},
        {"xMinYMid,meet extra", kOk, 4, 0},
        {"defer xMidYMid", kMalformedValue, 5, 1},
        {"xMidYMid stretch", kMalformedValue, 5, 1},
        {"", kUnknownAttribute, 5, 1},
        {" , ", kUnknownAttribute, 5, 1},
    };
    for (const Case& c : cases) {
        AspectRatio ratio{5, 1};
        EXPECT_EQ(ParseAspectRatio(c.text, ratio), c.status) << '"' << c.text << '"';
        EXPECT_EQ(ratio.align, c.align) << '"' << c.text << '"';
        EXPECT_EQ(ratio.meetOrSlice, c.meetOrSlice) << '"' << c.text << '"';
    }
}

TEST(LengthLists, CommasAndItems) {
    struct Case {
        const char* text;
        // The result expected from CheckListCommas. A comma may end the list but not begin it, and
        // two commas need an item between them, even when white space stands there.
        bool commasOk;
        Status status;
        // Entries expected after the call, used only for rows that get past the comma check.
        std::size_t count;
    };
    const Case cases[] = {
        {"5 3, 2", true, kOk, 3},
        {"5,", true, kOk, 1},
        {"", true, kOk, 0},
        {",5", false, kMalformedValue, 0},
        {"5,,3", false, kMalformedValue, 0},
        {"5, \t ,3", false, kMalformedValue, 0},
        {"5px 3q 2", true, kUnknownAttribute, 1},  // entries before the bad item stay
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckListCommas(c.text), c.commasOk) << '"' << c.text << '"';
        // Four entries are put in beforehand to tell a replaced list from an untouched one.
        std::vector<LengthValue> out(4);
        EXPECT_EQ(ParseLengthList(c.text, out), c.status) << '"' << c.text << '"';
        // Bad commas are found before anything is stored, so the four old entries stay. A bad unit
        // shows up only during reading, when the old entries are gone and the good ones before it
        // are in.
        EXPECT_EQ(out.size(), c.status == kMalformedValue ? 4 : c.count) << '"' << c.text << '"';
    }

    // A long list checks that no entry is lost as the list grows: 45 items come back, the last at
    // index 44 with the value 45, and the space at the end adds none.
    std::string many;
    for (int i = 1; i <= 45; ++i) {
        many += std::to_string(i) + "mm ";
    }
    std::vector<LengthValue> out;
    ASSERT_EQ(ParseLengthList(many, out), kOk);
    ASSERT_EQ(out.size(), 45u);
    EXPECT_EQ(out[44].value, 45);
    EXPECT_EQ(out[44].unit, LengthUnit::kMm);
}

}  // namespace
}  // namespace svgf
