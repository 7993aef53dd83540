/*
 * Takes a caller's load options into a parse and brings the problems back out to the caller's
 * callback. CheckLoadOptions has to pass first, because flags and callback are read later without
 * a look at the size. ApplyLoadOptions then sets up the context and its sink; a problem sent to
 * that sink and a failure given to ReportFailure both end in Deliver.
 */
#include "filter/load_options.h"

#include <cstddef>
#include <string>

#include "platform/user_languages.h"
#include "svgdoc/user_languages.h"

namespace svgf {
namespace {

void Deliver(const Diagnostic& problem, const SvgLoadOptions& options) {
    if (options.callback == nullptr) {
        return;
    }
    // The record borrows its texts from this string and from the problem, so both must outlive the
    // callback's run.
    const std::string message = DescribeProblem(problem);
    SvgDiagnostic record{};
    record.severity =
        problem.severity == Severity::kError ? kSvgSeverityError : kSvgSeverityWarning;
    record.status = problem.status;
    record.line = problem.line;
    record.column = problem.column;
    record.element = problem.element.c_str();
    record.attribute = problem.attribute.c_str();
    record.value = problem.value.c_str();
    record.message = message.c_str();
    record.isProperty = problem.property ? 1 : 0;
    options.callback(&record, options.userData);
}

void DeliverToOptions(const Diagnostic& problem, void* user) {
    Deliver(problem, *static_cast<const SvgLoadOptions*>(user));
}

}  // namespace

Status CheckLoadOptions(const SvgLoadOptions* options) {
    return options != nullptr && options->size < kSvgLoadOptionsSize1 ? kMissing : kOk;
}

void ApplyLoadOptions(const SvgLoadOptions* options, ParseContext& context) {
    if (options == nullptr) {
        return;
    }
    LoadDiagnostics& diagnostics = context.diagnostics;
    const bool full = (options->flags & kSvgLoadFull) != 0;
    context.profile = full ? Profile::kFull : Profile::kClassic;
    diagnostics.tolerant = full || (options->flags & kSvgLoadTolerant) != 0;
    diagnostics.sink = DeliverToOptions;
    // The context keeps this pointer, so the options must live as long as problems can reach the
    // sink.
    diagnostics.user = const_cast<SvgLoadOptions*>(options);
    if (full) {
        // naturalSize starts where languages ends: size 24 covers languages, while 20 takes the
        // environment's without reading the field.
        const bool given =
            options->size >= offsetof(SvgLoadOptions, naturalSize) && options->languages != nullptr;
        context.languages =
            ParseUserLanguages(given ? std::string(options->languages) : EnvironmentLanguages());
    }
}

void ReportFailure(const SvgLoadOptions* options, const Diagnostic& failure, Status status) {
    if (options == nullptr || status == kOk) {
        return;
    }
    // Details of another status would describe the wrong problem, so the status then goes alone.
    if (failure.status == status) {
        Deliver(failure, *options);
        return;
    }
    Diagnostic bare;
    bare.status = status;
    Deliver(bare, *options);
}

}  // namespace svgf
