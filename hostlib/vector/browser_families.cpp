#include "hostlib/vector/browser_families.h"

#include <algorithm>
#include <array>
#include <new>

#include "base/ascii.h"

namespace svgf::vk {
namespace {

using std::string_view_literals::operator""sv;

bool SameNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return AsciiLower(x) == AsciiLower(y);
           });
}

// Faces made to the metrics of a common one (and the common one's other
// names), which browsers take for it.
constexpr std::array<std::array<std::string_view, 6>, 5> kMetricGroups = {{
    {"Arial"sv, "Helvetica"sv, "Liberation Sans"sv, "Arimo"sv, "Albany"sv, "Albany AMT"sv},
    {"Times New Roman"sv, "Times"sv, "Liberation Serif"sv, "Tinos"sv, "Thorndale"sv,
     "Thorndale AMT"sv},
    {"Courier New"sv, "Courier"sv, "Liberation Mono"sv, "Cousine"sv, "Cumberland"sv,
     "Cumberland AMT"sv},
    {"Cambria"sv, "Caladea"sv, ""sv, ""sv, ""sv, ""sv},
    {"Calibri"sv, "Carlito"sv, ""sv, ""sv, ""sv, ""sv},
}};

// The browser's faces for the generic families (an empty name: fontconfig's
// own generic family is taken as it is).
std::string_view GenericFace(std::string_view name) {
    if (SameNoCase(name, "serif"))
        return "Times New Roman";
    if (SameNoCase(name, "sans-serif") || SameNoCase(name, "sansserif"))
        return "Arial";
    if (SameNoCase(name, "cursive"))
        return "Comic Sans MS";
    if (SameNoCase(name, "fantasy"))
        return "Impact";
    return {};
}

// The family of the face fontconfig gives for `family` alone, when that face
// is the family or made to its metrics; empty otherwise.
std::string InstalledAs(const std::string& family, int weight, bool italic, int width) {
    FcPattern* pattern = FcPatternCreate();
    if (!pattern)
        throw std::bad_alloc();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FinishFacePattern(pattern, weight, italic, width);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    std::string found;
    if (match) {
        FcChar8* name = nullptr;
        // A face may carry its family in several languages.
        for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
            const std::string_view candidate(reinterpret_cast<const char*>(name));
            if (SameOrMetricCompatible(candidate, family)) {
                found.assign(reinterpret_cast<const char*>(name));
                break;
            }
        }
        FcPatternDestroy(match);
    }
    return found;
}

}  // namespace

void FinishFacePattern(FcPattern* pattern, int weight, bool italic, int width) {
    if (weight > 0)
        FcPatternAddDouble(pattern, FC_WEIGHT, FcWeightFromOpenTypeDouble(std::min(weight, 1000)));
    if (italic)
        FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ITALIC);
    if (width != 100)
        FcPatternAddInteger(pattern, FC_WIDTH, width);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
}

bool SameOrMetricCompatible(std::string_view a, std::string_view b) {
    if (SameNoCase(a, b))
        return true;
    for (const auto& group : kMetricGroups) {
        const auto in = [&](std::string_view name) {
            return std::any_of(group.begin(), group.end(), [&](std::string_view member) {
                return !member.empty() && SameNoCase(member, name);
            });
        };
        if (in(a) && in(b))
            return true;
    }
    return false;
}

std::string BrowserFamily(std::string_view families, int weight, bool italic, int width) {
    for (std::size_t start = 0; start <= families.size();) {
        std::size_t end = families.find(',', start);
        if (end == std::string_view::npos)
            end = families.size();
        std::string_view name = families.substr(start, end - start);
        start = end + 1;
        const auto first = name.find_first_not_of(" \t\r\n\"'");
        if (first == std::string_view::npos)
            continue;
        name = name.substr(first, name.find_last_not_of(" \t\r\n\"'") - first + 1);
        if (SameNoCase(name, "monospace"))
            return "monospace";
        const std::string_view generic = GenericFace(name);
        std::string found =
            InstalledAs(std::string(generic.empty() ? name : generic), weight, italic, width);
        if (!found.empty())
            return found;
        // Without the face the browser names for serif or sans-serif,
        // fontconfig's own face of the generic family.
        if (SameNoCase(generic, "Times New Roman"))
            return "serif";
        if (SameNoCase(generic, "Arial"))
            return "sans-serif";
    }
    // Nothing listed is installed: the default face, Times New Roman, or
    // fontconfig's serif face where no face is made to its metrics.
    std::string fallback = InstalledAs("Times New Roman", weight, italic, width);
    return fallback.empty() ? std::string("serif") : fallback;
}

}  // namespace svgf::vk
