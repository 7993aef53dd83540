// svgfilter check: for each FILE whether a classic host loads it (and the
// first failure when it does not), then every problem the full load passes
// over or cannot draw, each once, in the "FILE:LINE:COL: severity: message"
// form that editors jump to (or one JSON object per problem), and a verdict.
#include <cstdio>
#include <string>

#include "tools/svgfilter/cli.h"
#include "tools/svgfilter/host_session.h"
#include "tools/svgfilter/json_writer.h"
#include "tools/svgfilter/load_report.h"

namespace svgf::cli {

namespace {

void PrintProblem(const CommandLine& line, const std::string& file, const Problem& problem,
                  const char* profile) {
    if (!line.json) {
        std::printf("%s\n", ProblemLine(file, problem).c_str());
        return;
    }
    JsonWriter json;
    json.BeginObject();
    json.Key("file");
    json.String(file);
    json.Key("line");
    json.Int(problem.line);
    json.Key("column");
    json.Int(problem.column);
    json.Key("severity");
    json.String(problem.severity == kSvgSeverityError ? "error" : "warning");
    json.Key("status");
    json.Int(problem.status);
    const char* meaning = StatusMeaning(problem.status);
    json.Key("meaning");
    json.String(meaning != nullptr ? meaning : "");
    json.Key("element");
    json.String(problem.element);
    json.Key(problem.property ? "property" : "attribute");
    json.String(problem.attribute);
    json.Key("value");
    json.String(problem.value);
    json.Key("message");
    json.String(problem.message);
    json.Key("profile");
    json.String(profile);
    json.EndObject();
    std::printf("%s\n", json.text().c_str());
}

// The failure of a load, as reported or made of its status alone.
Problem FailureOf(const LoadReport& report, Status status) {
    if (const Problem* failure = report.failure(); failure != nullptr) {
        return *failure;
    }
    Problem bare;
    bare.status = status;
    return bare;
}

// One message, or one of them the other followed by what the full load did
// about it (`path needs "d", not drawn`).
bool SameMessage(const std::string& a, const std::string& b) {
    const auto extends = [](const std::string& longer, const std::string& shorter) {
        return longer.size() > shorter.size() + 2 && longer.starts_with(shorter) &&
               longer.compare(shorter.size(), 2, ", ") == 0;
    };
    return a == b || extends(a, b) || extends(b, a);
}

// Whether two reports are of one problem: the classic failure comes again
// among the full load's warnings, and malformed XML stops both loads.
bool SameProblem(const Problem& a, const Problem& b) {
    return a.status == b.status && a.line == b.line && a.column == b.column &&
           a.element == b.element && a.attribute == b.attribute &&
           SameMessage(a.message, b.message);
}

struct Load {
    Status status = kNoMemory;
    Problem failure;
};

Load LoadWith(const DocumentSource& source, LoadReport& report) {
    Load load;
    {
        const OwnedDrawing drawing = NewDrawing();
        if (drawing.get() != nullptr) {
            load.status = LoadDocument(source, drawing.get(), report);
        }
    }
    load.failure = FailureOf(report, load.status);
    return load;
}

std::string Verdict(bool classic, bool full) {
    if (classic && full) {
        return "loads (classic and full)";
    }
    if (full) {
        return "loads in the full profile only (a classic host refuses it)";
    }
    if (classic) {
        return "loads for a classic host only (the full profile refuses it)";
    }
    return "does not load";
}

// Loads `file` as a classic host does, then in the full profile; the file's
// exit code, which follows the classic load.
int CheckFile(const CommandLine& line, const std::string& given) {
    DocumentSource source(given);
    if (!source.Prepare()) {
        return kExitUsage;
    }
    const std::string& file = source.name();
    LoadReport classicReport(0u);
    const Load classic = LoadWith(source, classicReport);
    LoadReport fullReport(kSvgLoadFull, nullptr, LoadLanguages(line));
    const Load full = LoadWith(source, fullReport);

    const bool classicFailed = classic.status != kOk;
    if (classicFailed) {
        PrintProblem(line, file, classic.failure, "classic");
    }
    for (const Problem& problem : fullReport.problems()) {
        if (problem.severity == kSvgSeverityWarning &&
            !(classicFailed && SameProblem(problem, classic.failure))) {
            PrintProblem(line, file, problem, "full");
        }
    }
    if (full.status != kOk && !(classicFailed && full.status == classic.status &&
                                SameProblem(full.failure, classic.failure))) {
        PrintProblem(line, file, full.failure, "full");
    }
    if (!line.quiet && !line.json) {
        std::printf("%s: %s\n", file.c_str(), Verdict(!classicFailed, full.status == kOk).c_str());
    }
    return classicFailed ? kExitStatus : kExitOk;
}

}  // namespace

int RunCheck(const CommandLine& line) {
    int code = kExitOk;
    for (const std::string& file : line.files) {
        const int fileCode = CheckFile(line, file);
        code = fileCode > code ? fileCode : code;
        std::fflush(stdout);
    }
    return code;
}

}  // namespace svgf::cli
