// svgfilter check: for each FILE the verdict of a strict load and then every
// problem that a tolerant load passes over, one line each, in the
// "FILE:LINE:COL: severity: message" form that editors jump to (or one JSON
// object per problem).
#include <cstdio>
#include <string>

#include "tools/svgfilter/cli.h"
#include "tools/svgfilter/host_session.h"
#include "tools/svgfilter/json_writer.h"
#include "tools/svgfilter/load_report.h"

namespace svgf::cli {

namespace {

void PrintProblem(const CommandLine& line, const std::string& file, const Problem& problem) {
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

// Loads `file` strictly, then tolerantly; the file's exit code.
int CheckFile(const CommandLine& line, const std::string& file) {
    if (!CheckInputFile(file)) {
        return kExitUsage;
    }
    int code = kExitOk;
    LoadReport strict(false);
    Status strictStatus = kNoMemory;
    {
        OwnedDrawing drawing;
        if (drawing.get() != nullptr) {
            strictStatus = LoadIntoHandle(file, drawing.get(), &strict);
        }
    }
    if (strictStatus != kOk) {
        PrintProblem(line, file, FailureOf(strict, strictStatus));
        code = kExitStatus;
    }
    LoadReport tolerant(true);
    Status tolerantStatus = kNoMemory;
    {
        OwnedDrawing drawing;
        if (drawing.get() != nullptr) {
            tolerantStatus = LoadIntoHandle(file, drawing.get(), &tolerant);
        }
    }
    for (const Problem& problem : tolerant.problems()) {
        if (problem.severity == kSvgSeverityWarning) {
            PrintProblem(line, file, problem);
        }
    }
    if (tolerantStatus != kOk && tolerantStatus != strictStatus) {
        PrintProblem(line, file, FailureOf(tolerant, tolerantStatus));
    }
    return code;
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
