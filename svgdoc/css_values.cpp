// The full profile's value grammar: CSS numbers, lengths and colours.
#include "svgdoc/css_values.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "svgdoc/named_colours.h"
#include "svgdoc/value_parsers.h"
#include "svgdoc/value_split.h"

namespace svgf {
namespace {

using std::string_view_literals::operator""sv;

// A plain range test: the locale has no say in it, and a negative char is fine here, which
// std::isdigit would not allow.
constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

struct UnitName {
    std::string_view suffix;
    LengthUnit unit;
};
// ParseCssLength searches this table with letter case ignored. "%" is absent because a percentage
// is carried by a flag of LengthValue, not by a unit.
constexpr std::array<UnitName, 8> kUnits = {{{"px", LengthUnit::kPx},
                                             {"pt", LengthUnit::kPt},
                                             {"pc", LengthUnit::kPc},
                                             {"mm", LengthUnit::kMm},
                                             {"cm", LengthUnit::kCm},
                                             {"in", LengthUnit::kIn},
                                             {"em", LengthUnit::kEm},
                                             {"ex", LengthUnit::kEx}}};

// A number or percentage of a colour function.
struct Component {
    double value = 0;
    bool percent = false;
    // A view into the text being parsed, so a Component must not outlive that text.
    std::string_view unit;  // the letters after the number (hue angles)
};

// Takes the leading number and keeps whatever follows it as the unit, unchecked. Refusing a unit
// is left to AlphaOf, ChannelOf, HueOf and ShareOf, since what is allowed depends on the
// argument's place. In "50 %" the unit is " %" with its space, which is not a percentage and which
// all four refuse.
bool ReadComponent(std::string_view item, Component& out) {
    item = Trim(item);
    double value = 0;
    const std::size_t used = ScanCssNumber(item, value);
    if (used == 0) {
        return false;
    }
    out.value = value;
    out.unit = item.substr(used);
    out.percent = out.unit == "%";
    return true;
}

// The arguments of a colour function, between its parentheses: separated
// by commas, or by white space with the alpha after "/". At most four.
bool SplitArguments(std::string_view inside, std::array<Component, 4>& args, std::size_t& count) {
    count = 0;
    // A single comma anywhere selects the comma form for the whole list. A "/" is then not looked
    // for: it ends up in an item's unit and is refused when that item is converted.
    const bool commas = inside.find(',') != std::string_view::npos;
    std::string_view alpha;
    if (!commas) {
        const std::size_t slash = inside.find('/');
        if (slash != std::string_view::npos) {
            alpha = inside.substr(slash + 1);
            inside = inside.substr(0, slash);
            // A slash with nothing after it fails here, so further down an empty alpha can only
            // mean that there was no slash.
            if (Trim(alpha).empty()) {
                return false;
            }
        }
    }
    const std::string_view separators = commas ? ","sv : " \t\n\r"sv;
    std::size_t pos = 0;
    // The test is <= so that the empty item after a trailing comma is seen too: "1,2," has size 4,
    // the third round starts at pos 4, finds an empty item and fails. With < it would end quietly
    // with two items.
    while (pos <= inside.size()) {
        std::size_t end = inside.find_first_of(separators, pos);
        if (end == std::string_view::npos) {
            end = inside.size();
        }
        const std::string_view item = inside.substr(pos, end - pos);
        pos = end + 1;
        if (Trim(item).empty()) {
            if (commas) {
                return false;  // an empty item between commas
            }
            // Runs of white space give empty items between the separators; these only mean more
            // space, so "1  2 3" still has three items.
            continue;
        }
        // The size test has to come first: it short-circuits before args[count++] could reach past
        // the fourth element.
        if (count == args.size() || !ReadComponent(item, args[count++])) {
            return false;
        }
    }
    if (!alpha.empty()) {
        // The alpha goes into the fourth slot, so exactly three values must stand before the
        // slash. "1 2 / 0.5" fails here, and so does "1 2 3 4 / 0.5".
        if (count != 3 || !ReadComponent(alpha, args[count++])) {
            return false;
        }
    }
    return count == 3 || count == 4;
}

double Clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}

bool AlphaOf(const Component& c, double& alpha) {
    // Either no unit or "%" passes. "50%" and "0.5" both give 0.5, and values outside 0 ... 1 are
    // clamped rather than refused.
    if (!c.unit.empty() && !c.percent) {
        return false;
    }
    alpha = Clamp01(c.percent ? c.value / 100.0 : c.value);
    return true;
}

// One channel 0 ... 255 of rgb(): a number or a percentage, rounded to the
// nearest as browsers do.
bool ChannelOf(const Component& c, double& channel) {
    if (!c.unit.empty() && !c.percent) {
        return false;
    }
    // A percentage is scaled before clamping and rounding: 50% is 127.5 and becomes 128, 120% is
    // 306 and becomes 255.
    const double v = c.percent ? c.value * 255.0 / 100.0 : c.value;
    channel = std::round(std::clamp(v, 0.0, 255.0));
    return true;
}

// A hue in degrees: a plain number or one with deg, grad, rad or turn.
bool HueOf(const Component& c, double& degrees) {
    double scale = 1.0;
    if (c.unit.empty() || EqualsNoCase(c.unit, "deg")) {
        scale = 1.0;
    } else if (EqualsNoCase(c.unit, "grad")) {
        scale = 0.9;
    } else if (EqualsNoCase(c.unit, "rad")) {
        scale = 180.0 / 3.14159265358979323846;
    } else if (EqualsNoCase(c.unit, "turn")) {
        scale = 360.0;
    } else {
        return false;
    }
    // fmod keeps the sign of its first operand, so a negative hue needs one turn added: -30 stays
    // -30 and becomes 330, and -390 also comes to -30 and then 330. ReadFunction relies on a hue
    // that is not negative and does not exceed one turn.
    degrees = std::fmod(c.value * scale, 360.0);
    if (degrees < 0) {
        degrees += 360.0;
    }
    return true;
}

// Saturation and lightness: percentages (plain numbers read as percentages
// too, as the newer syntax allows).
bool ShareOf(const Component& c, double& share) {
    if (!c.unit.empty() && !c.percent) {
        return false;
    }
    share = Clamp01(c.value / 100.0);
    return true;
}

// Turns the colour into its component form, channels on the 0 ... 255 scale and alpha 0 ... 1. The
// text is cleared so that a name left from an earlier value does not linger beside the new
// components.
void SetComponents(ColorValue& color, double r, double g, double b, double alpha) {
    color.red = NumberValue{r, false};
    color.green = NumberValue{g, false};
    color.blue = NumberValue{b, false};
    color.form = ColorForm::kComponents;
    color.alpha = static_cast<float>(alpha);
    color.text.clear();
}

// Reads the digits after "#". The colour is written only at the very end, once the count and each
// digit have passed; ReadCssPaint depends on this when it reads straight into the caller's paint.
Status ReadHex(std::string_view digits, ColorValue& color) {
    const std::size_t n = digits.size();
    // The length is checked before the loop, so at most eight digits are shifted in and none falls
    // off the top of the 32 bits.
    if (n != 3 && n != 4 && n != 6 && n != 8) {
        return kMalformedValue;
    }
    // The digits as one number (32 bits hold eight), then split by form.
    std::uint32_t v = 0;
    for (const char c : digits) {
        const int d = HexDigit(c);
        if (d < 0) {
            return kMalformedValue;
        }
        v = v << 4 | static_cast<std::uint32_t>(d);
    }
    if (n == 3) {
        v = v << 4 | 0xF;  // as #RGBF
    } else if (n == 6) {
        v = v << 8 | 0xFF;  // as #RRGGBBFF
    }
    // Multiplying by 17 (0x11) doubles a digit: 8 becomes 0x88, or 136. So "#f80" is widened to
    // 0xF80F and gives 255, 136, 0 and an alpha of 255 / 255 = 1.
    const auto short4 = [v](int shift) { return static_cast<double>((v >> shift & 0xF) * 17); };
    const auto long8 = [v](int shift) { return static_cast<double>(v >> shift & 0xFF); };
    if (n <= 4) {
        SetComponents(color, short4(12), short4(8), short4(4), short4(0) / 255.0);
    } else {
        SetComponents(color, long8(24), long8(16), long8(8), long8(0) / 255.0);
    }
    return kOk;
}

// The value of one channel for hue h, as a fraction of a turn, between the low level m1 and the
// high level m2. It climbs over the first sixth, stays at m2 up to a half, falls until two thirds
// and then stays at m1. With h = 1/12 it is halfway between the two.
double HueToChannel(double m1, double m2, double h) {
    // One step of wrapping is enough because the callers shift a hue within one turn by at most a
    // third, which keeps h between -1/3 and 4/3.
    if (h < 0) {
        h += 1;
    }
    if (h > 1) {
        h -= 1;
    }
    if (h * 6 < 1) {
        return m1 + (m2 - m1) * h * 6;
    }
    if (h * 2 < 1) {
        return m2;
    }
    if (h * 3 < 2) {
        return m1 + (m2 - m1) * (2.0 / 3.0 - h) * 6;
    }
    return m1;
}

// Reads rgb(), hsl(), hwb() and the rgba and hsla spellings. ReadCssColor calls it only for text
// that holds a "(", so open is a real position and text.back() has a character to read. The colour
// is written only when the whole value is good.
Status ReadFunction(std::string_view text, ColorValue& color) {
    const std::size_t open = text.find('(');
    const std::string_view name = Trim(text.substr(0, open));
    const bool rgb = EqualsNoCase(name, "rgb") || EqualsNoCase(name, "rgba");
    const bool hsl = EqualsNoCase(name, "hsl") || EqualsNoCase(name, "hsla");
    const bool hwb = EqualsNoCase(name, "hwb");
    if ((!rgb && !hsl && !hwb) || text.back() != ')') {
        return kMalformedValue;
    }
    std::array<Component, 4> args;
    std::size_t count = 0;
    // Since the text has a "(" and ends in ")", the length cannot go below zero. For "rgb(1,2,3)"
    // it is 10 - 3 - 2 = 5, the characters between the parentheses.
    if (!SplitArguments(text.substr(open + 1, text.size() - open - 2), args, count)) {
        return kMalformedValue;
    }
    double alpha = 1.0;
    // The alpha is read before the forms part ways, as it means the same in all of them. Without a
    // fourth argument the colour is opaque.
    if (count == 4 && !AlphaOf(args[3], alpha)) {
        return kMalformedValue;
    }
    if (rgb) {
        // The channels are gathered here first, so a bad third one does not leave the colour half
        // changed.
        std::array<double, 3> c{};
        for (std::size_t i = 0; i < 3; ++i) {
            if (!ChannelOf(args[i], c[i])) {
                return kMalformedValue;
            }
        }
        SetComponents(color, c[0], c[1], c[2], alpha);
        return kOk;
    }
    double hue = 0;
    double saturation = 0;
    double lightness = 0;
    // For hwb() the second and third arguments are whiteness and blackness; they are read by the
    // same rules and given their own names below.
    if (!HueOf(args[0], hue) || !ShareOf(args[1], saturation) || !ShareOf(args[2], lightness)) {
        return kMalformedValue;
    }
    const double h = hue / 360.0;
    if (hwb) {
        // Whiteness and blackness mixed into the pure hue; together beyond
        // the whole they make a grey.
        const double white = saturation;
        const double black = lightness;
        // Here the sum is at least 1, so the division is sound. hwb(0 60% 60%) gives 0.6 / 1.2 =
        // 0.5 and a grey of 128. Without this branch the factor 1 - white - black used below would
        // turn negative.
        if (white + black >= 1.0) {
            const double grey = std::round(white / (white + black) * 255.0);
            SetComponents(color, grey, grey, grey, alpha);
            return kOk;
        }
        // With levels 0 and 1 HueToChannel gives the pure hue, which is squeezed into the room
        // left by white and black. hwb(120 20% 20%) has pure channels 0, 1, 0 and becomes 51, 204,
        // 51.
        const auto channel = [&](double offset) {
            const double pure = HueToChannel(0.0, 1.0, h + offset);
            return std::round((pure * (1.0 - white - black) + white) * 255.0);
        };
        SetComponents(color, channel(1.0 / 3.0), channel(0.0), channel(-1.0 / 3.0), alpha);
        return kOk;
    }
    // m2 and m1 are the highest and lowest channel levels, lying evenly about the lightness. For
    // hsl(120, 100%, 25%) m2 is 0.25 * 2 = 0.5 and m1 is 0.5 - 0.5 = 0, which gives 0, 128, 0.
    const double m2 = lightness <= 0.5 ? lightness * (saturation + 1)
                                       : lightness + saturation - lightness * saturation;
    const double m1 = lightness * 2 - m2;
    // Red and blue are read a third of a turn ahead of and behind the hue, green at the hue
    // itself.
    SetComponents(color, std::round(HueToChannel(m1, m2, h + 1.0 / 3.0) * 255.0),
                  std::round(HueToChannel(m1, m2, h) * 255.0),
                  std::round(HueToChannel(m1, m2, h - 1.0 / 3.0) * 255.0), alpha);
    return kOk;
}

// CSS colour names the conversion's classic colour table lacks (it has
// the "gray" spellings and "lightgrey" only).
struct ExtraName {
    std::string_view name;
    std::uint8_t red, green, blue;
};
// Searched only after IsColourKeyword has turned a name down. A match is stored as components, not
// as a name.
constexpr std::array<ExtraName, 8> kExtraNames = {{{"darkgrey", 169, 169, 169},
                                                   {"darkslategrey", 47, 79, 79},
                                                   {"dimgrey", 105, 105, 105},
                                                   {"grey", 128, 128, 128},
                                                   {"lightgray", 211, 211, 211},
                                                   {"lightslategrey", 119, 136, 153},
                                                   {"slategrey", 112, 128, 144},
                                                   {"rebeccapurple", 102, 51, 153}}};

// The system colours as browsers paint them (Chromium's values, which the
// full profile follows; the classic profile takes the host's own scheme):
// the CSS 2 names and the CSS Color 4 ones, lower case, sorted.
struct SystemName {
    std::string_view name;
    std::uint32_t rgb;  // 0xRRGGBB
};
constexpr std::array<SystemName, 42> kSystemNames = {{
    {"accentcolor", 0x0075ff},
    {"accentcolortext", 0xffffff},
    {"activeborder", 0x000000},
    {"activecaption", 0xffffff},
    {"activetext", 0xff0000},
    {"appworkspace", 0xffffff},
    {"background", 0xffffff},
    {"buttonborder", 0x000000},
    {"buttonface", 0xefefef},
    {"buttonhighlight", 0xefefef},
    {"buttonshadow", 0xefefef},
    {"buttontext", 0x000000},
    {"canvas", 0xffffff},
    {"canvastext", 0x000000},
    {"captiontext", 0x000000},
    {"field", 0xffffff},
    {"fieldtext", 0x000000},
    {"graytext", 0x808080},
    {"highlight", 0x33349e},
    {"highlighttext", 0xffffff},
    {"inactiveborder", 0x000000},
    {"inactivecaption", 0xffffff},
    {"inactivecaptiontext", 0x808080},
    {"infobackground", 0xffffff},
    {"infotext", 0x000000},
    {"linktext", 0x0000ee},
    {"mark", 0xffff00},
    {"marktext", 0x000000},
    {"menu", 0xffffff},
    {"menutext", 0x000000},
    {"scrollbar", 0xffffff},
    {"selecteditem", 0x1967d2},
    {"selecteditemtext", 0xffffff},
    {"threeddarkshadow", 0x000000},
    {"threedface", 0xefefef},
    {"threedhighlight", 0x000000},
    {"threedlightshadow", 0x000000},
    {"threedshadow", 0x000000},
    {"visitedtext", 0x551a8b},
    {"window", 0xffffff},
    {"windowframe", 0x000000},
    {"windowtext", 0x000000},
}};

// FindSystemColour searches by halves, which works only on a sorted table. An entry put in the
// wrong place stops the build here instead of making names unfindable.
static_assert(std::is_sorted(kSystemNames.begin(), kSystemNames.end(),
                             [](const SystemName& a, const SystemName& b) {
                                 return a.name < b.name;
                             }));

// The system colour `name` names (letter case ignored), null for none.
const SystemName* FindSystemColour(std::string_view name) {
    // Also the size of the buffer below. A longer name added to the table needs a larger number
    // here, or it is turned away before the search.
    constexpr std::size_t kLongest = 19;  // "inactivecaptiontext"
    if (name.size() > kLongest) {
        return nullptr;
    }
    std::array<char, kLongest> lowered{};
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        // Only A to Z are lowered, matching the lower-case table; other characters are kept and
        // simply fail to match.
        lowered[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    const std::string_view key(lowered.data(), name.size());
    const auto found = std::lower_bound(
        kSystemNames.begin(), kSystemNames.end(), key,
        [](const SystemName& entry, std::string_view k) { return entry.name < k; });
    // lower_bound gives the first entry not less than the key, which may be a different name,
    // hence the comparison. The pointer leads into the constant table, so it stays valid after the
    // local buffer is gone.
    return found != kSystemNames.end() && found->name == key ? &*found : nullptr;
}

bool IsNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsDigit(c) || c == '-';
}

}  // namespace

