// Presentation attributes as element parsers offer them.
#include "svgdoc/presentation_groups.h"

#include <gtest/gtest.h>

#include "svgdoc/style_properties.h"

namespace svgf {
namespace {

// One style and one set of markers last for a whole test, so its calls act like successive
// attributes of one element: a value set by an earlier call stays in the style, and a name already
// taken counts as a duplicate. A test that needs the same name again must bring its own markers.
class Offer : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(InitStyle(style), kOk); }
    // The result has three outcomes to tell apart: no value when the attribute is not one these
    // groups take, kOk when it was stored or accepted, and an error status when the name was
    // recognised but refused. A caller can try other handlers only in the first case.
    std::optional<Status> Attr(std::string_view name, std::string_view value,
                               PresentationGroups groups = kAllGroups, double version = 1.1) {
        return OfferPresentationAttribute(groups, name, value, style, markers, version);
    }
    StyleRecord style;
    PresentationMarkers markers;
};

TEST_F(Offer, NamesAreExactAndColorIsAnAttribute) {
    EXPECT_EQ(Attr("fill", "blue"), kOk);
    EXPECT_EQ(style.fill.color.text, "blue");
    // Matching is case sensitive, and a near miss gives no value instead of an error, as does a
    // name such as x that is no presentation attribute.
    EXPECT_EQ(Attr("FILL", "red"), std::nullopt);
    EXPECT_EQ(Attr("Stroke", "red"), std::nullopt);
    EXPECT_EQ(Attr("font", "caption"), std::nullopt);  // style property only
    EXPECT_EQ(Attr("top", "auto"), std::nullopt);
    EXPECT_EQ(Attr("x", "1"), std::nullopt);
    EXPECT_EQ(Attr("color", "#00ff00"), kOk);
    EXPECT_EQ(style.color.form, ColorForm::kHex);
    EXPECT_EQ(style.color.text, "#00ff00");
    // The name matches here, so a bad value gives an error status and not an empty result.
    EXPECT_EQ(Attr("stroke-width", "thick"), kMalformedValue);
    EXPECT_EQ(Attr("stroke-dashoffset", "1 px"), kUnknownAttribute);  // unit error, not "not mine"
}

TEST_F(Offer, SecondOccurrenceIsRefusedBeforeItsValueIsRead) {
    EXPECT_EQ(Attr("fill", "red"), kOk);
    // The value is broken as well, yet the status is the duplicate one, because the marker is
    // looked at first. The next line shows that the style still holds the first value.
    EXPECT_EQ(Attr("fill", "url(#broken"), kDuplicateAttribute);
    EXPECT_EQ(style.fill.color.text, "red");
    // This text is accepted for opacity, and the name is still marked as used, so the same call
    // again is a duplicate.
    EXPECT_EQ(Attr("opacity", "ignored"), kOk);
    EXPECT_EQ(Attr("opacity", "ignored"), kDuplicateAttribute);
    EXPECT_EQ(Attr("marker", "none"), kOk);
    EXPECT_EQ(Attr("marker-start", "none"), kOk);  // each attribute has its own marker
    // Duplicates are remembered in the markers and not in the style: with the same style but new
    // markers, fill is taken once more.
    PresentationMarkers fresh;
    EXPECT_EQ(OfferPresentationAttribute(kAllGroups, "fill", "green", style, fresh, 1.1), kOk);
}

// Between an attribute and a style declaration the later call wins, whichever kind it is. Both
// write the same field of the record.
TEST_F(Offer, AttributeOrderAgainstStyleDeclarations) {
    // style="fill: red" then fill="blue"
    ASSERT_EQ(SetStyleProperty(style, "fill", "red", 1.1), kOk);
    // SetStyleProperty takes no markers, so the fill it set does not turn this first fill
    // attribute into a duplicate.
    ASSERT_EQ(Attr("fill", "blue"), kOk);
    EXPECT_EQ(style.fill.color.text, "blue");
    // fill="blue" then style="fill: red"
    StyleRecord other;
    // A second pair is needed because the fixture's markers already hold fill and would refuse it.
    PresentationMarkers otherMarkers;
    ASSERT_EQ(OfferPresentationAttribute(kAllGroups, "fill", "blue", other, otherMarkers, 1.1),
              kOk);
    ASSERT_EQ(SetStyleProperty(other, "fill", "red", 1.1), kOk);
    EXPECT_EQ(other.fill.color.text, "red");
}

