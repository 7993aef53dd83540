// The bash completion of svgfilter, sourced into a bash and asked as bash
// asks it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tools/cli_runner.h"

namespace svgf::test {
namespace {

// The words offered for the command line `line`, the last word the one
// being completed, in the folder `cwd`.
std::string Complete(const std::string& cwd, const std::string& line) {
    const std::string script = std::string(SVGF_SOURCE_DIR) + "/tools/svgfilter/svgfilter.bash";
    const std::string command = "cd '" + cwd + "' && bash -c 'source \"" + script +
                                "\"; COMP_WORDS=(" + line +
                                "); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _svgfilter; "
                                "printf \"%s \" \"${COMPREPLY[@]}\"'";
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r"); pipe != nullptr) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
            out += buffer;
        }
        ::pclose(pipe);
    }
    return out;
}

TEST(CliCompletion, CommandsOptionsValuesAndFiles) {
    TempDir dir;
    dir.Write("a.svg", "");
    dir.Write("b.txt", "");
    struct Case {
        const char* line;
        const char* expected;
    };
    const Case cases[] = {
        {"svgfilter re", "render "},
        {"svgfilter render --for", "--format "},
        {"svgfilter render -f \"\"", "png pdf svg ps "},
        {"svgfilter check --j", "--json "},
        {"svgfilter info --cl", "--classic "},
        {"svgfilter render \"\"", "a.svg "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Complete(dir.Path(""), c.line), c.expected) << c.line;
    }
}

}  // namespace
}  // namespace svgf::test