// Reads the longest CSS number at the very start of the text and returns how many characters it
// took, 0 for none; value is set only on success. Leading space is not skipped, and what follows
// is the caller's business: "1.5.5" gives 1.5 and leaves ".5".
std::size_t ScanCssNumber(std::string_view text, double& value) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    const std::size_t digitsStart = i;
    while (i < text.size() && IsDigit(text[i])) {
        ++i;
    }
    bool digits = i > digitsStart;
    if (i < text.size() && text[i] == '.') {
        const std::size_t fraction = ++i;
        while (i < text.size() && IsDigit(text[i])) {
            ++i;
        }
        if (i == fraction) {
            return 0;  // "5." is not a CSS number
        }
        // Digits after the point are enough on their own, so ".5" is a number.
        digits = true;
    }
    if (!digits) {
        return 0;
    }
    // An exponent only when digits follow it: "2em" is 2 with the unit em.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        // A second index looks ahead, so i moves only when the exponent proves complete. "1e3"
        // uses three characters, while "1e+" uses one and leaves "e+" as the rest.
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            ++j;
        }
        if (j < text.size() && IsDigit(text[j])) {
            while (j < text.size() && IsDigit(text[j])) {
                ++j;
            }
            i = j;
        }
    }
    // A leading "+" is cut off before the conversion but still counted in the result: for "+5" the
    // converter gets "5" and 2 is returned. A "-" is passed on with the digits.
    value = DecimalToDouble(text.substr(text[0] == '+' ? 1 : 0, text[0] == '+' ? i - 1 : i));
    return i;
}

