// svgfilter check, --classic, --tolerant and -q, and the place in failure messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "tools/cli_runner.h"

namespace svgf::test {
namespace {

std::string Svg(const std::string& body) {
    return "<?xml version=\"1.0\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"20\">\n" +
           body + "</svg>\n";
}

// Each test gets a fresh directory with one document that loads in both profiles and one that the
// classic profile refuses. The tests run commands on them through RunCli and compare exit code,
// stdout and stderr.
class CliCheck : public ::testing::Test {
  protected:
    // Must stay declared before `good` and `glyph`: members are initialised in declaration order,
    // and both initialisers write through `dir`.
    TempDir dir;
    std::string good = dir.Write("good.svg", Svg("  <rect width=\"5\" height=\"5\"/>\n"));
    // Two problems: a glyph path without d, and a property the reader refuses.
    std::string glyph =
        dir.Write("glyph.svg",
                  Svg("  <path id=\"g\" transform=\"scale(0.015625)\"/>\n"
                      "  <rect width=\"5\" height=\"5\" style=\"fill:red;stroke-width:2qq\"/>\n"));
};

TEST_F(CliCheck, FailureNamesThePlaceAndTheTolerantLoad) {
    const CliResult r = RunCli(dir, {"info", "--classic", glyph});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "svgfilter: " + glyph +
                         ":3:3: status -778: a required attribute is missing: path needs \"d\"\n"
                         "svgfilter: " +
                         glyph +
                         ": --tolerant, or the full profile (no --classic), loads it anyway, "
                         "passing over such problems\n");
}

TEST_F(CliCheck, TolerantCommandsWarnOnStderrAndQuietSilencesThem) {
    const std::vector<std::vector<std::string>> commands = {
        {"info", glyph, "--classic", "--tolerant"},
        {"objects", glyph, "--classic", "--tolerant"},
        {"render", glyph, "--classic", "--tolerant", "-o", dir.Path("g.png")},
        {"convert", glyph, "--classic", "--tolerant", "-o", dir.Path("g.svg")},
    };
    // Taken by value, because -q is appended for the second run of the same command.
    for (std::vector<std::string> args : commands) {
        const CliResult loud = RunCli(dir, args);
        EXPECT_EQ(loud.exitCode, 0) << args[0] << loud.err;
        // Warnings come in document order. Column 30 is where the style attribute starts, not the
        // element: two spaces, `<rect`, then width at column 9, height at 19 and style at 30.
        EXPECT_EQ(loud.err,
                  glyph +
                      ":3:3: warning: a required attribute is missing: path needs \"d\" (status "
                      "-778)\n" +
                      glyph +
                      ":4:30: warning: a malformed value: rect style property "
                      "stroke-width=\"2qq\" (status -776)\n")
            << args[0];
        args.push_back("-q");
        const CliResult quiet = RunCli(dir, args);
        EXPECT_EQ(quiet.exitCode, 0) << args[0];
        EXPECT_EQ(quiet.err, "") << args[0];
    }
}

// The full profile, the default, is tolerant: it warns about what it passes
// over, and -q silences it.
TEST_F(CliCheck, FullProfileLoadsWhatTheStrictLoadRefuses) {
    const std::vector<std::vector<std::string>> commands = {
        {"info", glyph},
        {"objects", glyph},
        {"render", glyph, "-o", dir.Path("g.png")},
        {"convert", glyph, "-o", dir.Path("g.svg")},
    };
    for (std::vector<std::string> args : commands) {
        const CliResult loud = RunCli(dir, args);
        EXPECT_EQ(loud.exitCode, 0) << args[0] << loud.err;
        // Only the place is matched here, not the wording or the number of warnings, unlike the
        // classic test above.
        EXPECT_NE(loud.err.find(glyph + ":3:3: warning: "), std::string::npos) << loud.err;
        args.push_back("-q");
        const CliResult quiet = RunCli(dir, args);
        EXPECT_EQ(quiet.exitCode, 0) << args[0];
        EXPECT_EQ(quiet.err, "") << args[0];
    }
}

TEST_F(CliCheck, ManyWarningsAreSummarised) {
    std::string body;
    for (int i = 0; i < 8; ++i) {
        body += "  <rect width=\"5\" height=\"5\" bogus=\"" + std::to_string(i) + "\"/>\n";
    }
    const std::string many = dir.Write("many.svg", Svg(body));
    const CliResult r = RunCli(dir, {"objects", many, "--classic", "--tolerant"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.err.find(many + ":7:30: warning:"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find(many + ":8:30: warning:"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(many + ": 3 more warnings"), std::string::npos) << r.err;
}

// The classic failure once (the full load meets it again as a warning), the
// full load's other problems, then the verdict.
TEST_F(CliCheck, VerdictThenEveryProblemOnceAndExitCodes) {
    const CliResult clean = RunCli(dir, {"check", good});
    EXPECT_EQ(clean.exitCode, 0);
    EXPECT_EQ(clean.out, good + ": loads (classic and full)\n");
    const CliResult quiet = RunCli(dir, {"check", "-q", good});
    EXPECT_EQ(quiet.out, "");

    // One refused file is enough for exit code 1, though `good` loads. The stroke-width has status
    // -775 here but -776 in the classic tolerant load, since this warning comes from the full
    // profile.
    const CliResult r = RunCli(dir, {"check", good, glyph});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out,
              good + ": loads (classic and full)\n" + glyph +
                  ":3:3: error: a required attribute is missing: path needs \"d\" (status -778)\n" +
                  glyph +
                  ":4:30: warning: an attribute unknown to its element or an unknown unit: rect "
                  "style property stroke-width=\"2qq\", drawn without it (status -775)\n" +
                  glyph + ": loads in the full profile only (a classic host refuses it)\n");

    // The mismatched end tag stops both profiles, yet it gives one problem line; the second line
    // is the verdict.
    const std::string bad = dir.Write("bad.svg", Svg("  <rect></g>\n"));
    const CliResult broken = RunCli(dir, {"check", bad});
    EXPECT_EQ(broken.exitCode, 1);
    EXPECT_EQ(std::count(broken.out.begin(), broken.out.end(), '\n'), 2) << broken.out;
    EXPECT_NE(broken.out.find(bad + ": does not load\n"), std::string::npos) << broken.out;

    // `glyph` by itself gives 1, so the 2 shows that a file that is not there outweighs a document
    // that is refused.
    const CliResult missing = RunCli(dir, {"check", glyph, dir.Path("none.svg")});
    EXPECT_EQ(missing.exitCode, 2);

    const CliResult json = RunCli(dir, {"check", "--json", glyph});
    EXPECT_EQ(json.exitCode, 1);
    // The first line is the classic error on the path. Its value is empty because the attribute is
    // absent, and the quotes inside the message are escaped.
    const std::string first = json.out.substr(0, json.out.find('\n'));
    EXPECT_EQ(first, "{\"file\":\"" + glyph +
                         "\",\"line\":3,\"column\":3,\"severity\":\"error\",\"status\":-778,"
                         "\"meaning\":\"a required attribute is missing\",\"element\":\"path\","
                         "\"attribute\":\"d\",\"value\":\"\",\"message\":\"path needs \\\"d\\\"\","
                         "\"profile\":\"classic\"}");
    // One object per problem, no verdict.
    EXPECT_EQ(std::count(json.out.begin(), json.out.end(), '\n'), 2) << json.out;
}

// An unknown attribute's own words suffice (an unknown unit keeps the
// general sentence that says which it is), at the attribute's column.
TEST_F(CliCheck, UnknownAttributesAreNamedPlainly) {
    // Width fills columns 9 to 17, so foo starts at column 19.
    const std::string foo =
        dir.Write("foo.svg", Svg("  <rect width=\"5\" foo=\"1\" height=\"5\"/>\n"));
    const CliResult r = RunCli(dir, {"check", "-q", foo});
    // With -q the verdict goes but the problems stay. Only the first line is compared, so further
    // lines would not fail the test.
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')),
              foo + ":3:19: error: rect does not take \"foo\" (status -775)");
}

// check takes what the exports take: a document without a declaration loads,
// an HTML page is not an SVG file.
TEST_F(CliCheck, DocumentsWithoutDeclarationAreChecked) {
    const std::string icon =
        dir.Write("icon.svg",
                  "<!-- icon -->\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" "
                  "height=\"8\"><path d=\"M0,0 8,0 8,8z\"/></svg>\n");
    const CliResult loads = RunCli(dir, {"check", icon});
    EXPECT_EQ(loads.exitCode, 0);
    EXPECT_EQ(loads.out, icon + ": loads (classic and full)\n");
    // The svg element inside the page does not help: the root is html, and the load fails with
    // status -9.
    const std::string page =
        dir.Write("page.svg", "<!DOCTYPE html>\n<html><body><svg/></body></html>\n");
    const CliResult refused = RunCli(dir, {"check", page});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.out.find("(status -9)"), std::string::npos) << refused.out;
    EXPECT_NE(refused.out.find(page + ": does not load\n"), std::string::npos) << refused.out;
}

// A tag mismatch names both tags and the line of the open one; path data
// names the offset where reading stopped.
TEST_F(CliCheck, MessagesSayWhatToMend) {
    const std::pair<std::string, std::string> cases[] = {
        {"  <g>\n  <rect>\n  </g>\n",
         ":5:5: error: not an SVG file or malformed XML: an end tag that does not match its "
         "start tag: </g> does not match <rect> of line 4 (status -9)"},
        {"  <path d=\"M 1 1 X 3\"/>\n",
         ":3:9: error: a missing argument, record or value, or malformed path data: path "
         "d=\"M 1 1 X 3\": reading stopped at offset 6 (status -13)"},
    };
    for (const auto& [body, expected] : cases) {
        const std::string file = dir.Write("m.svg", Svg(body));
        const CliResult r = RunCli(dir, {"check", "-q", file});
        EXPECT_EQ(r.out, file + expected + "\n") << body;
    }
}

TEST_F(CliCheck, MalformedXmlNamesItsPlaceWithoutTheTolerantHint) {
    const std::string bad = dir.Write("bad.svg", Svg("  <rect></g>\n"));
    const CliResult r = RunCli(dir, {"objects", bad});
    EXPECT_EQ(r.exitCode, 1);
    // rfind with position 0 tests for a prefix. The column is left open after the line number.
    EXPECT_EQ(r.err.rfind("svgfilter: " + bad + ":3:", 0), 0u) << r.err;
    // The hint would mislead here: this run already uses the tolerant full profile and still
    // fails.
    EXPECT_EQ(r.err.find("--tolerant"), std::string::npos) << r.err;
}

// Path data and point lists are drawn up to their first error: the objects
// are those of the part before it.
TEST_F(CliCheck, TolerantDataIsDrawnUpToItsFirstError) {
    // A point is kept only when complete: "L 5 +" and the lone 4 lack a y and are dropped whole.
    // Reading does not resume after the error, so the 1,1 behind "9,x" is lost too.
    const std::pair<const char*, const char*> cases[] = {
        {"<path d=\"M 1 1 L 9 1 L 9 9 L 5 + 3\"/>", "<path d=\"M 1 1 L 9 1 L 9 9 \"/>"},
        {"<polygon points=\"1,1 9,1 9,9 4\"/>", "<polygon points=\"1,1 9,1 9,9\"/>"},
        {"<polyline points=\"1,1 9,1 9,x 1,1\"/>", "<polyline points=\"1,1 9,1\"/>"},
        // An arc flag that is not 0 or 1.
        {"<path d=\"M 1 1 L 9 1 a 2 2 0 2 0 3 3\"/>", "<path d=\"M 1 1 L 9 1 \"/>"},
    };
    for (const auto& [broken, prefix] : cases) {
        const std::string brokenFile =
            dir.Write("broken.svg", Svg(std::string("  ") + broken + "\n"));
        const std::string prefixFile =
            dir.Write("prefix.svg", Svg(std::string("  ") + prefix + "\n"));
        const CliResult tolerant =
            RunCli(dir, {"objects", brokenFile, "--classic", "--tolerant", "-q"});
        // The shortened document is loaded strictly, so the expected objects come from data that
        // needs no tolerance.
        const CliResult strict = RunCli(dir, {"objects", prefixFile, "--classic"});
        EXPECT_EQ(tolerant.exitCode, 0) << broken;
        EXPECT_EQ(strict.exitCode, 0) << prefix;
        EXPECT_EQ(tolerant.out, strict.out) << broken;
        // Guards against two outputs that are equal only because neither holds any points.
        EXPECT_NE(tolerant.out.find("\"points\":[["), std::string::npos) << tolerant.out;
    }
}

TEST_F(CliCheck, EachCommandHasItsHelp) {
    for (const char* command : {"info", "render", "objects", "convert", "check"}) {
        const CliResult r = RunCli(dir, {command, "--help"});
        EXPECT_EQ(r.exitCode, 0);
        // The usage line must open the output, and the first example must show the same command,
        // so a help text under the wrong command fails.
        EXPECT_EQ(r.out.rfind(std::string("Usage: svgfilter ") + command + " ", 0), 0u) << r.out;
        EXPECT_NE(r.out.find("Examples:\n  svgfilter " + std::string(command)), std::string::npos)
            << r.out;
    }
}

}  // namespace
}  // namespace svgf::test
