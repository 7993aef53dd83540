// The options of fltInfoEx and fltLoadEx as the load pipeline takes them.
#pragma once

#include "host/filter_extensions.h"
#include "host/status.h"
#include "svgdoc/load_diagnostics.h"
#include "svgdoc/parse_context.h"

namespace svgf {

// -13 for options too short to hold their fields; 1 otherwise (null too).
Status CheckLoadOptions(const SvgLoadOptions* options);

// Sets the profile, the tolerant flag (which the full profile implies) and
// the sink that passes each problem to the options' callback; nothing for
// null options.
void ApplyLoadOptions(const SvgLoadOptions* options, ParseContext& context);

// Passes a failure to the options' callback: `failure` when it holds one,
// else `status` alone.
void ReportFailure(const SvgLoadOptions* options, const Diagnostic& failure, Status status);

}  // namespace svgf
