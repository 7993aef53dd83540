// The bidirectional algorithm's levels and the order runs are shown in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hostlib/vector/bidi_runs.h"

namespace svgf::vk {
namespace {

// The level of each character (its first byte's).
std::string CharacterLevels(const std::string& utf8, bool rtl, bool override) {
    const std::vector<std::uint8_t> levels = BidiLevels(utf8, rtl, override);
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) {
            out += static_cast<char>('0' + levels[i]);
        }
    }
    return out;
}

TEST(BidiRuns, LevelsOfMixedText) {
    struct Case {
        const char* text;
        bool rtl, override;
        const char* levels;
    };
    const std::vector<Case> cases = {
        {"abc", false, false, "000"},        {"ab שלום cd", false, false, "0001111000"},
        {"שלום ab", true, false, "1111122"},  // Latin inside a right-to-left line
        {"a 12 ב", true, false, "222211"},    // numbers stand left to right
        {"שלום", false, true, "0000"},        // overridden: shown as stored
        {"abc", true, true, "111"},          {"", false, false, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CharacterLevels(c.text, c.rtl, c.override), c.levels) << c.text;
    }
}

TEST(BidiRuns, VisualOrderReversesFromTheHighestLevel) {
    struct Case {
        std::vector<std::uint8_t> levels;
        std::vector<std::size_t> order;
    };
    const std::vector<Case> cases = {
        {{0, 1, 0}, {0, 1, 2}},
        {{1, 1, 1}, {2, 1, 0}},
        {{1, 2, 1}, {2, 1, 0}},  // the level-2 run keeps its place inside the reversal
        {{0, 1, 2, 1, 0}, {0, 3, 2, 1, 4}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VisualOrder(c.levels), c.order);
    }
    EXPECT_TRUE(MayHoldRightToLeft("ab ש"));
    EXPECT_FALSE(MayHoldRightToLeft("café ü"));
}

}  // namespace
}  // namespace svgf::vk
