// What the filter reported about one load (through fltInfoEx and fltLoadEx),
// and the messages made of it.
#pragma once

#include <string>
#include <vector>

#include "host/filter_extensions.h"
#include "host/status.h"

namespace svgf::cli {

struct Problem {
    std::int32_t severity = kSvgSeverityError;
    Status status = kOk;
    std::int32_t line = 0;
    std::int32_t column = 0;
    std::string element;
    std::string attribute;
    std::string value;
    std::string message;
    bool property = false;
};

// The options of one load, and the problems its callback collected.
class LoadReport {
  public:
    // `flags` are the SvgLoadOptions flags; `documentName` (kept by the
    // caller) goes to fltInfoEx with the options.
    // `languages` (kept by the caller, null for the environment's) go with
    // them for systemLanguage.
    explicit LoadReport(std::uint32_t flags, const char* documentName = nullptr,
                        const char* languages = nullptr);
    LoadReport(const LoadReport&) = delete;
    LoadReport& operator=(const LoadReport&) = delete;

    const SvgLoadOptions* options() const { return &options_; }
    // Asks the probe for the natural size too, into `size` (kept by the caller).
    void AskNaturalSize(SvgNaturalSize* size) { options_.naturalSize = size; }
    const std::vector<Problem>& problems() const { return problems_; }
    // The failure of the load; null while it has none.
    const Problem* failure() const;
    // The full profile is tolerant too.
    bool tolerant() const { return (options_.flags & (kSvgLoadTolerant | kSvgLoadFull)) != 0; }

  private:
    static void Collect(const SvgDiagnostic* problem, void* userData);
    SvgLoadOptions options_;
    std::vector<Problem> problems_;
};

// "FILE:LINE:COL: SEVERITY: MEANING: MESSAGE", or "FILE: SEVERITY: ..." when
// the place is not known.
std::string ProblemLine(const std::string& file, const Problem& problem);

// The warnings of a tolerant load on stderr, unless `quiet`: the first few,
// then how many more there were.
void PrintWarnings(const std::string& file, const LoadReport& report, bool quiet);

// Reports a failed load: "svgfilter: FILE: status N: MEANING", with the place
// and the problem after FILE when they are known, and a line about
// --tolerant when a tolerant load would pass the problem over. Returns
// kExitStatus.
int ReportLoadFailure(const std::string& file, Status status, const LoadReport& report);

// Whether a tolerant load passes over what failed with `status`.
bool ToleratedStatus(Status status);

}  // namespace svgf::cli