Status ParseCssNumber(std::string_view text, double& out) {
    text = Trim(text);
    double value = 0;
    const std::size_t used = ScanCssNumber(text, value);
    // Nothing may follow the number, so "5px" fails. The test for 0 is needed as well, because for
    // empty text 0 would equal the size.
    if (used == 0 || used != text.size()) {
        return kMalformedValue;
    }
    out = value;
    return kOk;
}

// The unit is recorded, not converted: "2em" gives 2 with kEm, and "50%" gives 50 with the percent
// flag, not 0.5. The result is stored only on success.
Status ParseCssLength(std::string_view text, LengthValue& out) {
    text = Trim(text);
    double value = 0;
    const std::size_t used = ScanCssNumber(text, value);
    if (used == 0) {
        return kMalformedValue;
    }
    const std::string_view suffix = text.substr(used);
    LengthValue length{value, LengthUnit::kNone, false};
    if (suffix == "%") {
        length.isPercent = true;
    } else if (!suffix.empty()) {
        const auto found = std::find_if(kUnits.begin(), kUnits.end(), [&](const UnitName& u) {
            return EqualsNoCase(suffix, u.suffix);
        });
        if (found == kUnits.end()) {
            // A number with an unknown unit gets a different status from text without a number, so
            // callers can tell the two apart.
            return kUnknownAttribute;
        }
        length.unit = found->unit;
    }
    out = length;
    return kOk;
}

