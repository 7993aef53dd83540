/*
 * Turns the words of a command line into a CommandLine, or into one message saying why they are
 * refused. One table tells which options a command accepts, whether it needs an output and whether
 * it takes several files; the other maps an option's spelling to its bit and tells whether a value
 * follows. The parser takes the words in order, sets plain flags itself and hands values to Store,
 * which passes render's own on to StoreRenderValue. Rules that join several options are checked
 * after the last word, so word order does not matter to them. The first error ends the parse.
 */
#include "tools/svgfilter/options.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

#include "tools/svgfilter/cli_limits.h"

namespace svgf::cli {

namespace {

// The options, and which commands take them.
enum Option : unsigned {
    // One bit per option, so a command's accepted options fit in one mask. A new option needs a
    // free bit, a row in kOptions, a place in a command's mask and its own case where it is
    // stored, because the default branches of the switches below take whatever is left.
    kWidth = 1u << 0,
    kHeight = 1u << 1,
    kSizeMode = 1u << 2,
    kJson = 1u << 3,
    kOutput = 1u << 4,
    kEmbedImages = 1u << 5,
    kTolerant = 1u << 6,
    kQuiet = 1u << 7,
    kOutDir = 1u << 8,
    kClassic = 1u << 9,
    kZoom = 1u << 10,
    kDpi = 1u << 11,
    kBackground = 1u << 12,
    kFormat = 1u << 13,
    kStretch = 1u << 14,
    kLanguages = 1u << 15,
    kPngCompression = 1u << 16,
};

struct CommandSpec {
    std::string_view name;
    // Mask of Option bits; an option whose bit is missing here is reported as unknown for the
    // command.
    unsigned options;
    // Met by -o or by --out-dir.
    bool needsOutput;
    bool manyFiles;  // FILE... always (check) or with --out-dir
};

constexpr unsigned kLoadOptions = kClassic | kTolerant | kQuiet | kLanguages;

// The check command names its two load options singly because it takes neither kClassic nor
// kTolerant.
constexpr CommandSpec kCommands[] = {
    {"info", kWidth | kHeight | kSizeMode | kJson | kLoadOptions, false, false},
    {"render",
     kWidth | kHeight | kZoom | kDpi | kBackground | kFormat | kStretch | kPngCompression |
         kOutput | kOutDir | kLoadOptions,
     true, true},
    {"objects", kLoadOptions, false, false},
    {"convert", kOutput | kEmbedImages | kOutDir | kLoadOptions, true, true},
    {"check", kJson | kQuiet | kLanguages, false, true},
};

struct OptionSpec {
    std::string_view name;
    Option option;
    bool takesValue;
};

// Spellings that share a bit behave alike, though error messages repeat the one the user typed.
// Note that -h means height, not help.
constexpr OptionSpec kOptions[] = {
    {"--width", kWidth, true},
    {"-w", kWidth, true},
    {"--height", kHeight, true},
    {"-h", kHeight, true},
    {"--zoom", kZoom, true},
    {"-z", kZoom, true},
    {"--dpi", kDpi, true},
    {"--background", kBackground, true},
    {"-b", kBackground, true},
    {"--format", kFormat, true},
    {"-f", kFormat, true},
    {"--stretch", kStretch, false},
    {"--png-compression", kPngCompression, true},
    {"--size-mode", kSizeMode, true},
    {"--json", kJson, false},
    {"-o", kOutput, true},
    {"--output", kOutput, true},
    {"--embed-images", kEmbedImages, false},
    {"--classic", kClassic, false},
    {"--languages", kLanguages, true},
    {"--tolerant", kTolerant, false},
    {"-q", kQuiet, false},
    {"--quiet", kQuiet, false},
    {"--out-dir", kOutDir, true},
};

// Accepts the text only when all of it is one decimal number that fits 32 bits: "12" gives 12,
// while "12px" stops before the end and "", "+5", " 5" and 3000000000 fail in from_chars.
std::optional<std::int32_t> ParseInt(std::string_view text) {
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) {
        return std::nullopt;
    }
    return value;
}

constexpr std::string_view kFormats[] = {"png", "pdf", "svg", "ps"};

// Stores a value of render's own options; an error message, or empty.
std::string StoreRenderValue(CommandLine& line, Option option, const std::string& name,
                             std::string_view value) {
    std::string quoted(1, '\'');
    quoted.append(value).push_back('\'');
    switch (option) {
        case kWidth:
        case kHeight: {
            const std::optional<SizeLength> length = ParseSizeLength(value);
            if (!length) {
                return "option '" + name +
                       "' needs a size such as 100, 10.5, 100px, 3in, 2cm, 72pt or 50%, not " +
                       quoted;
            }
            (option == kWidth ? line.size.width : line.size.height) = length;
            return {};
        }
        case kZoom:
        case kDpi: {
            const std::optional<double> number = ParsePositive(value);
            const double most = option == kZoom ? kMaxZoom : kMaxDpi;
            // The limit itself is allowed; only a number above it is refused.
            if (!number || *number > most) {
                return "option '" + name + "' needs a number above 0 and at most " +
                       std::to_string(static_cast<long>(most)) + ", not " + quoted;
            }
            (option == kZoom ? line.size.zoom : line.size.dpi) = *number;
            return {};
        }
        case kPngCompression: {
            const std::optional<std::int32_t> level = ParseInt(value);
            if (!level || *level < 0 || *level > 9) {
                return "option '" + name +
                       "' needs a zlib level from 0 (none) to 9 (smallest), not " + quoted;
            }
            line.pngCompression = *level;
            return {};
        }
        case kBackground:
            line.background = ParseCssColour(value);
            // A refused colour leaves the background empty, which does no harm because the error
            // makes the parser drop the whole line.
            if (!line.background) {
                return "option '" + name +
                       "' needs a CSS colour (a name, #RRGGBB, rgb(...), hsl(...)) or 'none', "
                       "not " +
                       quoted;
            }
            return {};
        // Only kFormat gets here: Store has already dealt with the languages and the output names,
        // and render's other options that take a value have cases above. The comparison is exact,
        // so "PNG" is refused.
        default:
            for (std::string_view format : kFormats) {
                if (format == value) {
                    line.format = std::string(value);
                    return {};
                }
            }
            return "option '" + name + "' needs png, pdf, svg or ps, not " + quoted;
    }
}

// Stores the value of `option`; an error message, or empty.
std::string Store(CommandLine& line, Option option, std::string_view name, std::string_view value) {
    if (option == kLanguages) {
        // Refuses an empty value as well as one made only of separators, such as " , ".
        if (value.find_first_not_of(" ,") == std::string_view::npos) {
            return "option '" + std::string(name) + "' needs language tags such as 'en-GB, fr'";
        }
        line.languages = std::string(value);
        return {};
    }
    // The same spelling is read differently by command: render takes --width as a length with a
    // unit into line.size, while info takes a whole number into line.width. The output names skip
    // this branch since render shares them with convert.
    if (line.command == "render" && option != kOutput && option != kOutDir) {
        return StoreRenderValue(line, option, std::string(name), value);
    }
    if (option == kOutput || option == kOutDir) {
        // An empty name can come from "--output=" or from an empty word after -o.
        if (value.empty()) {
            return "option '" + std::string(name) + "' needs a file name";
        }
        (option == kOutput ? line.output : line.outDir) = std::string(value);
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
        // What remains is kSizeMode, the only other option that takes a number outside render.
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
        // A lone "-" is too short to be an option and so counts as a FILE, standing for standard
        // input. After "--" even words with a leading dash are files, a second "--" included.
        const bool looksLikeOption = !optionsEnded && word.size() > 1 && word[0] == '-';
        if (!looksLikeOption) {
            if (!optionsEnded && word == "--") {
                optionsEnded = true;
                continue;
            }
            if (haveFile && !command->manyFiles) {
                return ParseError{"more than one FILE given ('" + line.file + "' and '" + word +
                                  "')"};
            }
            // The first name is kept in line.file for commands that work on one file; line.files
            // collects them all in the order given.
            if (!haveFile) {
                line.file = word;
            }
            line.files.push_back(word);
            haveFile = true;
            continue;
        }
        if (word == "--") {
            optionsEnded = true;
            continue;
        }
        // "--name=value" is accepted beside "--name value".
        const std::size_t equals = word.find('=');
        // Without an equals sign the position is npos and substr returns the whole word. "-w=100"
        // is split like "--width=100", but "-w100" stays whole and matches no option.
        const std::string name = word.substr(0, equals);
        const OptionSpec* option = nullptr;
        for (const OptionSpec& entry : kOptions) {
            if (entry.name == name) {
                option = &entry;
            }
        }
        // The mask test gives an option that belongs to another command the same answer as a
        // misspelt one.
        if (option == nullptr || (command->options & option->option) == 0) {
            return ParseError{"unknown option '" + name + "' for '" + line.command + "'"};
        }
        if (!option->takesValue) {
            if (equals != std::string::npos) {
                return ParseError{"option '" + name + "' takes no value"};
            }
            switch (option->option) {
                case kJson:
                    line.json = true;
                    break;
                case kClassic:
                    line.classic = true;
                    break;
                case kStretch:
                    line.size.stretch = true;
                    break;
                case kTolerant:
                    line.tolerant = true;
                    break;
                case kQuiet:
                    line.quiet = true;
                    break;
                // Only kEmbedImages is left among the options without a value.
                default:
                    line.embedImages = true;
                    break;
            }
            continue;
        }
        std::string value;
        if (equals != std::string::npos) {
            // The word is split at its first equals sign, so "--output=a=b.png" names the file
            // "a=b.png".
            value = word.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            // The next word is taken whatever it looks like, which lets "-o -" name standard
            // output; it also means "-o --quiet" writes to a file called "--quiet". Advancing the
            // index keeps the value from being read again as a FILE.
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
    if (line.outDir && line.output) {
        return ParseError{"-o and --out-dir exclude each other"};
    }
    // Concerns render and convert, which may take many files but have just one output name without
    // a folder. The check command writes no output, and the others were stopped at their second
    // FILE.
    if (line.command != "check" && line.files.size() > 1 && !line.outDir) {
        return ParseError{"more than one FILE given ('" + line.files[0] + "' and '" +
                          line.files[1] + "'); many files need --out-dir DIR"};
    }
    // With --out-dir even a single "-" is refused; without it, "-" is refused only beside other
    // files, as in "check a.svg -".
    if (line.files.size() > 1 || line.outDir) {
        for (const std::string& file : line.files) {
            if (file == "-") {
                return ParseError{"standard input ('-') is one FILE, not one of many (--out-dir)"};
            }
        }
    }
    if (line.outDir && *line.outDir == "-") {
        return ParseError{"--out-dir needs a folder, not standard output"};
    }
    if (line.size.stretch && !(line.size.width && line.size.height)) {
        return ParseError{"--stretch needs both --width and --height"};
    }
    // Comes last, so a more specific complaint about the files or the folder is given first.
    if (command->needsOutput && !line.output && !line.outDir) {
        return ParseError{"'" + line.command + "' needs an output file (-o OUT)"};
    }
    return line;
}

}  // namespace svgf::cli
