// svgfilter: a command-line host of the SVG filter. It drives the filter's
// exports the way an imaging host does and prints what they report.
#include <cstdio>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "tools/svgfilter/cli.h"
#include "tools/svgfilter/help.h"
#include "tools/svgfilter/options.h"

#ifndef SVGF_VERSION
// Has to be a string literal, because Run joins it to the program name at compile time.
#define SVGF_VERSION "0"
#endif

namespace svgf::cli {
namespace {

constexpr const char* kUsage =
    "Usage:\n"
    "  svgfilter --help | --version   (-h is --height; help is --help)\n"
    "  svgfilter info FILE [--width N] [--height N] [--size-mode N] [--json] [LOAD]\n"
    "  svgfilter render FILE -o OUT [-w W] [-h H] [--zoom Z] [--dpi N] [--stretch]\n"
    "                   [-b COLOUR] [-f png|pdf|svg|ps] [LOAD]\n"
    "  svgfilter render FILE... --out-dir DIR [render options] [LOAD]\n"
    "  svgfilter objects FILE [LOAD]\n"
    "  svgfilter convert FILE -o OUT.svg [--embed-images] [LOAD]\n"
    "  svgfilter convert FILE... --out-dir DIR [--embed-images] [LOAD]\n"
    "  svgfilter check FILE... [--json] [-q]\n"
    "  LOAD is [--classic [--tolerant]] [-q]; 'svgfilter COMMAND --help' describes\n"
    "  each command.\n"
    "\n"
    "Commands:\n"
    "  info     report FILE as the image the filter sees (format, size, bytes)\n"
    "  render   paint FILE into a PNG (or PDF, PostScript, SVG); without a size\n"
    "           the picture keeps its natural size (640 by 480 when it has none),\n"
    "           with one of --width and --height the other follows its aspect\n"
    "           ratio; sizes take units (3in, 2cm, 50%)\n"
    "  objects  print the drawing's objects, one JSON object per line\n"
    "  convert  load FILE into a drawing and save it again as SVG 1.0;\n"
    "           --embed-images puts raster images into the document\n"
    "  check    whether a classic host loads FILE, and every problem the full\n"
    "           profile passes over, as FILE:LINE:COL: severity: message\n"
    "\n"
    "Files are read in the full profile, as browsers read SVG, with warnings on\n"
    "stderr for what it passes over (-q silences them). --classic loads exactly\n"
    "as a classic host does: strictly, and a failed load names the place:\n"
    "svgfilter: FILE:LINE:COL: status N: ...; --classic --tolerant passes over\n"
    "what the strict load stops at. --out-dir DIR takes many files at once.\n"
    "FILE '-' is standard input, -o - standard output.\n"
    "\n"
    "Exit status: 0 when the filter reports success, 1 when it reports another\n"
    "status (printed on stderr), 2 for bad options, a size the output cannot\n"
    "take, a file that cannot be read or an output that cannot be written (with\n"
    "the system's reason).\n";

int Run(const std::vector<std::string>& args) {
    if (args.empty()) {
        std::fputs(kUsage, stderr);
        return kExitUsage;
    }
    for (const std::string& arg : args) {
        if (arg == "--") {
            break;
        }
        if (arg == "--help" || arg == "-?") {
            const std::optional<std::string> help = CommandHelp(args[0]);
            std::fputs(help ? help->c_str() : kUsage, stdout);
            return kExitOk;
        }
    }
    if (args[0] == "--version") {
        std::puts("svgfilter " SVGF_VERSION);
        return kExitOk;
    }
    auto parsed = ParseCommandLine(args);
    if (const auto* error = std::get_if<ParseError>(&parsed)) {
        return ReportUsage(error->message);
    }
    const CommandLine& line = std::get<CommandLine>(parsed);
    if (line.outDir) {
        return RunBatch(line);
    }
    if (line.command == "info") {
        return RunInfo(line);
    }
    if (line.command == "render") {
        return RunRender(line);
    }
    if (line.command == "objects") {
        return RunObjects(line);
    }
    if (line.command == "check") {
        return RunCheck(line);
    }
    return RunConvert(line);
}

}  // namespace
}  // namespace svgf::cli

int main(int argc, char** argv) {
    try {
        // Built inside the try block, so that running out of memory here is reported too.
        const std::vector<std::string> args(argv + 1, argv + argc);
        const int code = svgf::cli::Run(args);
        // Output is buffered, so a full disk may show only at this flush, while ferror remembers
        // an earlier failed write. Either one replaces the command's own code, so cut-off output
        // does not count as success.
        if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
            std::fputs("svgfilter: cannot write to standard output\n", stderr);
            return svgf::cli::kExitUsage;
        }
        return code;
    } catch (const std::bad_alloc&) {
        // bad_alloc is a std::exception as well, so its handler has to stand first. It ends with
        // kExitStatus, other exceptions with kExitUsage.
        return svgf::cli::ReportStatus("svgfilter", svgf::kNoMemory);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "svgfilter: %s\n", e.what());
        return svgf::cli::kExitUsage;
    }
}