Status ParseCssAlpha(std::string_view text, double& out) {
    text = Trim(text);
    double value = 0;
    const std::size_t used = ScanCssNumber(text, value);
    if (used == 0) {
        return kMalformedValue;
    }
    const std::string_view suffix = text.substr(used);
    if (suffix == "%") {
        value /= 100.0;
    } else if (!suffix.empty()) {
        return kMalformedValue;
    }
    // Out-of-range values are clamped, not refused: "150%" becomes 1.5 and then 1.
    out = Clamp01(value);
    return kOk;
}

// Tries the forms by their first sign: "#", a parenthesis, then the names. The colour is written
// only on the paths that return kOk, so a caller's value survives a failure.
Status ReadCssColor(std::string_view text, ColorValue& color) {
    text = Trim(text);
    if (text.empty()) {
        return kMalformedValue;
    }
    if (text.front() == '#') {
        return ReadHex(text.substr(1), color);
    }
    if (text.find('(') != std::string_view::npos) {
        return ReadFunction(text, color);
    }
    // Tested ahead of the keyword lookup so that it is stored as components with alpha 0; the
    // names kept as text below get alpha 1.
    if (EqualsNoCase(text, "transparent")) {
        SetComponents(color, 0, 0, 0, 0);
        return kOk;
    }
    // Text with a space or other foreign character, such as "red blue", is refused before any name
    // table is consulted.
    if (!std::all_of(text.begin(), text.end(), IsNameCharacter)) {
        return kMalformedValue;
    }
    // The colour keywords first (most names are), kept as names, and
    // currentColor, which the readers of flood-color and the like resolve.
    if (IsColourKeyword(text) || EqualsNoCase(text, "currentColor")) {
        color.text.assign(text);
        color.form = ColorForm::kText;
        color.alpha = 1.0f;
        return kOk;
    }
    for (const ExtraName& extra : kExtraNames) {
        if (EqualsNoCase(text, extra.name)) {
            SetComponents(color, extra.red, extra.green, extra.blue, 1.0);
            return kOk;
        }
    }
    if (const SystemName* system = FindSystemColour(text)) {
        // Splits 0xRRGGBB by bytes: 0x33349e gives 51, 52 and 158.
        SetComponents(color, (system->rgb >> 16) & 0xFF, (system->rgb >> 8) & 0xFF,
                      system->rgb & 0xFF, 1.0);
        return kOk;
    }
    // A name that is no colour is no value: browsers pass the declaration
    // over, and what it would have set is inherited (or set elsewhere).
    return kMalformedValue;
}

