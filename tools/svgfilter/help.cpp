#include "tools/svgfilter/help.h"

namespace svgf::cli {

namespace {

struct CommandHelpText {
    std::string_view command;
    const char* text;
};

constexpr const char* kLoadOptions =
    "The file is read in the full profile, the way browsers read SVG: what it\n"
    "passes over or cannot draw is printed as a warning.\n"
    "  --classic    load exactly as a classic host does: strict, the classic\n"
    "               records, the classic writer\n"
    "  --tolerant   with --classic: pass over what the strict load stops at\n"
    "               (unknown attributes, malformed values, missing required\n"
    "               attributes, ...) and print each problem as a warning\n"
    "  -q, --quiet  no warnings\n";

constexpr CommandHelpText kHelp[] = {
    {"info",
     "Usage: svgfilter info FILE [--width N] [--height N] [--size-mode N] [--json]\n"
     "                      [--classic [--tolerant]] [-q]\n"
     "Reports FILE as the image the filter sees: format, width, height,\n"
     "bits per pixel and image bytes.\n"
     "  --width N, --height N  the size asked for (640 by 480 when not given)\n"
     "  --size-mode N          1 takes the size as given (the default); others\n"
     "                         ask the vector kernel\n"
     "  --json                 one JSON object instead of lines\n"},
    {"render",
     "Usage: svgfilter render FILE -o OUT.png [--width N] [--height N] [LOAD]\n"
     "       svgfilter render FILE... --out-dir DIR [--width N] [--height N] [LOAD]\n"
     "Paints FILE into an 8-bit RGB PNG, at its natural size unless a size is\n"
     "given (640 by 480 when it has none); with one of --width and --height the\n"
     "other follows the aspect ratio. With --out-dir every FILE becomes\n"
     "DIR/NAME.png, worked through on all cores, with a progress line on a\n"
     "terminal and a summary at the end.\n"},
    {"objects",
     "Usage: svgfilter objects FILE [--classic [--tolerant]] [-q]\n"
     "Prints the objects of FILE's drawing, one JSON object per line.\n"},
    {"convert",
     "Usage: svgfilter convert FILE -o OUT.svg [--embed-images] [LOAD]\n"
     "       svgfilter convert FILE... --out-dir DIR [--embed-images] [LOAD]\n"
     "Loads FILE into a drawing and saves it again as SVG 1.0; --embed-images\n"
     "puts raster images into the document. With --out-dir every FILE becomes\n"
     "DIR/NAME.svg, worked through on all cores.\n"},
    {"check",
     "Usage: svgfilter check FILE... [--json] [-q]\n"
     "For each FILE: the first failure when a classic host does not load it,\n"
     "then every problem the full profile passes over or cannot draw, each\n"
     "once, as FILE:LINE:COL: severity: message, and the verdict, such as\n"
     "\"FILE: loads (classic and full)\" (-q: no verdict). With --json one JSON\n"
     "object per problem, its \"profile\" \"classic\" or \"full\". Exit 0 when a\n"
     "classic host loads every file, 1 when it refuses one, 2 when a file cannot\n"
     "be read.\n"},
};

}  // namespace

std::optional<std::string> CommandHelp(std::string_view command) {
    for (const CommandHelpText& entry : kHelp) {
        if (entry.command == command) {
            std::string text = entry.text;
            if (command != "check") {
                text += kLoadOptions;
            }
            return text;
        }
    }
    return std::nullopt;
}

}  // namespace svgf::cli
