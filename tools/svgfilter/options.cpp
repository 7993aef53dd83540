#include "tools/svgfilter/options.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

namespace svgf::cli {

namespace {

// The options, and which commands take them.
enum Option : unsigned {
    kWidth = 1u << 0,
    kHeight = 1u << 1,
    kSizeMode = 1u << 2,
    kJson = 1u << 3,
    kOutput = 1u << 4,
    kEmbedImages = 1u << 5,
};

struct CommandSpec {
    std::string_view name;
    unsigned options;
    bool needsOutput;
};

constexpr CommandSpec kCommands[] = {
    {"info", kWidth | kHeight | kSizeMode | kJson, false},
    {"render", kWidth | kHeight | kOutput, true},
    {"objects", 0, false},
    {"convert", kOutput | kEmbedImages, true},
};

struct OptionSpec {
    std::string_view name;
    Option option;
    bool takesValue;
};

constexpr OptionSpec kOptions[] = {
    {"--width", kWidth, true},
    {"--height", kHeight, true},
    {"--size-mode", kSizeMode, true},
    {"--json", kJson, false},
    {"-o", kOutput, true},
    {"--output", kOutput, true},
    {"--embed-images", kEmbedImages, false},
};

std::optional<std::int32_t> ParseInt(std::string_view text) {
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// Stores the value of `option`; an error message, or empty.
std::string Store(CommandLine& line, Option option, std::string_view name, std::string_view value) {
    if (option == kOutput) {
        if (value.empty()) {
            return "option '" + std::string(name) + "' needs a file name";
        }
        line.output = std::string(value);
        return {};
    }
    const std::optional<std::int32_t> number = ParseInt(value);
    if (!number) {
        return "option '" + std::string(name) + "' needs a whole number, not '" +
               std::string(value) + "'";
    }
    switch (option) {
        case kWidth:
            line.width = number;
            break;
        case kHeight:
            line.height = number;
            break;
        default:
            line.sizeMode = number;
            break;
    }
    return {};
}

}  // namespace

std::variant<CommandLine, ParseError> ParseCommandLine(const std::vector<std::string>& args) {
    if (args.empty()) {
        return ParseError{"no command given"};
    }
    const CommandSpec* command = nullptr;
    for (const CommandSpec& entry : kCommands) {
        if (entry.name == args[0]) {
            command = &entry;
        }
    }
    if (command == nullptr) {
        return ParseError{"unknown command '" + args[0] + "'"};
    }

    CommandLine line;
    line.command = args[0];
    bool haveFile = false;
    bool optionsEnded = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& word = args[i];
        const bool looksLikeOption = !optionsEnded && word.size() > 1 && word[0] == '-';
        if (!looksLikeOption) {
            if (!optionsEnded && word == "--") {
                optionsEnded = true;
                continue;
            }
            if (haveFile) {
                return ParseError{"more than one FILE given ('" + line.file + "' and '" + word +
                                  "')"};
            }
            line.file = word;
            haveFile = true;
            continue;
        }
        if (word == "--") {
            optionsEnded = true;
            continue;
        }
        // "--name=value" is accepted beside "--name value".
        const std::size_t equals = word.find('=');
        const std::string name = word.substr(0, equals);
        const OptionSpec* option = nullptr;
        for (const OptionSpec& entry : kOptions) {
            if (entry.name == name) {
                option = &entry;
            }
        }
        if (option == nullptr || (command->options & option->option) == 0) {
            return ParseError{"unknown option '" + name + "' for '" + line.command + "'"};
        }
        if (!option->takesValue) {
            if (equals != std::string::npos) {
                return ParseError{"option '" + name + "' takes no value"};
            }
            (option->option == kJson ? line.json : line.embedImages) = true;
            continue;
        }
        std::string value;
        if (equals != std::string::npos) {
            value = word.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            value = args[++i];
        } else {
            return ParseError{"option '" + name + "' needs a value"};
        }
        if (std::string error = Store(line, option->option, name, value); !error.empty()) {
            return ParseError{error};
        }
    }
    if (!haveFile) {
        return ParseError{"'" + line.command + "' needs a FILE"};
    }
    if (command->needsOutput && !line.output) {
        return ParseError{"'" + line.command + "' needs an output file (-o OUT)"};
    }
    return line;
}

}  // namespace svgf::cli