// Splits a reference into its id, without the "#", and the trimmed text after the parenthesis:
// url("#g") red gives "g" and "red". Both results are views into the given text and hold only as
// long as it does.
Status ParseCssUrl(std::string_view text, std::string_view& id, std::string_view& rest) {
    text = Trim(text);
    if (!StartsWithNoCase(text, "url(")) {
        return kMalformedValue;
    }
    // The first ")" ends the reference, even within quotes. Since "url(" itself has none, close is
    // at least 4 and the length taken below cannot go negative.
    const std::size_t close = text.find(')');
    if (close == std::string_view::npos) {
        return kMalformedValue;
    }
    std::string_view inside = Trim(text.substr(4, close - 4));
    // The size test keeps a lone quote mark from being taken as both the opening and the closing
    // one.
    if (inside.size() >= 2 && (inside.front() == '"' || inside.front() == '\'') &&
        inside.back() == inside.front()) {
        inside = Trim(inside.substr(1, inside.size() - 2));
    }
    if (inside.size() < 2 || inside.front() != '#') {
        return kMalformedValue;  // only references into the document
    }
    id = inside.substr(1);
    rest = Trim(text.substr(close + 1));
    return kOk;
}

// Reads a fill or stroke value. The kind is set only once the rest has been accepted, so a failed
// read leaves the paint as it was.
Status ReadCssPaint(std::string_view text, Paint& paint) {
    text = Trim(text);
    // The common case first, read in place: a hex colour (ReadHex leaves
    // the colour as it was when it fails).
    if (!text.empty() && text.front() == '#') {
        const Status s = ReadHex(text.substr(1), paint.color);
        if (s == kOk) {
            paint.kind = kPaintColor;
        }
        return s;
    }
    if (EqualsNoCase(text, "none")) {
        paint.kind = kPaintNone;
        paint.color.text.clear();
        return kOk;
    }
    if (EqualsNoCase(text, "currentColor")) {
        paint.kind = kPaintCurrentColor;
        paint.color.text.clear();
        return kOk;
    }
    if (EqualsNoCase(text, "context-fill") || EqualsNoCase(text, "context-stroke")) {
        paint.kind = EqualsNoCase(text, "context-fill") ? kPaintContextFill : kPaintContextStroke;
        paint.color.text.clear();
        return kOk;
    }
    if (StartsWithNoCase(text, "url(")) {
        std::string_view id;
        std::string_view fallback;
        if (const Status s = ParseCssUrl(text, id, fallback); s != kOk) {
            return s;
        }
        // The fallback after the reference is checked here; the conversion
        // decides when it applies.
        if (!fallback.empty() && !EqualsNoCase(fallback, "none") &&
            !EqualsNoCase(fallback, "currentColor")) {
            // Only the status matters here; the colour read is thrown away and the fallback is
            // kept as text. A bad fallback fails the whole value before the paint is touched.
            ColorValue check;
            if (const Status s = ReadCssColor(fallback, check); s != kOk) {
                return s;
            }
        }
        // The fallback is kept after the id, a space between (an id holds none).
        std::string kept(id);
        if (!fallback.empty()) {
            kept += ' ';
            kept += fallback;
        }
        paint.color.text.assign(kept);
        paint.kind = kPaintReference;
        return kOk;
    }
    // Read into a local colour and moved over on success.
    ColorValue color;
    if (const Status s = ReadCssColor(text, color); s != kOk) {
        return s;
    }
    paint.color = std::move(color);
    paint.kind = kPaintColor;
    return kOk;
}

