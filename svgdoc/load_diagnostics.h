// What a load found wrong: the failure that ended it and, in a tolerant load,
// every problem passed over. Held by the load context, so two loads never
// share any of it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/status.h"

namespace svgf {

struct ParseContext;

enum class Severity : std::uint8_t {
    kError = 0,    // the load failed
    kWarning = 1,  // passed over by a tolerant load
};

struct Diagnostic {
    Severity severity = Severity::kError;
    Status status = kOk;
    std::string element;       // the element's name; "" when no element is concerned
    std::string attribute;     // the attribute or style property; "" for none
    std::string value;         // the offending value, cut to kDiagnosticValueBytes
    bool property = false;     // `attribute` is a property of a style declaration
    bool nameUnknown = false;  // -775 because nothing takes the attribute's name
    std::int32_t line = 0;     // of the element's start tag, 1-based; 0 when unknown
    std::int32_t column = 0;
    std::string detail;  // the problem in words where the fields cannot say it
    // Where reading the value stopped (path data), npos when not known.
    std::size_t stoppedAt = std::string_view::npos;
    // What the full profile's load did about a warning: "passed over",
    // "drawn without it", "drawn up to the error", "not drawn", ...; empty
    // otherwise (classic loads say nothing of it).
    std::string action;
};

// Longest value kept whole; longer ones are cut and end in "...".
inline constexpr std::size_t kDiagnosticValueBytes = 60;

// Receives each problem as it is found.
using DiagnosticSink = void (*)(const Diagnostic& problem, void* user);

struct LoadDiagnostics {
    bool tolerant = false;
    DiagnosticSink sink = nullptr;
    void* user = nullptr;
    // The first failure; its status stays 1 while the load succeeds.
    Diagnostic failure;
};

// Holds back what is reported to `diagnostics` while it lives: Release
// delivers what was held so far, Drop forgets it. What is held when it goes
// is forgotten. Nothing is held when nothing receives problems.
class HeldDiagnostics {
  public:
    explicit HeldDiagnostics(LoadDiagnostics& diagnostics);
    ~HeldDiagnostics();
    HeldDiagnostics(const HeldDiagnostics&) = delete;
    HeldDiagnostics& operator=(const HeldDiagnostics&) = delete;

    void Release() {
        if (!held_.empty()) {
            Deliver();
        }
    }
    void Drop() { held_.clear(); }

  private:
    static void Hold(const Diagnostic& problem, void* user);
    void Deliver();

    LoadDiagnostics& diagnostics_;
    DiagnosticSink sink_;
    void* user_;
    std::vector<Diagnostic> held_;
};

// Reports nothing to `diagnostics` while it lives.
class SilencedDiagnostics {
  public:
    explicit SilencedDiagnostics(LoadDiagnostics& diagnostics)
        : diagnostics_(diagnostics), sink_(diagnostics.sink) {
        diagnostics.sink = nullptr;
    }
    ~SilencedDiagnostics() { diagnostics_.sink = sink_; }
    SilencedDiagnostics(const SilencedDiagnostics&) = delete;
    SilencedDiagnostics& operator=(const SilencedDiagnostics&) = delete;

  private:
    LoadDiagnostics& diagnostics_;
    DiagnosticSink sink_;
};

// The problem in words, after its status's meaning, for example
// `path needs "d"` or `rect width="1qq"`, followed by what was done about it
// where the load says (`path needs "d", not drawn`).
std::string DescribeProblem(const Diagnostic& problem);
// The same without what was done.
std::string DescribeWhat(const Diagnostic& problem);

// A property the full profile knows but draws nowhere yet (paint-order,
// vector-effect, ...): its warning says so.
bool IsKnownButNotDrawn(std::string_view name);

// Records the first failure of the load for the element being parsed (none
// when no element is). Later calls keep the first.
void NoteFailure(ParseContext& context, Status status, std::string_view attribute = {},
                 std::string_view value = {}, bool property = false, bool nameUnknown = false,
                 std::size_t stoppedAt = std::string_view::npos);

// Reports a problem that a tolerant load passes over.
void Warn(ParseContext& context, Status status, std::string_view attribute, std::string_view value,
          bool property = false, bool nameUnknown = false,
          std::size_t stoppedAt = std::string_view::npos);

// Reports a problem of the element being parsed that a tolerant load passes
// over, told in words (`detail`) rather than by an attribute and its value.
void WarnDetail(ParseContext& context, Status status, std::string_view detail);

// Records a failure that no element owns (malformed XML, the root).
void NoteDocumentFailure(ParseContext& context, Status status, std::int32_t line,
                         std::int32_t column, std::string_view element = {},
                         std::string_view detail = {});

}  // namespace svgf
