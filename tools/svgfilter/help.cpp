/*
 * Builds the help page of one svgfilter command from text fixed at compile time. A table pairs
 * each command name with its page, and the lookup copies the matching page into a string of its
 * own. For every command but check it then splices in one shared block on the load options, so
 * that block is worded once for info, render, objects and convert. Nothing is printed here and no
 * state is kept: the caller gets the finished text, or nothing for a name without a page.
 */
#include "tools/svgfilter/help.h"

namespace svgf::cli {

namespace {

// One row of the help table. Both members point at string literals, which last for the whole run,
// so a row owns nothing and the table can be constexpr.
struct CommandHelpText {
    // A view and not a plain pointer, so that == in the lookup compares the characters.
    std::string_view command;
    // The page as it stands before the load options go in. Adjacent literals join without a break,
    // so each line has to bring its own "\n".
    const char* text;
};

// The block ends in a newline, so that the "Examples:" heading after it still starts a line. An
// option added here appears on four pages at once, but their usage lines, which shorten the block
// to [LOAD] or name some of its options, are written separately.
constexpr const char* kLoadOptions =
    "The file is read in the full profile, the way browsers read SVG: what it\n"
    "passes over or cannot draw is printed as a warning.\n"
    "  --classic    load exactly as a classic host does: strict, the classic\n"
    "               records, the classic writer\n"
    "  --tolerant   with --classic: pass over what the strict load stops at\n"
    "               (unknown attributes, malformed values, missing required\n"
    "               attributes, ...) and print each problem as a warning\n"
    "  -q, --quiet  no warnings\n"
    "  --languages LIST  the languages systemLanguage is matched against, as\n"
    "               \"en-GB, fr\" (by default the locale's, else en)\n";

// The figures in these pages are typed by hand and have to follow the code. The 1000000 and 32767
// pixels of the render page repeat kMaxPngSide and kMaxCairoSide, its default PNG level of 1
// matches CairoJob, and the exit codes of the check page are kExitOk, kExitStatus and kExitUsage.
// A page should hold "Examples:" followed by a newline just once, as the heading, because the
// lookup takes the first one as the place for the load options.
constexpr CommandHelpText kHelp[] = {
    {"info",
     "Usage: svgfilter info FILE [--width N] [--height N] [--size-mode N] [--json]\n"
     "                      [--classic [--tolerant]] [-q]\n"
     "Reports FILE as the image the filter sees: format, width, height,\n"
     "bits per pixel and image bytes.\n"
     "  --width N, --height N  the size asked for (640 by 480 when not given)\n"
     "  --size-mode N          1 takes the size as given (the default); others\n"
     "                         ask the vector kernel\n"
     "  --json                 one JSON object instead of lines\n"
     "After them come natural-width and natural-height: the size render makes\n"
     "without a size. FILE '-' reads standard input.\n"
     "Examples:\n"
     "  svgfilter info drawing.svg\n"
     "  svgfilter info --json --width 800 --height 600 drawing.svg\n"},
    {"render",
     "Usage: svgfilter render FILE -o OUT [SIZE] [-b COLOUR] [-f FORMAT] [LOAD]\n"
     "       svgfilter render FILE... --out-dir DIR [SIZE] [-b COLOUR] [-f FORMAT] [LOAD]\n"
     "Paints FILE into a picture: an 8-bit RGB PNG on white by default. FILE\n"
     "'-' reads standard input (the images it names are then looked for in the\n"
     "current folder); OUT '-' writes standard output.\n"
     "  -w, --width W    the width: 100, 10.5, 100px, 3in, 2cm, 25mm, 72pt, 6pc,\n"
     "                   or 50% of the natural width\n"
     "  -h, --height H   the height, alike; with one of them the other follows the\n"
     "                   aspect ratio, with both the picture fits inside, centred\n"
     "  --stretch        with both: stretch the picture to fill them\n"
     "  -z, --zoom Z     scale the natural size by Z\n"
     "  --dpi N          the resolution of physical units (in, cm, mm, pt, pc) in\n"
     "                   -w and -h and in the document (96 by default); the natural\n"
     "                   size scales by N/96 (rsvg-convert keeps a size in px)\n"
     "  -b, --background COLOUR  any CSS colour painted under the picture; 'none'\n"
     "                   paints on transparency and gives the PNG an alpha channel\n"
     "  -f, --format F   png, pdf, ps or svg (by default from OUT's extension);\n"
     "                   PDF, PostScript and SVG come from Cairo's vector surfaces,\n"
     "                   text staying text, and have no background unless -b says\n"
     "                   (svg here is Cairo's; 'svgfilter convert' writes the\n"
     "                   filter's own SVG)\n"
     "  --png-compression N  the zlib level of a PNG, 0 (none) to 9 (smallest);\n"
     "                   1 by default, the quickest to write at nearly the same size\n"
     "Without a size the picture keeps its natural size (640 by 480 when it has\n"
     "none). Sizes a format cannot take are refused before any work: a PNG has at\n"
     "most 1000000 pixels a side and 2^31 bytes of pixels, a picture with a\n"
     "background other than white, stretched or in a vector format 32767 pixels a\n"
     "side. With --out-dir every FILE becomes DIR/NAME.png (or the format's\n"
     "extension), worked through on all cores, with a progress line on a terminal\n"
     "and a summary at the end.\n"
     "Examples:\n"
     "  svgfilter render logo.svg -o logo.png -w 256\n"
     "  svgfilter render logo.svg -o logo.png --zoom 2 --background none\n"
     "  svgfilter render chart.svg -o chart.pdf\n"
     "  curl -s https://example.org/a.svg | svgfilter render - -o - | display\n"
     "  svgfilter render icons/*.svg --out-dir png -h 48\n"},
    {"objects",
     "Usage: svgfilter objects FILE [--classic [--tolerant]] [-q]\n"
     "Prints the objects of FILE's drawing, one JSON object per line.\n"
     "Examples:\n"
     "  svgfilter objects drawing.svg\n"
     "  svgfilter objects --classic drawing.svg | grep '\"type\":14'\n"},
    {"convert",
     "Usage: svgfilter convert FILE -o OUT.svg [--embed-images] [LOAD]\n"
     "       svgfilter convert FILE... --out-dir DIR [--embed-images] [LOAD]\n"
     "Loads FILE into a drawing and saves it again as SVG 1.0; --embed-images\n"
     "puts raster images into the document. With --out-dir every FILE becomes\n"
     "DIR/NAME.svg, worked through on all cores. FILE '-' reads standard input;\n"
     "-o - writes standard output, with the images in the document.\n"
     "Examples:\n"
     "  svgfilter convert drawing.svg -o saved.svg\n"
     "  svgfilter convert --classic --embed-images drawing.svg -o saved.svg\n"
     "  cat drawing.svg | svgfilter convert - -o - > saved.svg\n"},
    {"check",
     "Usage: svgfilter check FILE... [--json] [-q] [--languages LIST]\n"
     "For each FILE: the first failure when a classic host does not load it,\n"
     "then every problem the full profile passes over or cannot draw, each\n"
     "once, as FILE:LINE:COL: severity: message, and the verdict, such as\n"
     "\"FILE: loads (classic and full)\" (-q: no verdict). With --json one JSON\n"
     "object per problem, its \"profile\" \"classic\" or \"full\". Exit 0 when a\n"
     "classic host loads every file, 1 when it refuses one, 2 when a file cannot\n"
     "be read.\n"
     "Examples:\n"
     "  svgfilter check drawing.svg\n"
     "  svgfilter check -q --json icons/*.svg\n"},
};

}  // namespace

// Names are matched exactly, case included, by walking the table; with five rows nothing faster is
// needed. The result is a string the caller owns.
std::optional<std::string> CommandHelp(std::string_view command) {
    for (const CommandHelpText& entry : kHelp) {
        if (entry.command == command) {
            // A copy, because the insertion below changes the text while the table stays constant.
            std::string text = entry.text;
            // The check command loads each file twice, once as a classic host and once in the full
            // profile, whatever --classic or --tolerant say, so the shared block would not fit it.
            // Its -q also differs, leaving out the verdict and not the warnings. Its own page
            // therefore lists the options it takes.
            if (command != "check") {
                // The load options go before the examples.
                const std::size_t examples = text.find("Examples:\n");
                // On the info page, for example, the block lands between the line about standard
                // input and the examples. A page without that heading gets the block at its end,
                // so the options are shown either way.
                text.insert(examples == std::string::npos ? text.size() : examples, kLoadOptions);
            }
            return text;
        }
    }
    // An empty optional, and not an empty string, tells the caller that the command has no page.
    return std::nullopt;
}

}  // namespace svgf::cli