// Works like ReadCssPaint but with the stop kinds and without references: "url(#g)" reaches
// ReadCssColor, which knows no such function and refuses it.
Status ReadCssStopColor(std::string_view text, Paint& paint) {
    text = Trim(text);
    if (EqualsNoCase(text, "currentColor")) {
        paint.kind = kStopCurrentColor;
        paint.color.text.clear();
        return kOk;
    }
    ColorValue color;
    if (const Status s = ReadCssColor(text, color); s != kOk) {
        return s;
    }
    paint.color = std::move(color);
    paint.kind = kStopColor;
    return kOk;
}

namespace {

constexpr double kPi = 3.14159265358979323846;

// One argument of a transform function: a number with its unit letters.
struct Argument {
    double value = 0;
    std::string_view unit;
};

// Lengths in a transform are user units, written plain or with px. Any other unit, em and %
// included, makes the function fail.
bool AsLength(const Argument& a, double& out) {
    if (!a.unit.empty() && !EqualsNoCase(a.unit, "px")) {
        return false;
    }
    out = a.value;
    return true;
}

// The angle is not reduced to one turn as HueOf does, so 2turn stays 720 degrees.
bool AsAngle(const Argument& a, double& degrees) {
    if (a.unit.empty() || EqualsNoCase(a.unit, "deg")) {
        degrees = a.value;
    } else if (EqualsNoCase(a.unit, "rad")) {
        degrees = a.value * 180.0 / kPi;
    } else if (EqualsNoCase(a.unit, "grad")) {
        degrees = a.value * 0.9;
    } else if (EqualsNoCase(a.unit, "turn")) {
        degrees = a.value * 360.0;
    } else {
        return false;
    }
    return true;
}

// Separators may be commas, white space or nothing at all where a new number plainly starts: "1-2"
// gives 1 and -2. The units are views into the text and are judged later by the function that
// takes the argument.
bool ReadArguments(std::string_view inside, std::vector<Argument>& args) {
    std::size_t i = 0;
    bool needValue = true;  // after "(" or ","
    while (i < inside.size()) {
        const char c = inside[i];
        if (IsWhiteSpace(c)) {
            ++i;
            continue;
        }
        if (c == ',') {
            // A comma is wrong while a value is still due, which refuses "(,1)" and "(1,,2)".
            if (needValue) {
                return false;
            }
            needValue = true;
            ++i;
            continue;
        }
        Argument a;
        const std::size_t used = ScanCssNumber(inside.substr(i), a.value);
        if (used == 0) {
            return false;
        }
        i += used;
        const std::size_t unitStart = i;
        while (i < inside.size() && ((inside[i] >= 'a' && inside[i] <= 'z') ||
                                     (inside[i] >= 'A' && inside[i] <= 'Z') || inside[i] == '%')) {
            ++i;
        }
        a.unit = inside.substr(unitStart, i - unitStart);
        args.push_back(a);
        needValue = false;
    }
    // A value still due after the last comma is an error, as in "(1,)". Empty parentheses are let
    // through with no arguments; ReadFunction then refuses them, as none of its functions takes
    // zero.
    return !needValue || args.empty();
}

TransformNode Node(TransformType type, std::array<double, 6> values) {
    TransformNode node;
    node.type = type;
    node.values = values;
    return node;
}

// The functions of the transform attribute's own grammar: plain numbers,
// names as written.
bool AttributeFunction(std::string_view name, const std::vector<Argument>& args) {
    static constexpr std::string_view kNames[] = {"matrix", "translate", "scale",
                                                  "rotate", "skewX",     "skewY"};
    return std::find(std::begin(kNames), std::end(kNames), name) != std::end(kNames) &&
           std::all_of(args.begin(), args.end(), [](const Argument& a) { return a.unit.empty(); });
}

// Appends one node for a known function whose argument count and units fit, otherwise appends
// nothing and returns false. The checks in each condition also fill v, so their order matters: the
// count is tested before any argument is indexed.
bool ReadFunction(std::string_view name, const std::vector<Argument>& args, TransformList& out) {
    const std::size_t n = args.size();
    // Starts as zeros, so a missing argument reads as 0: translate(5) becomes {5, 0}.
    std::array<double, 6> v{};
    // Fills v at the same positions the arguments have, which lets matrix and rotate mix kinds of
    // argument in one array.
    const auto lengths = [&](std::size_t from, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            if (!AsLength(args[from + i], v[from + i])) {
                return false;
            }
        }
        return true;
    };
    const auto plain = [&](std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            if (!args[i].unit.empty()) {
                return false;
            }
            v[i] = args[i].value;
        }
        return true;
    };
    if (EqualsNoCase(name, "translate") && (n == 1 || n == 2) && lengths(0, n)) {
        out.push_back(Node(TransformType::kTranslate, v));
    } else if (EqualsNoCase(name, "translateX") && n == 1 && lengths(0, 1)) {
        out.push_back(Node(TransformType::kTranslate, {v[0], 0}));
    } else if (EqualsNoCase(name, "translateY") && n == 1 && AsLength(args[0], v[1])) {
        out.push_back(Node(TransformType::kTranslate, {0, v[1]}));
    } else if (EqualsNoCase(name, "scale") && (n == 1 || n == 2) && plain(n)) {
        // A single factor applies to both axes, so scale(2) is {2, 2}; the zero left in v[1] would
        // flatten the picture.
        out.push_back(Node(TransformType::kScale, {v[0], n == 2 ? v[1] : v[0]}));
    } else if (EqualsNoCase(name, "scaleX") && n == 1 && plain(1)) {
        out.push_back(Node(TransformType::kScale, {v[0], 1}));
    } else if (EqualsNoCase(name, "scaleY") && n == 1 && plain(1)) {
        out.push_back(Node(TransformType::kScale, {1, v[0]}));
    } else if (EqualsNoCase(name, "rotate") && (n == 1 || n == 3) && AsAngle(args[0], v[0]) &&
               (n == 1 || lengths(1, 2))) {
        out.push_back(Node(TransformType::kRotate, v));
    } else if (EqualsNoCase(name, "skewX") && n == 1 && AsAngle(args[0], v[0])) {
        out.push_back(Node(TransformType::kSkewX, v));
    } else if (EqualsNoCase(name, "skewY") && n == 1 && AsAngle(args[0], v[0])) {
        out.push_back(Node(TransformType::kSkewY, v));
    } else if (EqualsNoCase(name, "skew") && (n == 1 || n == 2) && AsAngle(args[0], v[0]) &&
               (n == 1 || AsAngle(args[1], v[1]))) {
        // The two-axis skew is written as a matrix, in the same order of values as matrix()
        // itself. skew(45deg) has tx = 1 and ty = 0 and gives {1, 0, 1, 1, 0, 0}.
        const double tx = std::tan(v[0] * kPi / 180.0);
        const double ty = n == 2 ? std::tan(v[1] * kPi / 180.0) : 0.0;
        out.push_back(Node(TransformType::kMatrix, {1, ty, tx, 1, 0, 0}));
    } else if (EqualsNoCase(name, "matrix") && n == 6 && plain(4) && lengths(4, 2)) {
        out.push_back(Node(TransformType::kMatrix, v));
    } else {
        return false;
    }
    return true;
}

}  // namespace

