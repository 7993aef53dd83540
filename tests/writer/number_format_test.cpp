#include "writer/number_format.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <locale>
#include <string>

namespace svgf {
namespace {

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
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
        {std::nan(""), "nan"},
    };
    for (const NumberCase& c : cases) {
        EXPECT_EQ(Number(c.value), c.text) << c.text;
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
    std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
        if (std::setlocale(LC_NUMERIC, name) != nullptr) {
            break;
        }
    }
    const std::string text = Number(2.5);
    std::locale::global(saved);
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(text, "2.5");
}

}  // namespace
}  // namespace svgf
