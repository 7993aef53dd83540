#include "tools/svgfilter/load_report.h"

#include "tools/svgfilter/cli.h"

namespace svgf::cli {
namespace {

// Warnings printed in full before they are only counted.
constexpr std::size_t kShownWarnings = 5;

std::string Meaning(Status status) {
    return fltStatusText(status);
}

std::string Place(const std::string& file, const Problem& problem) {
    if (problem.line <= 0) {
        return file;
    }
    return file + ":" + std::to_string(problem.line) + ":" + std::to_string(problem.column);
}

}  // namespace

LoadReport::LoadReport(std::uint32_t flags, const char* documentName, const char* languages)
    : options_{sizeof(SvgLoadOptions), flags, Collect, this, documentName, languages, nullptr} {}

const char* LoadLanguages(const CommandLine& line) {
    return line.languages ? line.languages->c_str() : nullptr;
}

std::uint32_t LoadFlags(const CommandLine& line) {
    if (!line.classic) {
        return kSvgLoadFull;
    }
    return line.tolerant ? kSvgLoadTolerant : 0u;
}

void LoadReport::Collect(const SvgDiagnostic* problem, void* userData) {
    auto& report = *static_cast<LoadReport*>(userData);
    // Takes its own copy of the strings, so the problem stays readable after the callback has
    // returned.
    Problem copy;
    copy.severity = problem->severity;
    copy.status = problem->status;
    copy.line = problem->line;
    copy.column = problem->column;
    copy.element = problem->element;
    copy.attribute = problem->attribute;
    copy.value = problem->value;
    copy.message = problem->message;
    copy.property = problem->isProperty != 0;
    report.problems_.push_back(std::move(copy));
}

// Searches from the back, so the latest of several errors wins. The pointer leads into problems_
// and may dangle once Collect adds another.
const Problem* LoadReport::failure() const {
    for (auto it = problems_.rbegin(); it != problems_.rend(); ++it) {
        if (it->severity == kSvgSeverityError) {
            return &*it;
        }
    }
    return nullptr;
}

bool ToleratedStatus(Status status) {
    switch (status) {
        case kDuplicateAttribute:
        case kUnknownAttribute:
        case kMalformedValue:
        case kMissingAttribute:
        case kDuplicateId:
        case kOddPointList:
        case kPointListCommas:
        case kMissing:
            return true;
        // A status not listed gets no --tolerant hint from ReportLoadFailure.
        default:
            return false;
    }
}

std::string ProblemLine(const std::string& file, const Problem& problem) {
    std::string line = Place(file, problem);
    line += problem.severity == kSvgSeverityError ? ": error: " : ": warning: ";
    // An unknown attribute's message says it all ("rect does not take
    // \"foo\""); the general sentence would only repeat it.
    if (problem.status == kUnknownAttribute &&
        problem.message.find(" does not take ") != std::string::npos) {
        line += problem.message;
    } else {
        line += Meaning(problem.status);
        if (!problem.message.empty()) {
            line += ": " + problem.message;
        }
    }
    return line + " (status " + std::to_string(problem.status) + ")";
}

void PrintWarnings(const std::string& file, const LoadReport& report, bool quiet) {
    if (quiet) {
        return;
    }
    std::size_t shown = 0;
    for (const Problem& problem : report.problems()) {
        if (problem.severity != kSvgSeverityWarning) {
            continue;
        }
        // Counts past the limit as well: of 8 warnings five are printed, and the closing line
        // speaks of 3 more.
        if (++shown <= kShownWarnings) {
            Emit(ProblemLine(file, problem) + "\n");
        }
    }
    if (shown > kShownWarnings) {
        Emit(file + ": " + std::to_string(shown - kShownWarnings) + " more warning" +
             (shown - kShownWarnings == 1 ? "" : "s") + " (svgfilter check lists them all)\n");
    }
}

int ReportLoadFailure(const std::string& file, Status status, const LoadReport& report) {
    const Problem* failure = report.failure();
    if (failure == nullptr || failure->status != status || failure->line <= 0) {
        return ReportStatus(file, status);
    }
    std::string text = "svgfilter: " + Place(file, *failure) + ": status " +
                       std::to_string(status) + ": " + Meaning(status);
    if (!failure->message.empty()) {
        text += ": " + failure->message;
    }
    text += "\n";
    if (!report.tolerant() && ToleratedStatus(status)) {
        text += "svgfilter: " + file +
                ": --tolerant, or the full profile (no --classic), loads it anyway, passing over "
                "such problems\n";
    }
    Emit(text);
    return kExitStatus;
}

}  // namespace svgf::cli
