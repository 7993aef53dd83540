// Colour, paint, angle, reference, colour-profile and dash-array readers.
#include "svgdoc/style_readers.h"

#include <array>
#include <string>

#include "svgdoc/value_parsers.h"
#include "svgdoc/value_split.h"

namespace svgf {
namespace {

using std::string_view_literals::operator""sv;

// ReadPaint tells the two words apart by position, index 0 giving kPaintNone and any other match
// kPaintCurrentColor, so the order here must match that test.
constexpr std::array kPaintKeywords = {"none"sv, "currentColor"sv};
constexpr std::array kCurrentColorKeyword = {"currentColor"sv};
constexpr std::array kNoneKeyword = {"none"sv};
// The index found here is stored directly as ColorProfileValue::mode, so "auto" must stay at 0 and
// "sRGB" at 1.
constexpr std::array kColorProfileKeywords = {"auto"sv, "sRGB"sv};
constexpr std::string_view kReferencePrefix = "url(#";

struct AngleSuffix {
    std::string_view suffix;
    AngleUnit unit;
};
constexpr std::array<AngleSuffix, 3> kAngleSuffixes = {{
    {"deg", AngleUnit::kDeg},
    {"grad", AngleUnit::kGrad},
    {"rad", AngleUnit::kRad},
}};

constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Frees a text's storage, not only its contents.
void Release(OwnedText& text) {
    text.clear();
}

// Treats every failure of ParseKeyword as "not a keyword", so that the caller can try its next
// syntax. `index` counts only when this returns true.
bool IsKeyword(std::string_view value, KeywordList keywords, int& index) {
    return ParseKeyword(value, keywords, index) == kOk;
}

// "rgb(" ... ")": up to three components split at "," and ")".
Status ReadComponents(std::string_view value, ColorValue& color) {
    std::array<NumberValue*, 3> components = {&color.red, &color.green, &color.blue};
    std::size_t count = 0;
    Status status = kOk;
    // Skipping four characters drops "rgb(", and the closing bracket acts as one more separator,
    // so "rgb(10%,20,30)" yields "10%", "20" and "30". The count is tested before it is used as an
    // index, so a fourth part gives kMalformedValue instead of a write past the array.
    ForEachItem(value.substr(4), ",)", [&](std::string_view part) {
        if (count == components.size()) {
            status = kMalformedValue;
        } else {
            status = ParseNumberValue(part, true, *components[count++]);
        }
        return status == kOk;
    });
    // The form changes only once the parts have been read without error; until then it still
    // describes the previous colour.
    if (status == kOk) {
        color.form = ColorForm::kComponents;
        Release(color.text);
    }
    return status;
}

// The colour steps; with `paintKind` given, "url(#" references are taken too
// and set it to kPaintReference.
Status ReadColorSteps(std::string_view value, ColorValue& color, std::uint8_t* paintKind) {
    if (!value.empty() && value.front() == '#') {
        color.text.assign(value);
        color.form = ColorForm::kHex;
        return kOk;
    }
    // The prefix match proves that the value is not empty, which back() needs. Without a final ")"
    // the value is no error here: "rgb(1,2,3" falls through and is kept as text.
    if (StartsWithNoCase(value, "rgb(") && value.back() == ')') {
        return ReadComponents(value, color);
    }
    // A null paintKind means that the caller takes no references, so "url(#a)" is then stored as
    // ordinary colour text. On success color.form is left alone, because the kind alone says that
    // the text is an id.
    if (paintKind != nullptr && StartsWithNoCase(value, kReferencePrefix)) {
        const Status status = ParseReference(value.substr(kReferencePrefix.size()), color.text);
        if (status == kOk) {
            *paintKind = kPaintReference;
        }
        return status;
    }
    // Nothing checks the name here, so an unknown colour name is accepted and kept for the
    // conversion to resolve.
    color.text.assign(value);
    color.form = ColorForm::kText;
    return kOk;
}

}  // namespace

Status ReadColor(std::string_view value, ColorValue& color) {
    return ReadColorSteps(value, color, nullptr);
}

Status ReadPaint(std::string_view value, Paint& paint) {
    // Set first because ReadColorSteps changes the kind only for a reference. "red" therefore ends
    // as kPaintColor and "url(#g1)" as kPaintReference with "g1" as the text.
    paint.kind = kPaintColor;
    int index = 0;
    if (IsKeyword(value, kPaintKeywords, index)) {
        paint.kind = index == 0 ? kPaintNone : kPaintCurrentColor;
        Release(paint.color.text);
        return kOk;
    }
    return ReadColorSteps(value, paint.color, &paint.kind);
}

// The kinds here are numbered differently from those of fill and stroke: 1 is kStopColor here but
// kPaintCurrentColor there, so the two sets must not be mixed.
Status ReadStopColor(std::string_view value, Paint& paint) {
    paint.kind = kStopColor;
    int index = 0;
    if (IsKeyword(value, kCurrentColorKeyword, index)) {
        paint.kind = kStopCurrentColor;
        Release(paint.color.text);
        return kOk;
    }
    return ReadColorSteps(value, paint.color, nullptr);
}

// Scans the longest number prefix and takes whatever follows as the unit. "-45.5grad" stops at
// index 5, giving "-45.5" and "grad". A leading "+", an exponent, a second "." or a space before
// the unit ends in kMalformedValue.
Status ReadAngle(std::string_view value, AngleValue& angle) {
    const std::string_view text = Trim(value);
    std::size_t i = (!text.empty() && text.front() == '-') ? 1 : 0;
    bool digit = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (IsDigit(text[i])) {
            digit = true;
        } else if (text[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    // Rejects an empty text, "-" and ".", which the scan would otherwise let through without a
    // single digit.
    if (!digit) {
        return kMalformedValue;
    }
    const std::string_view suffix = text.substr(i);
    AngleUnit unit = AngleUnit::kDeg;
    if (!suffix.empty()) {
        bool known = false;
        for (const AngleSuffix& s : kAngleSuffixes) {
            if (EqualsNoCase(suffix, s.suffix)) {
                unit = s.unit;
                known = true;
                break;
            }
        }
        if (!known) {
            return kMalformedValue;
        }
    }
    // Both fields are written only after number and unit have passed, so a failed read leaves the
    // old angle whole.
    angle.angle = DecimalToDouble(text.substr(0, i));
    angle.unit = unit;
    return kOk;
}

Status ReadReferenceValue(std::string_view value, ReferenceValue& reference) {
    int index = 0;
    if (IsKeyword(value, kNoneKeyword, index)) {
        reference.mode = 0;
        Release(reference.id);
        return kOk;
    }
    if (!StartsWithNoCase(value, kReferencePrefix)) {
        return kMalformedValue;
    }
    // The mode becomes 1 only when the id was read, so a failure does not turn "none" into a
    // reference.
    const Status status = ParseReference(value.substr(kReferencePrefix.size()), reference.id);
    if (status == kOk) {
        reference.mode = 1;
    }
    return status;
}

// Keywords are tried first, then references, and the rest is a name, so a profile called "auto"
// cannot be selected by name. A bad reference returns its error instead of being retried as a
// name. Use `mode` to decide which text counts, since the other one may still hold an earlier
// value.
Status ReadColorProfile(std::string_view value, ColorProfileValue& profile) {
    int index = 0;
    if (IsKeyword(value, kColorProfileKeywords, index)) {
        profile.mode = static_cast<std::uint8_t>(index);
        Release(profile.reference);
        return kOk;
    }
    if (StartsWithNoCase(value, kReferencePrefix)) {
        const Status status =
            ParseReference(value.substr(kReferencePrefix.size()), profile.reference);
        if (status == kOk) {
            profile.mode = 2;
        }
        return status;
    }
    const Status status = TrimCopy(value, profile.name);
    if (status == kOk) {
        profile.mode = 3;
    }
    return status;
}

Status ReadDashArray(std::string_view value, DashArray& dashes) {
    int index = 0;
    if (IsKeyword(value, kNoneKeyword, index)) {
        // Swapping with an empty temporary gives the storage back, whereas clear() would keep the
        // vector's capacity.
        std::vector<LengthValue>().swap(dashes.entries);
        dashes.mode = 0;
        return kOk;
    }
    const Status status = ParseLengthList(value, dashes.entries);
    if (status == kOk) {
        dashes.mode = 1;
    }
    return status;
}

}  // namespace svgf
