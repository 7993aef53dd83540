// The user's languages and how systemLanguage matches them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace svgf {

// Language tags from a list separated by commas, colons or white space, as
// a load option or a locale gives them: lower case, "_" written "-", a
// locale's ".codeset" and "@modifier" dropped; "C" and "POSIX" name no
// language. "en" when no tag is left.
std::vector<std::string> ParseUserLanguages(std::string_view list);

// Whether the tag `wanted` (of a systemLanguage list) matches one of the
// user's `languages`: equal, letter case ignored, or one a prefix of the
// other up to a "-" ("en" matches "en-GB" and "en-GB" matches "en"), as
// browsers match them.
bool MatchesUserLanguage(std::string_view wanted, const std::vector<std::string>& languages);

}  // namespace svgf
