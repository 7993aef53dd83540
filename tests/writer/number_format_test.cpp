/*
 * Checks the number formatter by turning doubles and 32-bit integers into strings through small
 * wrappers and comparing them with expected text. Fixed tables cover zeros, rounding, non-finite
 * values and the switch to an exponent, while a seeded sweep compares results with the C library's
 * snprintf. Plain notation is checked both against the exponent form and at the extremes of
 * double. The locale test changes process-wide state and restores it, because the snprintf
 * comparison relies on the C locale.
 */
#include "writer/number_format.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <locale>
#include <string>
#include <vector>

namespace svgf {
namespace {

// The buffer is not cleared first; the formatter's result marks where the string ends, so no
// terminator is needed.
std::string Number(double value) {
    char text[kNumberTextSize];
    return std::string(text, FormatNumber(value, text));
}

std::string Int(std::int32_t value) {
    char text[kNumberTextSize];
    return std::string(text, FormatInt(value, text));
}

struct NumberCase {
    double value;
    const char* text;
};

TEST(NumberFormat, GivesTheDigitsOfPercentG) {
    // Six significant digits decide the form: 999999.4 rounds to 999999 and stays plain, while
    // 999999.5 rounds up to 1000000, whose exponent 6 calls for "1e+06". At the small end, 0.0001
    // stays plain and 0.00001 does not.
    const NumberCase cases[] = {
        {0.0, "0"},
        {-0.0, "-0"},
        {1.0, "1"},
        {1.5, "1.5"},
        {0.1 * 15, "1.5"},
        {0.435, "0.435"},
        {870.0 / 2000.0, "0.435"},
        {123456.0, "123456"},
        {999999.4, "999999"},
        {999999.5, "1e+06"},
        {1e6, "1e+06"},
        {1234567.0, "1.23457e+06"},
        {1e100, "1e+100"},
        {0.0001, "0.0001"},
        {0.00001, "1e-05"},
        {0.000123456789, "0.000123457"},
        {-2.5e-7, "-2.5e-07"},
        {1e-300, "1e-300"},
        {5e-324, "4.94066e-324"},
        // Not numbers in SVG: the largest finite value of the sign, and 0.
        {std::numeric_limits<double>::infinity(), "1.79769e+308"},
        {-std::numeric_limits<double>::infinity(), "-1.79769e+308"},
        {std::nan(""), "0"},
    };
    for (const NumberCase& c : cases) {
        EXPECT_EQ(Number(c.value), c.text) << c.text;
    }
}

// Against the C library's own "%g" (this test runs in the C locale) over
// every decade, including values next to rounding ties and decade edges.
TEST(NumberFormat, MatchesPrintfOverEveryDecade) {
    // A fixed seed gives the same values on every run, so a mismatch can be reproduced.
    std::uint64_t seed = 42;
    auto next = [&seed] {
        seed = seed * 6364136223846793005u + 1442695040888963407u;
        // Dropping 11 bits leaves 53, which a double holds exactly; dividing by 2^53 below then
        // gives a fraction under 1.
        return seed >> 11;
    };
    std::vector<double> values;
    for (int e = -8; e <= 9; ++e) {
        const double decade = std::pow(10.0, e);
        for (int i = 0; i < 20000; ++i) {
            values.push_back(decade *
                             (1.0 + 9.0 * static_cast<double>(next()) / 9007199254740992.0));
        }
        for (double m :
             {1.0, 9.999995, 9.9999949999, 9.99999500001, 1.000005, 1.2345650, 0.9999995}) {
            const double v = m * decade;
            // Adds the closest double on either side, where a rounding error would show first;
            // 1e300 only sets the upward direction.
            values.insert(values.end(), {v, std::nextafter(v, 0.0), std::nextafter(v, 1e300), -v});
        }
        for (int k = 0; k < 1000; ++k) {  // short decimals, as coordinates mostly are
            values.push_back(std::round(static_cast<double>(next() % 100000000)) / 1000.0 * decade);
        }
    }
    int mismatches = 0;
    for (double v : values) {
        char expected[64];
        std::snprintf(expected, sizeof expected, "%g", v);
        // Mismatches past the tenth are still counted but no longer printed, which keeps a broad
        // failure readable.
        if (Number(v) != expected && ++mismatches <= 10) {
            ADD_FAILURE() << std::hexfloat << v << std::defaultfloat << ": " << Number(v)
                          << " instead of " << expected;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

std::string Plain(double value) {
    char text[kPlainNumberTextSize];
    return std::string(text, FormatPlainNumber(value, text));
}

TEST(NumberFormat, PlainNotationWhereGWouldWriteAnExponent) {
    // Rounding to six digits comes before zeros fill the places, so -1234567 gives -1234570.
    const NumberCase cases[] = {
        {2e6, "2000000"},
        {999999.5, "1000000"},
        {-1234567.0, "-1234570"},
        {8.7e-5, "0.000087"},
        {-2.5e-7, "-0.00000025"},
        {0.000123456789, "0.000123457"},
        {123456.0, "123456"},
        {0.5, "0.5"},
        {0.0, "0"},
        {std::nan(""), "0"},
    };
    for (const NumberCase& c : cases) {
        EXPECT_EQ(Plain(c.value), c.text) << c.text;
    }
    // The extremes fill the room they were given and no more.
    const std::string largest = Plain(-std::numeric_limits<double>::infinity());
    // The largest double has 309 digits before the point: six significant ones and 303 zeros.
    EXPECT_EQ(largest, "-179769" + std::string(303, '0'));
    const std::string smallest = Plain(5e-324);
    // 4.94066e-324 has its first digit in decimal place 324, hence 323 zeros after the point.
    EXPECT_EQ(smallest, "0." + std::string(323, '0') + "494066");
    EXPECT_LE(smallest.size(), kPlainNumberTextSize);
}

// Every value "%g" writes without an exponent comes out the same; every other
// reads back as the same double as the "%g" text.
TEST(NumberFormat, PlainNotationKeepsTheDigitsOfG) {
    for (int e = -330; e <= 308; ++e) {
        for (const double m : {1.0, 1.5, 9.999995, 3.14159265, -7.25}) {
            const double v = m * std::pow(10.0, e);
            // At e = 308, 1.5 still fits a double but 3.14159265 overflows to infinity.
            if (!std::isfinite(v)) {
                continue;
            }
            const std::string g = Number(v);
            const std::string plain = Plain(v);
            if (g.find('e') == std::string::npos) {
                EXPECT_EQ(plain, g);
            } else {
                EXPECT_EQ(plain.find('e'), std::string::npos) << plain;
                // Both texts spell the same decimal value, so exact equality is right here.
                EXPECT_EQ(std::strtod(plain.c_str(), nullptr), std::strtod(g.c_str(), nullptr))
                    << g << " as " << plain;
            }
        }
    }
}

TEST(NumberFormat, IntegersAsPercentD) {
    EXPECT_EQ(Int(0), "0");
    EXPECT_EQ(Int(-5), "-5");
    EXPECT_EQ(Int(2147483647), "2147483647");
    EXPECT_EQ(Int(-2147483647 - 1), "-2147483648");
}

// A host that runs in a locale with a decimal comma still gets points.
TEST(NumberFormat, IgnoresTheLocale) {
    struct CommaPoint : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    const std::locale saved;
    // The locale owns the facet and deletes it. This locale has no name, so the C library's locale
    // must be set separately below.
    std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
    // Spellings differ between systems; the first one accepted stays in force, and if none is
    // installed only the C++ locale has the comma.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
        if (std::setlocale(LC_NUMERIC, name) != nullptr) {
            break;
        }
    }
    // Formatted while the comma is in force, but compared only after both locales are restored.
    const std::string text = Number(2.5);
    std::locale::global(saved);
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(text, "2.5");
}

}  // namespace
}  // namespace svgf
