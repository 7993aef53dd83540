// Command-line parsing: a command name, one FILE and the options that the
// command accepts, in any order ("--" ends the options).
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "tools/svgfilter/cli.h"

namespace svgf::cli {

// Why a command line was refused, in words for the user.
struct ParseError {
    std::string message;
};

// `args` are the words after the program name, the command first.
std::variant<CommandLine, ParseError> ParseCommandLine(const std::vector<std::string>& args);

}  // namespace svgf::cli
