/*
 * Checks how a locale name or language list turns into lower-case tags in their given order, and
 * how one tag is matched against such a list.
 */
#include "svgdoc/user_languages.h"

#include <gtest/gtest.h>

namespace svgf {
namespace {

TEST(UserLanguages, LocalesAndListsGiveLowerCaseTags) {
    struct Case {
        const char* list;
        std::vector<std::string> tags;
    };
    // The encoding and the @ modifier are dropped; C, POSIX and an empty list fall back to en.
    const Case cases[] = {
        {"de_DE.UTF-8", {"de-de"}},
        {"fr_CA:fr:en", {"fr-ca", "fr", "en"}},
        {"en-GB, fr", {"en-gb", "fr"}},
        {"sr_RS@latin", {"sr-rs"}},
        {"C", {"en"}},
        {"POSIX.UTF-8", {"en"}},
        {"", {"en"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseUserLanguages(c.list), c.tags) << c.list;
    }
}

TEST(UserLanguages, TagsMatchTheirLanguageBothWays) {
    const std::vector<std::string> user = {"en-us", "fr"};
    for (const char* yes : {"en", "EN-us", "fr", "fr-CA", " en "}) {
        EXPECT_TRUE(MatchesUserLanguage(yes, user)) << yes;
    }
    // A shorter tag matches only up to a hyphen, so e and eng miss en-us; en-GB differs in region.
    for (const char* no : {"e", "eng", "en-GB", "de", "", "f"}) {
        EXPECT_FALSE(MatchesUserLanguage(no, user)) << no;
    }
}

}  // namespace
}  // namespace svgf
