// Style records kept as what they change beyond another record: made whole
// again to the bit, and the shapes of a document kept that way.
#include "svgdoc/style_delta.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "doc_fixture.h"
#include "svgdoc/element_bodies.h"
#include "svgdoc/shared_style.h"
#include "svgdoc/style_property_table.h"

namespace svgf {
namespace {

using test::Load;
using test::Svg;

bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Each change is kept as its fields alone and made again exactly: texts
// kept inline and on the heap, dash entries, the effects and the own bits,
// and numbers whose bits matter (-0, NaN).
TEST(StyleDelta, MakesTheRecordAgainFromWhatDiffers) {
    auto parent = std::make_shared<StyleRecord>();
    parent->fill.color.text = "red";
    parent->strokeWidth.value = 3;
    struct Case {
        const char* what;
        void (*change)(StyleRecord&);
        std::size_t fields;
    };
    const Case cases[] = {
        {"nothing", [](StyleRecord&) {}, 0},
        {"a fill", [](StyleRecord& s) { s.fill.color.text = "#12ab34"; }, 1},
        {"a long family and a dash list",
         [](StyleRecord& s) {
             s.fontFamily = "a family name longer than the inline text";
             s.strokeDasharray.entries = {{5, LengthUnit::kNone, false},
                                          {2, LengthUnit::kPx, true}};
             s.strokeDasharray.mode = 1;
         },
         2},
        {"minus zero and not a number",
         [](StyleRecord& s) {
             s.letterSpacing.length.value = -0.0;
             s.fontSizeAdjust = std::nan("");
         },
         2},
        {"effects and own bits",
         [](StyleRecord& s) {
             EditEffects(s).floodOpacity = 0.5f;
             s.own.set(3);
         },
         2},
        {"back to the defaults", [](StyleRecord& s) { s.fill.color.text = "black"; }, 1},
    };
    for (const Case& c : cases) {
        StyleRecord record = *parent;
        c.change(record);
        const StyleDelta delta(parent, record);
        EXPECT_EQ(delta.FieldCount(), c.fields) << c.what;
        const std::shared_ptr<StyleRecord> again = delta.Record();
        EXPECT_EQ(StyleDelta(again, record).FieldCount(), 0u) << c.what;
        EXPECT_EQ(again->fill.color.text.view(), record.fill.color.text.view()) << c.what;
        EXPECT_EQ(again->fontFamily.view(), record.fontFamily.view()) << c.what;
        EXPECT_EQ(again->strokeDasharray.count(), record.strokeDasharray.count()) << c.what;
        EXPECT_TRUE(SameBits(again->letterSpacing.length.value, record.letterSpacing.length.value))
            << c.what;
        EXPECT_EQ(again->effects, record.effects) << c.what;
        EXPECT_EQ(again->own, record.own) << c.what;
        EXPECT_EQ(again->strokeWidth.value, 3) << c.what;
        // A copy holds fields of its own; one field is read without the
        // record.
        const StyleDelta copy(delta);
        EXPECT_EQ(StyleDelta(copy.Record(), record).FieldCount(), 0u) << c.what;
        EXPECT_EQ(copy.Field<&StyleRecord::fill>().color.text.view(), record.fill.color.text.view())
            << c.what;
    }
    // Against the defaults when there is no base.
    StyleRecord record;
    record.opacity = 0.25f;
    const StyleDelta fromDefaults(nullptr, record);
    EXPECT_EQ(fromDefaults.FieldCount(), 1u);
    EXPECT_EQ(fromDefaults.Record()->opacity, 0.25f);
    EXPECT_EQ(fromDefaults.Field<&StyleRecord::fill>().color.text.view(), "black");
}

// A shape that sets its own paint keeps only that paint; reading it gives the
// whole record, the same as its element wrote it, and Shrink forgets the
// record made for the read. A group, whose children share its record, keeps
// its record whole.
TEST(StyleDelta, LeavesOfADocumentKeepWhatTheyChange) {
    for (const Profile profile : {Profile::kClassic, Profile::kFull}) {
        const auto loaded = Load(Svg("<g stroke='green' font-family='serif'>"
                                     "<rect width='1' height='1' fill='#abcdef' opacity='0.5'/>"
                                     "<rect width='1' height='1'/>"
                                     "<rect width='1' height='1' fill='#abcdef' opacity='0.5'>"
                                     "<desc/></rect></g>"),
                                 profile);
        ASSERT_EQ(loaded.status, kOk);
        ParseContext& c = *loaded.context;
        const SharedStyle& g = c.BodyOf<ContainerBody>(1).style;
        const SharedStyle& own = c.BodyOf<RectBody>(2).style;
        const SharedStyle& plain = c.BodyOf<RectBody>(3).style;
        EXPECT_FALSE(g.Compacted());
        EXPECT_TRUE(own.Compacted());
        EXPECT_TRUE(own.Owned());
        EXPECT_FALSE(plain.Compacted()) << "a shared record stays shared";
        EXPECT_EQ(&*plain, &*g);
        SCOPED_TRACE(profile == Profile::kFull ? "full" : "classic");
        // The same element with a child keeps its record whole.
        const SharedStyle& twin = c.BodyOf<RectBody>(4).style;
        EXPECT_FALSE(twin.Compacted());
        const auto whole = std::make_shared<const StyleRecord>(*twin);
        EXPECT_EQ(StyleDelta(whole, *own).FieldCount(), 0u);
        const std::string fill(twin->fill.color.text.view());
        EXPECT_EQ(own.Field<&StyleRecord::fill>().color.text.view(), fill);
        EXPECT_EQ(own.Field<&StyleRecord::fill>().color.red.value, twin->fill.color.red.value);
        EXPECT_EQ(own.Field<&StyleRecord::stroke>().color.text.view(), "green");
        EXPECT_EQ(own->stroke.color.text.view(), "green");
        EXPECT_EQ(own->fontFamily.view(), "serif");
        EXPECT_EQ(own->opacity, profile == Profile::kFull ? 0.5f : 1.0f);
        EXPECT_TRUE(own->own.test(StylePropertyIndex("fill")));
        EXPECT_FALSE(own->own.test(StylePropertyIndex("stroke")));
        own.Shrink();
        EXPECT_EQ(StyleDelta(whole, *own).FieldCount(), 0u);
        // A later change makes the record whole and the body's own again.
        SharedStyle copy = own;
        copy.Edit().fill.color.text = "blue";
        EXPECT_FALSE(copy.Compacted());
        EXPECT_EQ(copy->fill.color.text.view(), "blue");
        EXPECT_EQ(copy->stroke.color.text.view(), "green");
        EXPECT_EQ(own->fill.color.text.view(), fill);
    }
}

bool SamePaint(const Paint& a, const Paint& b) {
    const auto same = [](const NumberValue& x, const NumberValue& y) {
        return SameBits(x.value, y.value) && x.isPercent == y.isPercent;
    };
    return a.kind == b.kind && a.color.form == b.color.form &&
           std::memcmp(&a.color.alpha, &b.color.alpha, sizeof a.color.alpha) == 0 &&
           a.color.text.view() == b.color.text.view() && same(a.color.red, b.color.red) &&
           same(a.color.green, b.color.green) && same(a.color.blue, b.color.blue);
}

// A fill or stroke with a short text, or with byte components and no text,
// is kept in two words instead of a whole paint; every other paint is kept
// whole. Either way the paint comes back to the bit, from the record and
// from Field, and in a copy.
TEST(StyleDelta, PaintsArePackedWhereTheyFitAndComeBackExactly) {
    const auto components = [](double r, double g, double b, bool percent = false) {
        Paint p;
        p.kind = kPaintColor;
        p.color.form = ColorForm::kComponents;
        p.color.red = {r, percent};
        p.color.green = {g, false};
        p.color.blue = {b, false};
        return p;
    };
    const auto text = [](const char* t, ColorForm form, std::uint8_t kind, float alpha = 1.0f) {
        Paint p;
        p.kind = kind;
        p.color.form = form;
        p.color.text = t;
        p.color.alpha = alpha;
        return p;
    };
    struct Case {
        const char* what;
        Paint paint;
        bool packed;
    };
    Paint translucent = components(255, 0, 128);
    translucent.color.alpha = 0.25f;
    Paint both = components(1, 2, 3);
    both.color.text = "#010203";
    const Case cases[] = {
        {"hexadecimal text", text("#12ab34", ColorForm::kHex, kPaintColor), true},
        {"short name", text("red", ColorForm::kText, kPaintColor), true},
        {"none", text("", ColorForm::kText, kPaintNone), true},
        {"a reference", text("grad", ColorForm::kText, kPaintReference), true},
        {"byte components", components(202, 38, 78), true},
        {"components with an alpha", translucent, true},
        {"a long name", text("lightgoldenrodyellow", ColorForm::kText, kPaintColor), false},
        {"fractional components", components(0.5, 1, 2), false},
        {"a component past a byte", components(256, 0, 0), false},
        {"a percentage", components(50, 0, 0, true), false},
        {"minus zero", components(-0.0, 0, 0), false},
        {"not a number", components(std::nan(""), 0, 0), false},
        {"components and a text", both, false},
    };
    for (const bool stroke : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (stroke ? " (stroke)" : " (fill)"));
            StyleRecord record;
            (stroke ? record.stroke : record.fill) = c.paint;
            record.opacity = 0.5f;
            const StyleDelta delta(nullptr, record);
            ASSERT_EQ(delta.FieldCount(), 2u);
            // The opacity's entry is two words; a packed paint two more.
            const std::size_t paintWords = delta.BlockBytes() / StyleDelta::kWord - 2;
            EXPECT_EQ(paintWords == 2, c.packed) << paintWords;
            const std::shared_ptr<StyleRecord> again = delta.Record();
            EXPECT_TRUE(SamePaint(stroke ? again->stroke : again->fill, c.paint));
            EXPECT_EQ(StyleDelta(again, record).FieldCount(), 0u);
            const StyleDelta copy(delta);
            EXPECT_TRUE(SamePaint(
                stroke ? copy.Field<&StyleRecord::stroke>() : copy.Field<&StyleRecord::fill>(),
                c.paint));
            EXPECT_TRUE(SamePaint(
                stroke ? copy.Field<&StyleRecord::fill>() : copy.Field<&StyleRecord::stroke>(),
                stroke ? StyleRecord{}.fill : StyleRecord{}.stroke));
            EXPECT_EQ(copy.Record()->opacity, 0.5f);
        }
    }
}

}  // namespace
}  // namespace svgf
