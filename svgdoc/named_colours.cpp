/*
 * Turns colour names into packed colour values, and separately answers whether a name is a plain
 * colour keyword. Both questions draw on the same constant keyword table, but each has its own
 * hash container, built on first use and only read afterwards. The lookup also covers the system
 * colours, so "window" gives a colour there while the keyword test says no. Both functions ignore
 * ASCII letter case by lowering the name they are given before they search.
 */
#include "svgdoc/named_colours.h"

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "base/ascii.h"
#include "platform/system_colours.h"

namespace svgf {
namespace {

// The components are bytes, so a row with a value above 255 does not compile: braces allow no
// narrowing. Names must be written in lower case, because IsColourKeyword puts them into its set
// as they stand and compares them with lowered input.
struct KeywordColour {
    std::string_view name;
    std::uint8_t red, green, blue;
};

// In table order. The spellings with "grey" are absent except "lightgrey",
// and "lightgray" is absent too: such names are not colours here.
constexpr KeywordColour kKeywords[] = {
    {"aliceblue", 240, 248, 255},
    {"antiquewhite", 250, 235, 215},
    {"aqua", 0, 255, 255},
    {"aquamarine", 127, 255, 212},
    {"azure", 240, 255, 255},
    {"beige", 245, 245, 220},
    {"bisque", 255, 228, 196},
    {"black", 0, 0, 0},
    {"blanchedalmond", 255, 235, 205},
    {"blue", 0, 0, 255},
    {"blueviolet", 138, 43, 226},
    {"brown", 165, 42, 42},
    {"burlywood", 222, 184, 135},
    {"cadetblue", 95, 158, 160},
    {"chartreuse", 127, 255, 0},
    {"chocolate", 210, 105, 30},
    {"coral", 255, 127, 80},
    {"cornflowerblue", 100, 149, 237},
    {"cornsilk", 255, 248, 220},
    {"crimson", 220, 20, 60},
    {"cyan", 0, 255, 255},
    {"darkblue", 0, 0, 139},
    {"darkcyan", 0, 139, 139},
    {"darkgoldenrod", 184, 134, 11},
    {"darkgray", 169, 169, 169},
    {"darkgreen", 0, 100, 0},
    {"darkkhaki", 189, 183, 107},
    {"darkmagenta", 139, 0, 139},
    {"darkolivegreen", 85, 107, 47},
    {"darkorange", 255, 140, 0},
    {"darkorchid", 153, 50, 204},
    {"darkred", 139, 0, 0},
    {"darksalmon", 233, 150, 122},
    {"darkseagreen", 143, 188, 143},
    {"darkslateblue", 72, 61, 139},
    {"darkslategray", 47, 79, 79},
    {"darkturquoise", 0, 206, 209},
    {"darkviolet", 148, 0, 211},
    {"deeppink", 255, 20, 147},
    {"deepskyblue", 0, 191, 255},
    {"dimgray", 105, 105, 105},
    {"dodgerblue", 30, 144, 255},
    {"firebrick", 178, 34, 34},
    {"floralwhite", 255, 250, 240},
    {"forestgreen", 34, 139, 34},
    {"fuchsia", 255, 0, 255},
    {"gainsboro", 220, 220, 220},
    {"ghostwhite", 248, 248, 255},
    {"gold", 255, 215, 0},
    {"goldenrod", 218, 165, 32},
    {"gray", 128, 128, 128},
    {"green", 0, 128, 0},
    {"greenyellow", 173, 255, 47},
    {"honeydew", 240, 255, 240},
    {"hotpink", 255, 105, 180},
    {"indianred", 205, 92, 92},
    {"indigo", 75, 0, 130},
    {"ivory", 255, 255, 240},
    {"khaki", 240, 230, 140},
    {"lavender", 230, 230, 250},
    {"lavenderblush", 255, 240, 245},
    {"lawngreen", 124, 252, 0},
    {"lemonchiffon", 255, 250, 205},
    {"lightblue", 173, 216, 230},
    {"lightcoral", 240, 128, 128},
    {"lightcyan", 224, 255, 255},
    {"lightgoldenrodyellow", 250, 250, 210},
    {"lightgreen", 144, 238, 144},
    {"lightgrey", 211, 211, 211},
    {"lightpink", 255, 182, 193},
    {"lightsalmon", 255, 160, 122},
    {"lightseagreen", 32, 178, 170},
    {"lightskyblue", 135, 206, 250},
    {"lightslategray", 119, 136, 153},
    {"lightsteelblue", 176, 196, 222},
    {"lightyellow", 255, 255, 224},
    {"lime", 0, 255, 0},
    {"limegreen", 50, 205, 50},
    {"linen", 250, 240, 230},
    {"magenta", 255, 0, 255},
    {"maroon", 128, 0, 0},
    {"mediumaquamarine", 102, 205, 170},
    {"mediumblue", 0, 0, 205},
    {"mediumorchid", 186, 85, 211},
    {"mediumpurple", 147, 112, 219},
    {"mediumseagreen", 60, 179, 113},
    {"mediumslateblue", 123, 104, 238},
    {"mediumspringgreen", 0, 250, 154},
    {"mediumturquoise", 72, 209, 204},
    {"mediumvioletred", 199, 21, 133},
    {"midnightblue", 25, 25, 112},
    {"mintcream", 245, 255, 250},
    {"mistyrose", 255, 228, 225},
    {"moccasin", 255, 228, 181},
    {"navajowhite", 255, 222, 173},
    {"navy", 0, 0, 128},
    {"oldlace", 253, 245, 230},
    {"olive", 128, 128, 0},
    {"olivedrab", 107, 142, 35},
    {"orange", 255, 165, 0},
    {"orangered", 255, 69, 0},
    {"orchid", 218, 112, 214},
    {"palegoldenrod", 238, 232, 170},
    {"palegreen", 152, 251, 152},
    {"paleturquoise", 175, 238, 238},
    {"palevioletred", 219, 112, 147},
    {"papayawhip", 255, 239, 213},
    {"peachpuff", 255, 218, 185},
    {"peru", 205, 133, 63},
    {"pink", 255, 192, 203},
    {"plum", 221, 160, 221},
    {"powderblue", 176, 224, 230},
    {"purple", 128, 0, 128},
    {"red", 255, 0, 0},
    {"rosybrown", 188, 143, 143},
    {"royalblue", 65, 105, 225},
    {"saddlebrown", 139, 69, 19},
    {"salmon", 250, 128, 114},
    {"sandybrown", 244, 164, 96},
    {"seagreen", 46, 139, 87},
    {"seashell", 255, 245, 238},
    {"sienna", 160, 82, 45},
    {"silver", 192, 192, 192},
    {"skyblue", 135, 206, 235},
    {"slateblue", 106, 90, 205},
    {"slategray", 112, 128, 144},
    {"snow", 255, 250, 250},
    {"springgreen", 0, 255, 127},
    {"steelblue", 70, 130, 180},
    {"tan", 210, 180, 140},
    {"teal", 0, 128, 128},
    {"thistle", 216, 191, 216},
    {"tomato", 255, 99, 71},
    {"turquoise", 64, 224, 208},
    {"violet", 238, 130, 238},
    {"wheat", 245, 222, 179},
    {"white", 255, 255, 255},
    {"whitesmoke", 245, 245, 245},
    {"yellow", 255, 255, 0},
    {"yellowgreen", 154, 205, 50},
};
// Catches a row lost or added by accident. It counts rows only, so a name entered twice in place
// of another would still pass.
static_assert(std::size(kKeywords) == 140);

// Unlike the keywords, these names may contain capitals, because Table lowers them before storing:
// "Buttontext" is found under "buttontext".
struct SystemColourName {
    std::string_view name;
    int index;  // system colour index
};

// Several names may share an index, as "buttonface" and "threedface" do with 15, so an index
// cannot be turned back into one name. The rows follow no index order, and nothing may use a row's
// position as the index.
constexpr SystemColourName kSystemColours[] = {
    {"activeborder", 10},
    {"activecaption", 2},
    {"appworkspace", 12},
    {"Background", 1},
    {"buttonface", 15},
    {"buttonhighlight", 20},
    {"buttonshadow", 16},
    {"Buttontext", 18},
    {"captiontext", 9},
    {"graytext", 17},
    {"highlight", 13},
    {"Highlighttext", 14},
    {"inactiveborder", 11},
    {"inactivecaption", 3},
    {"threeddarkshadow", 21},
    {"inactivecaptiontext", 19},
    {"Infobackground", 24},
    {"infotext", 23},
    {"menu", 4},
    {"menutext", 7},
    {"Scrollbar", 0},
    {"threedface", 15},
    {"threedhighlight", 20},
    {"Threedlightshadow", 15},
    {"threedshadow", 16},
    {"window", 5},
    {"windowframe", 6},
    {"Windowtext", 8},
};
static_assert(std::size(kSystemColours) == 28);

// Longest name in the table; longer texts cannot match.
constexpr std::size_t kMaxNameLength = 32;

std::string Lowered(std::string_view text) {
    std::string out = AsciiLowered(text);
    return out;
}

using ColourMap = std::unordered_map<std::string, std::uint32_t>;

// Built once per process (thread-safe static initialisation); the first entry
// of a name wins, as a search from the top of the table would find it.
const ColourMap& Table() {
    // The map owns its lowered keys as strings, and the reference handed out stays valid because
    // the static lives until the process ends.
    static const ColourMap table = [] {
        ColourMap map;
        map.reserve(std::size(kKeywords) + std::size(kSystemColours));
        for (const KeywordColour& k : kKeywords) {
            // MakeColour puts red lowest: "orange" (255, 165, 0) becomes 255 + 165 * 256 = 42495,
            // or 0x00A5FF.
            map.emplace(Lowered(k.name), MakeColour(k.red, k.green, k.blue));
        }
        for (const SystemColourName& s : kSystemColours) {
            // emplace leaves an existing key alone, so a system name equal to a keyword would not
            // replace it. The keywords must therefore be inserted first.
            map.emplace(Lowered(s.name), SystemColour(s.index));
        }
        return map;
    }();
    return table;
}

}  // namespace

bool IsColourKeyword(std::string_view name) {
    // Must grow if a longer keyword is added, since it is both the length limit and the size of
    // the buffer below.
    constexpr std::size_t kLongest = 20;  // "lightgoldenrodyellow"
    // This test also protects the buffer: the loop writes one char per input char, so a name of 21
    // would run past its end.
    if (name.empty() || name.size() > kLongest) {
        return false;
    }
    // Lowering into a stack buffer avoids building a string for each question.
    std::array<char, kLongest> lowered{};
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        // Only A to Z change; other bytes, spaces included, are compared as they are, so " red"
        // with its leading space is no keyword.
        lowered[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    // Asked of every colour name a full load reads: a hash of the few
    // letters and one comparison. Built once per process (thread-safe
    // static initialisation) and never changed.
    struct Hash {
        std::size_t operator()(std::string_view text) const noexcept {
            // The hash only chooses the bucket. The set still compares the text itself, so a
            // collision costs time but never gives a wrong answer.
            std::size_t h = 14695981039346656037u;
            for (const char c : text) {
                // The cast keeps bytes from 0x80 up positive; where char is signed they would
                // otherwise be sign-extended and disturb the high bits of the hash.
                h = (h ^ static_cast<unsigned char>(c)) * 1099511628211u;
            }
            return h;
        }
    };
    static const std::unordered_set<std::string_view, Hash> names = [] {
        std::unordered_set<std::string_view, Hash> set;
        set.reserve(std::size(kKeywords));
        for (const KeywordColour& k : kKeywords) {
            // The set stores views, not copies. They stay valid because they point at the string
            // literals of kKeywords, which last as long as the process.
            set.insert(k.name);
        }
        return set;
    }();
    // The view needs an explicit length: the buffer has no terminator when a name fills all 20
    // chars, and shorter names leave zero bytes behind them that must not take part in the
    // comparison.
    return names.contains(std::string_view(lowered.data(), name.size()));
}

std::optional<std::uint32_t> LookupNamedColour(std::string_view name) {
    // Names refused here cost neither a lowered copy nor the building of the table with its system
    // colour reads.
    if (name.empty() || name.size() > kMaxNameLength) {
        return std::nullopt;
    }
    const ColourMap& table = Table();
    auto it = table.find(Lowered(name));
    // A miss needs a result of its own, because 0 is a real colour: "black" packs to 0.
    if (it == table.end()) {
        return std::nullopt;
    }
    return it->second;
}

}  // namespace svgf
