// The languages the user reads, as the environment's locale names them.
#pragma once

#include <string>

namespace svgf {

// The first of LANGUAGE (a colon-separated list), LC_ALL, LC_MESSAGES and
// LANG that is set and not empty, as written ("de_DE.UTF-8", "fr:en");
// empty when none is.
std::string EnvironmentLanguages();

}  // namespace svgf