// Reads a list of functions in their written order; with attribute set, the stricter grammar of
// AttributeFunction holds too. The caller's list is replaced only when the entire text is good.
Status ParseCssTransform(std::string_view text, TransformList& list, bool attribute) {
    text = Trim(text);
    TransformList out;
    // "none" is a valid value that empties the list, while blank text falls through to the end and
    // is malformed.
    if (EqualsNoCase(text, "none")) {
        list = std::move(out);
        return kOk;
    }
    std::size_t i = 0;
    while (i < text.size()) {
        // Commas are skipped only after a first function. A leading one becomes part of the name,
        // which then matches nothing.
        if (IsWhiteSpace(text[i]) || (text[i] == ',' && !out.empty())) {
            ++i;
            continue;
        }
        const std::size_t open = text.find('(', i);
        const std::size_t close = text.find(')', i);
        // A ")" ahead of the next "(" is refused, which also keeps the length passed to
        // ReadArguments from wrapping round.
        if (open == std::string_view::npos || close == std::string_view::npos || close < open) {
            return kMalformedValue;
        }
        const std::string_view name = Trim(text.substr(i, open - i));
        std::vector<Argument> args;
        if (name.empty() || !ReadArguments(text.substr(open + 1, close - open - 1), args) ||
            (attribute && !AttributeFunction(name, args)) || !ReadFunction(name, args, out)) {
            return kMalformedValue;
        }
        i = close + 1;
    }
    if (out.empty()) {
        return kMalformedValue;
    }
    list = std::move(out);
    return kOk;
}

