// The --help text of each command.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace svgf::cli {

// The usage of `command`; nothing for a name that is not a command.
std::optional<std::string> CommandHelp(std::string_view command);

}  // namespace svgf::cli