// The groups of an element decide which names it takes. Since an attribute outside the groups
// gives no value, these checks tell "not for this element" from "bad value".
TEST_F(Offer, GroupsOfTheElement) {
    const PresentationGroups rect = PresentationGroupsOf("rect");
    EXPECT_EQ(Attr("fill", "red", rect), kOk);
    EXPECT_EQ(Attr("visibility", "hidden", rect), kOk);
    EXPECT_EQ(KeywordIndex(style.visibility), 1);
    EXPECT_EQ(Attr("font-size", "10", rect), std::nullopt);
    EXPECT_EQ(Attr("marker-end", "url(#m)", rect), std::nullopt);
    // The same name was just turned away for rect, and is taken here with the same markers: an
    // offer that the groups reject leaves no marker behind. The writing-mode pair below relies on
    // this too.
    EXPECT_EQ(Attr("marker-end", "url(#m)", PresentationGroupsOf("line")), kOk);
    EXPECT_EQ(Attr("enable-background", "new", PresentationGroupsOf("path")), kOk);
    EXPECT_EQ(Attr("writing-mode", "tb", PresentationGroupsOf("tspan")), std::nullopt);
    EXPECT_EQ(Attr("writing-mode", "tb", PresentationGroupsOf("text")), kOk);
    EXPECT_EQ(Attr("stop-color", "red", PresentationGroupsOf("stop")), kOk);
    EXPECT_EQ(Attr("stop-opacity", "0.5", PresentationGroupsOf("image")), std::nullopt);
    EXPECT_EQ(Attr("color-profile", "auto", PresentationGroupsOf("image")), kOk);
    EXPECT_EQ(Attr("font-weight", "bold", PresentationGroupsOf("glyphRef")), kOk);
    EXPECT_EQ(Attr("stroke", "red", PresentationGroupsOf("glyphRef")), std::nullopt);
    // Element names without groups give the empty set, and so does Rect, since element names are
    // matched with their case.
    EXPECT_EQ(PresentationGroupsOf("desc"), kNoGroups);
    EXPECT_EQ(PresentationGroupsOf("solidColor"), kNoGroups);
    EXPECT_EQ(PresentationGroupsOf("Rect"), kNoGroups);
    EXPECT_EQ(PresentationGroupsOf("svg"), kAllGroups);
}

TEST_F(Offer, VersionRules) {
    // In version 1.0 this name is not recognised at all, which leaves it unmarked, so the 1.1
    // offer that follows is a first occurrence.
    EXPECT_EQ(Attr("color-interpolation-filters", "auto", kAllGroups, 1.0), std::nullopt);
    EXPECT_EQ(Attr("color-interpolation-filters", "linearRGB", kAllGroups, 1.1), kOk);
    EXPECT_EQ(KeywordIndex(style.colorInterpolationFilters), 2);
    // Here the version changes the allowed values and not the name: the attribute is known in 1.1,
    // but this keyword is refused there and accepted in 1.0.
    EXPECT_EQ(Attr("dominant-baseline", "autosense-script", kAllGroups, 1.1), kMalformedValue);
    // A refused value still marks its attribute as seen, so the 1.0 try needs new markers to avoid
    // the duplicate status.
    PresentationMarkers fresh;
    EXPECT_EQ(OfferPresentationAttribute(kAllGroups, "dominant-baseline", "autosense-script", style,
                                         fresh, 1.0),
              kOk);
    EXPECT_EQ(KeywordIndex(style.dominantBaseline), 1);
}