// Reads one to three items and then sorts out which axis each belongs to. Keywords and percentages
// become shares of the box (50% is 0.5), lengths stay as they are, and x and y are set only on
// success.
Status ParseTransformOrigin(std::string_view text, OriginComponent& x, OriginComponent& y) {
    // Each item: its component, and whether a keyword ties it to one axis.
    enum class Axis { kEither, kHorizontal, kVertical };
    struct Item {
        OriginComponent component;
        Axis axis = Axis::kEither;
        bool keyword = false;
    };
    std::array<Item, 3> items{};
    std::size_t count = 0;
    // The callback can only stop the walk by returning false, so the failure itself is carried out
    // through this flag.
    bool ok = true;
    ForEachItem(text, " \t\n\r", [&](std::string_view word) {
        if (count == 3) {
            ok = false;
            return false;
        }
        Item& item = items[count++];
        struct Keyword {
            std::string_view name;
            double share;
            Axis axis;
        };
        static constexpr Keyword kKeywords[] = {
            {"left", 0.0, Axis::kHorizontal}, {"right", 1.0, Axis::kHorizontal},
            {"top", 0.0, Axis::kVertical},    {"bottom", 1.0, Axis::kVertical},
            {"center", 0.5, Axis::kEither},
        };
        for (const Keyword& k : kKeywords) {
            if (EqualsNoCase(word, k.name)) {
                item = {{k.share, true}, k.axis, true};
                return true;
            }
        }
        double value = 0;
        const std::size_t used = ScanCssNumber(word, value);
        const std::string_view unit = word.substr(used);
        if (used == 0) {
            ok = false;
            return false;
        }
        if (unit == "%") {
            item.component = {value / 100.0, true};
        } else if (unit.empty() || EqualsNoCase(unit, "px")) {
            item.component = {value, false};
        } else {
            ok = false;
            return false;
        }
        return true;
    });
    if (!ok || count == 0) {
        return kMalformedValue;
    }
    const OriginComponent centre{0.5, true};
    if (count == 1) {
        // A lone "top" or "bottom" sets y and centres x; any other single value sets x and centres
        // y. So "top" gives 0.5 and 0, and "20px" gives 20 and a centred y.
        if (items[0].axis == Axis::kVertical) {
            x = centre;
            y = items[0].component;
        } else {
            x = items[0].component;
            y = centre;
        }
        return kOk;
    }
    // A depth may only follow two values; it does not move the picture.
    if (count == 3 && (items[2].keyword || items[2].component.share)) {
        return kMalformedValue;
    }
    Item first = items[0];
    Item second = items[1];
    // "top left": keywords in either order; lengths stay horizontal first.
    if (first.axis == Axis::kVertical || second.axis == Axis::kHorizontal) {
        if (!first.keyword || !second.keyword) {
            return kMalformedValue;
        }
        std::swap(first, second);
    }
    // The pair is tested again after the swap, since two keywords of the same axis still clash:
    // "top bottom" and "left right" both end here.
    if (first.axis == Axis::kVertical || second.axis == Axis::kHorizontal) {
        return kMalformedValue;
    }
    x = first.component;
    y = second.component;
    return kOk;
}

// Wraps the list so that it acts about (x, y) instead of the zero point: the shift to the origin
// goes first and its opposite last. For (10, 20) a rotation becomes translate(10, 20), rotate,
// translate(-10, -20), which leaves that point in place.
void AboutOrigin(TransformList& list, double x, double y) {
    // At the zero point the two shifts would do nothing, so the list is left as it is.
    if (x == 0.0 && y == 0.0) {
        return;
    }
    list.insert(list.begin(), Node(TransformType::kTranslate, {x, y}));
    list.push_back(Node(TransformType::kTranslate, {-x, -y}));
}

}  // namespace svgf
