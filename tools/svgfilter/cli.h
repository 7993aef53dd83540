// Shared ground of the svgfilter commands: the parsed command line, exit
// codes and the messages that go with them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/status.h"
#include "tools/svgfilter/css_colour.h"
#include "tools/svgfilter/size_options.h"

namespace svgf::cli {

// Exit codes: 0 the filter returned 1; 1 it returned another status; 2 the
// command line or a file named on it could not be used.
inline constexpr int kExitOk = 0;
inline constexpr int kExitStatus = 1;
inline constexpr int kExitUsage = 2;

// What a command was given. Unset values were not on the command line.
struct CommandLine {
    std::string command;
    std::string file;                   // the first FILE
    std::vector<std::string> files;     // every FILE (check, and render/convert with --out-dir)
    std::optional<std::int32_t> width;  // info: the size asked for, whole pixels
    std::optional<std::int32_t> height;
    SizeRequest size;                            // render: the picture's size
    std::optional<Rgba> background;              // render: painted under the picture
    std::optional<std::string> format;           // render: png, pdf, svg or ps
    std::optional<std::int32_t> pngCompression;  // render: zlib level 0-9 of a PNG
    std::optional<std::int32_t> sizeMode;
    std::optional<std::string> output;
    std::optional<std::string> outDir;
    bool json = false;
    bool embedImages = false;
    std::optional<std::string> languages;  // for systemLanguage, as "en-GB, fr"
    bool classic = false;                  // load as a classic host does, not in the full profile
    bool tolerant = false;                 // with classic: load with kSvgLoadTolerant
    bool quiet = false;                    // no warnings
};

// The load flags of a command line: the full profile unless --classic, and
// --classic --tolerant for the tolerant classic load.
std::uint32_t LoadFlags(const CommandLine& line);
// --languages, or null for the environment's.
const char* LoadLanguages(const CommandLine& line);

// Writes `text` to stderr, or to the calling thread's capture while one is
// set (a batch collects each file's messages that way).
void Emit(const std::string& text);
void SetCapture(std::string* capture);

// Prints "svgfilter: NAME: status N: MEANING" on stderr and returns kExitStatus.
int ReportStatus(const std::string& name, Status status);
// The folder a converted document's image files go into: the output
// without the extension of its name, NAME_images for a name without one.
std::string ImageFolderOf(const std::string& output);
// ReportStatus for a failed save of `name`; `reason` is the errno the save
// left. A -14 whose reason is one that only writing gives (a full disk, a
// quota, an I/O error) says that the file could not be written, and why.
int ReportSaveStatus(const std::string& name, Status status, int reason);
// Prints "svgfilter: MESSAGE" on stderr and returns kExitUsage.
int ReportUsage(const std::string& message);
// Prints "svgfilter: NAME: MESSAGE" on stderr and returns kExitUsage.
int ReportFile(const std::string& name, const std::string& message);

// Checks that `file` names a readable file that is not a directory; reports
// the reason when it does not.
bool CheckInputFile(const std::string& file);

int RunInfo(const CommandLine& line);
int RunCheck(const CommandLine& line);
// render or convert with --out-dir: every FILE, on all cores.
int RunBatch(const CommandLine& line);
int RunRender(const CommandLine& line);
int RunObjects(const CommandLine& line);
int RunConvert(const CommandLine& line);

}  // namespace svgf::cli
