/*
 * Turns a language list into normalised tags and tests single tags against them. Parsing settles
 * case and separators for the user's side only; matching trims the wanted tag and compares without
 * case, but does not rewrite its "_".
 */
#include "svgdoc/user_languages.h"

#include "base/ascii.h"
#include "svgdoc/value_parsers.h"

namespace svgf {
namespace {

// `longer` starts with `shorter` followed by "-".
bool IsSubtagOf(std::string_view longer, std::string_view shorter) {
    // The strict size test keeps the index in range, and the "-" keeps "eng" from matching "en".
    return longer.size() > shorter.size() && longer[shorter.size()] == '-' &&
           EqualsNoCase(longer.substr(0, shorter.size()), shorter);
}

}  // namespace

std::vector<std::string> ParseUserLanguages(std::string_view list) {
    std::vector<std::string> languages;
    std::size_t pos = 0;
    while (pos < list.size()) {
        std::size_t end = list.find_first_of(",: \t\n\r", pos);
        if (end == std::string_view::npos) {
            end = list.size();
        }
        std::string_view item = list.substr(pos, end - pos);
        pos = end + 1;
        // Cutting comes before the test for "C", so that "C.UTF-8" is skipped too.
        item = item.substr(0, item.find_first_of(".@"));
        if (item.empty() || item == "C" || item == "POSIX") {
            continue;
        }
        std::string tag;
        for (const char c : item) {
            tag.push_back(c == '_' ? '-' : AsciiLower(c));
        }
        languages.push_back(std::move(tag));
    }
    if (languages.empty()) {
        languages.emplace_back("en");
    }
    return languages;
}

bool MatchesUserLanguage(std::string_view wanted, const std::vector<std::string>& languages) {
    wanted = Trim(wanted);
    if (wanted.empty()) {
        return false;
    }
    for (const std::string& language : languages) {
        // The prefix test runs both ways, so either side may be the more specific one.
        if (EqualsNoCase(wanted, language) || IsSubtagOf(wanted, language) ||
            IsSubtagOf(language, wanted)) {
            return true;
        }
    }
    return false;
}

}  // namespace svgf