// Each presentation attribute belongs to exactly one group.
TEST(PresentationGroupTable, EveryAttributeInItsGroup) {
    using G = PresentationGroup;
    struct Row {
        const char* name;
        G group;
    };
    const Row rows[] = {
        {"color", G::kColour},
        {"color-interpolation", G::kColour},
        {"color-rendering", G::kColour},
        {"enable-background", G::kContainer},
        {"flood-color", G::kFlood},
        {"flood-opacity", G::kFlood},
        {"fill", G::kFillStroke},
        {"fill-opacity", G::kFillStroke},
        {"fill-rule", G::kFillStroke},
        {"stroke", G::kFillStroke},
        {"stroke-dasharray", G::kFillStroke},
        {"stroke-dashoffset", G::kFillStroke},
        {"stroke-linecap", G::kFillStroke},
        {"stroke-linejoin", G::kFillStroke},
        {"stroke-miterlimit", G::kFillStroke},
        {"stroke-opacity", G::kFillStroke},
        {"stroke-width", G::kFillStroke},
        {"color-interpolation-filters", G::kFilterPrimitive},
        {"font-family", G::kFont},
        {"font-size", G::kFont},
        {"font-size-adjust", G::kFont},
        {"font-stretch", G::kFont},
        {"font-style", G::kFont},
        {"font-variant", G::kFont},
        {"font-weight", G::kFont},
        {"stop-color", G::kGradient},
        {"stop-opacity", G::kGradient},
        {"clip-path", G::kGraphics},
        {"clip-rule", G::kGraphics},
        {"cursor", G::kGraphics},
        {"display", G::kGraphics},
        {"filter", G::kGraphics},
        {"image-rendering", G::kGraphics},
        {"mask", G::kGraphics},
        {"opacity", G::kGraphics},
        {"pointer-events", G::kGraphics},
        {"shape-rendering", G::kGraphics},
        {"text-rendering", G::kGraphics},
        {"visibility", G::kGraphics},
        {"color-profile", G::kImage},
        {"lighting-color", G::kLighting},
        {"marker-start", G::kMarker},
        {"marker-mid", G::kMarker},
        {"marker-end", G::kMarker},
        {"marker", G::kMarker},
        {"alignment-baseline", G::kTextContent},
        {"baseline-shift", G::kTextContent},
        {"direction", G::kTextContent},
        {"dominant-baseline", G::kTextContent},
        {"glyph-orientation-horizontal", G::kTextContent},
        {"glyph-orientation-vertical", G::kTextContent},
        {"kerning", G::kTextContent},
        {"letter-spacing", G::kTextContent},
        {"text-anchor", G::kTextContent},
        {"text-decoration", G::kTextContent},
        {"unicode-bidi", G::kTextContent},
        {"word-spacing", G::kTextContent},
        {"writing-mode", G::kText},
        {"clip", G::kViewport},
        {"overflow", G::kViewport},
    };
    // Known to the full profile only: the classic one never takes them.
    const Row fullOnly[] = {
        {"isolation", G::kGraphics},      {"mask-type", G::kGraphics},
        {"mix-blend-mode", G::kGraphics}, {"paint-order", G::kFillStroke},
        {"vector-effect", G::kGraphics},
    };
    // An attribute added to the implementation's count without a row here stops the build, so the
    // tables have to grow together with it.
    static_assert(std::size(rows) + std::size(fullOnly) == kPresentationAttributeCount);
    for (const Row& row : fullOnly) {
        // Both offers share these markers. That works because the first one, made with the plain
        // version number, does not recognise the name.
        StyleRecord style;
        PresentationMarkers markers;
        EXPECT_EQ(OfferPresentationAttribute(kAllGroups, row.name, "normal", style, markers, 1.1),
                  std::nullopt)
            << row.name;
        // The value need not suit each of these names. Having any status at all shows that the
        // attribute is recognised once the grammar is the full one and its group is offered.
        EXPECT_TRUE(OfferPresentationAttribute(GroupBit(row.group), row.name, "normal", style,
                                               markers, StyleGrammar(1.1, true))
                        .has_value())
            << row.name;
    }
    for (const Row& row : rows) {
        // New markers for each row keep the rows independent of each other.
        StyleRecord style;
        PresentationMarkers markers;
        const PresentationGroups own = GroupBit(row.group);
        // Offering every group except the row's own must find nothing; the next check offers the
        // own group alone and must find the attribute. Together they show that it belongs to that
        // group and to no other.
        EXPECT_EQ(OfferPresentationAttribute(kAllGroups & ~own, row.name, "x", style, markers, 1.1),
                  std::nullopt)
            << row.name;
        // The text x is a bad value for many of these names, so only the presence of a status is
        // checked, not which one it is.
        EXPECT_TRUE(OfferPresentationAttribute(own, row.name, "x", style, markers, 1.1).has_value())
            << row.name;
        // A second occurrence is refused whatever the first one held.
        EXPECT_EQ(OfferPresentationAttribute(own, row.name, "x", style, markers, 1.1),
                  kDuplicateAttribute)
            << row.name;
    }
}

}  // namespace
}  // namespace svgf
