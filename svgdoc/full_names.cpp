/*
 * Decides by fixed tables whether a name may pass without a warning, with one lookup for
 * attributes and one for style properties. Both try the prefixes first, then the whole names, and
 * answer false for the rest. They differ in letter case: attributes are compared as written,
 * properties after lowering.
 */
#include "svgdoc/full_names.h"
#include "base/ascii.h"

#include <array>
#include <string>

namespace svgf {
namespace {

using std::string_view_literals::operator""sv;

// A prefix counts only when more follows it: "data-x" matches, while "data-" alone and a bare
// "xmlns" do not.
constexpr std::array kPrefixes = {"data-"sv, "aria-"sv, "on"sv, "xml:"sv, "xmlns"sv};

constexpr std::array kNames = {"role"sv,
                               "tabindex"sv,
                               "focusable"sv,
                               "lang"sv,
                               "text-orientation"sv,
                               "baseProfile"sv,
                               "version"sv,
                               "contentScriptType"sv,
                               "contentStyleType"sv,
                               "zoomAndPan"sv,
                               "id"sv,
                               "class"sv,
                               "style"sv,
                               "externalResourcesRequired"sv,
                               "requiredFeatures"sv,
                               "requiredExtensions"sv,
                               "systemLanguage"sv,
                               "enable-background"sv,
                               "nonce"sv,
                               "autofocus"sv,
                               "part"sv,
                               "slot"sv};

// Entries here and in kProperties must be lower case, since the name is lowered before it is
// compared.
constexpr std::array kPropertyPrefixes = {"-"sv, "font-variant-"sv, "text-decoration-"sv};

constexpr std::array kProperties = {"font-feature-settings"sv, "font-optical-sizing"sv,
                                    "shape-padding"sv,         "shape-margin"sv,
                                    "solid-color"sv,           "solid-opacity"sv};

}  // namespace

// CSS property names ignore letter case, so "Font-Variant-Caps" is lowered and then matches
// "font-variant-".
bool IsSilentPropertyInFullProfile(std::string_view name) {
    std::string lower;
    for (const char c : name) {
        lower.push_back(AsciiLower(c));
    }
    for (const std::string_view prefix : kPropertyPrefixes) {
        if (lower.starts_with(prefix) && lower.size() > prefix.size()) {
            return true;
        }
    }
    for (const std::string_view known : kProperties) {
        if (lower == known) {
            return true;
        }
    }
    return false;
}

// XML names are case-sensitive, so "baseProfile" is found and "baseprofile" is not.
bool IsSilentInFullProfile(std::string_view name) {
    for (const std::string_view prefix : kPrefixes) {
        if (name.starts_with(prefix) && name.size() > prefix.size()) {
            return true;
        }
    }
    for (const std::string_view known : kNames) {
        if (name == known) {
            return true;
        }
    }
    return false;
}

}  // namespace svgf
