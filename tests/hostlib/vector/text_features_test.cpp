// Font features of text laid out by a full placement: kerning turned off,
// small capitals (the face's own or synthesised), the axes of a variable
// face (Inter, which tools/setup.sh installs), and the record's checks.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "host/vector_kernel.h"
#include "host/vector_text_features.h"
#include "hostlib/vector/small_caps.h"
#include "hostlib/vector/text_layout.h"
#include "vk_fixture.h"

namespace svgf::vk {
namespace {

TextObject Record(const char* face) {
    TextObject record{};
    record.fontSize = 40;
    std::strncpy(record.font.lfFaceName, face, sizeof record.font.lfFaceName - 1);
    return record;
}

VkFullText Placement(double size = 40) {
    VkFullText full{};
    full.size = sizeof full;
    full.matrix[0] = 1;
    full.matrix[3] = 1;
    full.fontSize = size;
    return full;
}

VkTextFeatures Features(std::int32_t flags, std::vector<VkTextAxis> axes = {}) {
    VkTextFeatures features{};
    features.size = sizeof features;
    features.flags = flags;
    for (const VkTextAxis& axis : axes) {
        features.axes[features.axisCount++] = axis;
    }
    return features;
}

double Advance(const char* face, const char* text, const VkTextFeatures* features,
               double size = 40) {
    FontCache fonts;
    const VkFullText full = Placement(size);
    return LayOutText(fonts, Record(face), text, &full, nullptr, nullptr, nullptr, features)
        ->advance;
}

constexpr std::uint32_t kWeight = ('w' << 24) | ('g' << 16) | ('h' << 8) | 't';

TEST(TextFeatures, ChangeTheAdvanceAsBrowsersDo) {
    const VkTextFeatures noKerning = Features(kVkTextNoKerning);
    const VkTextFeatures smallCaps = Features(kVkTextSmallCaps);
    const VkTextFeatures heavy = Features(0, {{kWeight, 900.0f}});
    const VkTextFeatures light = Features(0, {{kWeight, 200.0f}});
    // Kerning draws "AVAV" tighter; without it the pairs stand apart.
    EXPECT_GT(Advance("DejaVu Sans", "AVAV", &noKerning),
              Advance("DejaVu Sans", "AVAV", nullptr) + 4);
    EXPECT_DOUBLE_EQ(Advance("DejaVu Sans", "IIII", &noKerning),
                     Advance("DejaVu Sans", "IIII", nullptr));
    // DejaVu Sans has no small capitals: "Ab" is "A" and a capital B at 28
    // of 40 units (0.7 rounded to a whole unit), as Chromium draws it.
    const double capitalB = Advance("DejaVu Sans", "B", nullptr, 28);
    EXPECT_NEAR(Advance("DejaVu Sans", "Ab", &smallCaps),
                Advance("DejaVu Sans", "A", nullptr) + capitalB, 1e-6);
    // The axis moves the advance both ways from the named instance's.
    const double regular = Advance("Inter", "Weight axis", nullptr);
    EXPECT_GT(Advance("Inter", "Weight axis", &heavy), regular + 5);
    EXPECT_LT(Advance("Inter", "Weight axis", &light), regular - 1);
}

TEST(TextFeatures, SmallCapitalsOfTheLettersThatHaveThem) {
    struct Case {
        const char* text;
        const char* shown;
        const char* reduced;  // '1' for each byte drawn small
    };
    const std::vector<Case> cases = {
        {"Ab1", "AB1", "010"},
        {"été", "ÉTÉ", "11111"},
        {"ÿß", "ÿß", "0000"},  // capitals longer than the letter, or none
        {"αβ Жж", "ΑΒ ЖЖ", "111100011"},
        {"ıi", "ıI", "001"},  // the dotless i stays
        {"日本", "日本", "000000"},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        std::vector<std::uint8_t> reduced;
        const bool changed = ToSmallCapitals(text, reduced);
        EXPECT_EQ(text, c.shown) << c.text;
        std::string marks;
        for (const std::uint8_t r : reduced) {
            marks += r != 0 ? '1' : '0';
        }
        EXPECT_EQ(marks, c.reduced) << c.text;
        EXPECT_EQ(changed, marks.find('1') != std::string::npos) << c.text;
    }
    EXPECT_DOUBLE_EQ(SmallCapScale(18), 13.0 / 18.0);
    EXPECT_DOUBLE_EQ(SmallCapScale(30), 0.7);
    EXPECT_DOUBLE_EQ(SmallCapScale(0.5), kSmallCapScale);
}

TEST(TextFeatures, TheKernelChecksTheRecord) {
    vktest::Handle handle;
    char text[] = "Ab";
    auto record = vktest::Record<TextObject>(kObjText);
    record.text = text;
    record.fontSize = 40;
    record.fontSize2 = sizeof(LOGFONT);
    record.pen = vktest::Pen(kPenSolid, 1, 0);
    record.brush = vktest::Brush(kBrushSolid, 0);
    std::strcpy(record.font.lfFaceName, "DejaVu Sans");
    ObjectHeader object{};
    ASSERT_EQ(vkAddObject(handle, 0, kObjText, &record, &object), 1);
    const VkTextFeatures caps = Features(kVkTextSmallCaps);
    // Only a text with a full placement takes features.
    EXPECT_NE(vkSetTextFeatures(handle, &object, &caps), 1);
    const VkFullText full = Placement();
    ASSERT_EQ(vkSetFullText(handle, &object, &full), 1);
    VkTextFeatures bad = caps;
    bad.size = 4;
    EXPECT_NE(vkSetTextFeatures(handle, &object, &bad), 1);
    bad = caps;
    bad.axisCount = kVkMaxTextAxes + 1;
    EXPECT_NE(vkSetTextFeatures(handle, &object, &bad), 1);
    bad = Features(0, {{kWeight, std::numeric_limits<float>::quiet_NaN()}});
    EXPECT_NE(vkSetTextFeatures(handle, &object, &bad), 1);
    bad = Features(0);
    bad.stretch = -1.0f;
    EXPECT_NE(vkSetTextFeatures(handle, &object, &bad), 1);
    VkTextFeatures out{};
    EXPECT_EQ(vkGetTextFeatures(handle, &object, &out), 0);
    double plain = 0.0;
    ASSERT_EQ(vkTextAdvance(handle, &object, &plain), 1);
    EXPECT_EQ(vkSetTextFeatures(handle, &object, &caps), 1);
    ASSERT_EQ(vkGetTextFeatures(handle, &object, &out), 1);
    EXPECT_EQ(out.flags, kVkTextSmallCaps);
    // Setting them lays the text out again.
    double small = 0.0;
    ASSERT_EQ(vkTextAdvance(handle, &object, &small), 1);
    EXPECT_NE(small, plain);
    // A record asking for nothing takes them away.
    const VkTextFeatures none = Features(0);
    EXPECT_EQ(vkSetTextFeatures(handle, &object, &none), 1);
    EXPECT_EQ(vkGetTextFeatures(handle, &object, &out), 0);
}

}  // namespace
}  // namespace svgf::vk
