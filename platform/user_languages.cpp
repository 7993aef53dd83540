#include "platform/user_languages.h"

#include <cstdlib>

namespace svgf {

std::string EnvironmentLanguages() {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        // Read only: nothing in the filter sets the environment.
        const char* value = std::getenv(name);  // NOLINT(concurrency-mt-unsafe)
        if (value != nullptr && *value != '\0') {
            return value;
        }
    }
    return {};
}

}  // namespace svgf
