// Decimal numbers read as std::from_chars reads them: the same bits, end and
// error, through the quick path and past it.
#include "base/decimal_read.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

namespace svgf {
namespace {

void ExpectSameAsFromChars(const std::string& text) {
    double quick = 1234.5;
    double expected = 1234.5;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    const std::from_chars_result a = ReadDecimal(first, last, quick);
    const std::from_chars_result b = std::from_chars(first, last, expected);
    EXPECT_EQ(a.ptr - first, b.ptr - first) << text;
    EXPECT_EQ(a.ec, b.ec) << text;
    EXPECT_EQ(std::memcmp(&quick, &expected, sizeof quick), 0)
        << text << ": " << quick << " against " << expected;
}

TEST(DecimalRead, ReadsAsFromCharsReads) {
    // Plain numbers, their edges (15 and 16 digits, 22 and 23 after the
    // point), what the quick path leaves to from_chars, and what is no
    // number at all.
    const char* const cases[] = {
        "0",
        "-0",
        "7",
        "-7",
        "12.5",
        "-12.5",
        ".5",
        "-.5",
        "5.",
        "0.1",
        "0.3",
        "2.675",
        "123456789012345",
        "1234567890123456",
        "9007199254740993",
        "0.0000000000000000000001",
        "0.00000000000000000000001",
        "000000000000000000000000012",
        "1.000000000000000000000",
        "99999999999999.9",
        "3.14159265358979",
        "1e5",
        "1E-5",
        "2e",
        "2e+",
        "1.5e300",
        "1e400",
        "1e-400",
        "inf",
        "nan",
        "-",
        ".",
        "-.",
        "",
        "+1",
        "12px",
        "4,5",
        "1..2",
        "0x10",
        "1797693134862315.7",
    };
    for (const char* c : cases) {
        ExpectSameAsFromChars(c);
    }
}

TEST(DecimalRead, RandomNumbersReadToTheBit) {
    std::mt19937_64 rng(28);
    for (int i = 0; i < 200000; ++i) {
        std::string text;
        if (rng() % 4 == 0) {
            text += '-';
        }
        const int whole = static_cast<int>(rng() % 12);
        for (int d = 0; d < whole; ++d) {
            text += static_cast<char>('0' + rng() % 10);
        }
        if (rng() % 3 != 0) {
            text += '.';
            const int fraction = static_cast<int>(rng() % (rng() % 8 == 0 ? 25 : 8));
            for (int d = 0; d < fraction; ++d) {
                text += static_cast<char>('0' + rng() % 10);
            }
        }
        if (rng() % 16 == 0) {
            text += 'e';
            text += std::to_string(static_cast<int>(rng() % 40) - 20);
        }
        ExpectSameAsFromChars(text);
    }
}

}  // namespace
}  // namespace svgf
