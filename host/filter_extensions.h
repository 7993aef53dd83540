// Entry points of the SVG filter beyond its five exports, for hosts that know
// them: the same info and load, with options. Called with null options, or
// with flags 0 and no callback, they behave exactly as fltInfo and fltLoad,
// statuses included.
//
// A tolerant load (kSvgLoadTolerant) passes over what the strict load stops
// at and reports each such problem to the callback as a warning:
//   - an attribute the element does not take is ignored; one in another XML
//     namespace (a prefix bound to neither SVG nor XLink, or not bound at
//     all, such as "sodipodi:" or "inkscape:") without a warning;
//   - a malformed value or an unknown unit leaves its attribute or style
//     property unset, so the element keeps what it inherited or its default;
//   - an unknown property of a style declaration is ignored;
//   - an element that lacks a required attribute is not drawn;
//   - path data and point lists are drawn up to their first error;
//   - of elements with the same id, the first keeps it.
// Malformed XML, a root that is not svg and running out of memory still end
// the load. Whatever the flags, a failing load reports its failure to the
// callback (severity error) before the entry point returns.
//
// The full profile (kSvgLoadFull) reads and paints the document the way
// browsers do; it implies the tolerant load. The drawing's classic records
// still hold their classic approximation, so a host that enumerates a full
// drawing sees sensible objects; what those records cannot hold is kept
// beside them in the drawing. Without the flag a load is classic: exactly
// what fltInfo and fltLoad do.
#pragma once

#include <stdint.h>

#include "filter_records.h"
#include "host_api.h"

SVGF_CONSTANT(uint32_t, kSvgLoadTolerant, 1u << 0);
SVGF_CONSTANT(uint32_t, kSvgLoadFull, 1u << 1);

SVGF_CONSTANT(int32_t, kSvgSeverityError, 0);
SVGF_CONSTANT(int32_t, kSvgSeverityWarning, 1);

// C sees the records by their names.
typedef struct SvgDiagnostic SvgDiagnostic;
typedef struct SvgLoadOptions SvgLoadOptions;
typedef struct SvgNaturalSize SvgNaturalSize;

// One problem. The texts are NUL-terminated, "" when not known, and live only
// for the callback's duration.
struct SvgDiagnostic {
    int32_t severity;       // kSvgSeverityError or kSvgSeverityWarning
    int32_t status;         // the status the strict load gives for it
    int32_t line;           // 1-based; 0 when unknown: of the attribute (for a style
                            // property, of the style attribute), else of the element's "<"
    int32_t column;         // byte column (1-based) of the same; 0 when unknown
    const char* element;    // the element's name
    const char* attribute;  // the attribute, or the style property
    const char* value;      // the offending value, cut to 60 bytes and "..."
    const char* message;    // the problem in words, e.g. `path needs "d"`
    int32_t isProperty;     // 1 when `attribute` is a style property
};

typedef void (*SvgDiagnosticCallback)(const SvgDiagnostic* problem, void* userData);

struct SvgLoadOptions {
    uint32_t size;                   // sizeof(SvgLoadOptions), for later growth
    uint32_t flags;                  // kSvgLoadTolerant, kSvgLoadFull, or 0
    SvgDiagnosticCallback callback;  // may be null
    void* userData;                  // passed to the callback
    // The document's file name for fltInfoEx, which gets an open file: the
    // files its images name are looked for beside it (null: in the current
    // folder). fltLoadEx has the request's name and ignores it.
    const char* documentName;
    // The languages the user reads, for systemLanguage in the full profile:
    // language tags separated by commas ("en-GB, fr"); null takes them from
    // the environment's locale (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), and
    // "en" when that names none. Read only when `size` covers it: records
    // of the earlier size (kSvgLoadOptionsSize1) are taken as they are.
    const char* languages;
    // fltInfoEx only, read when `size` covers it: when not null, receives
    // the size in pixels that sizeMode 2 gives, whatever size mode the
    // request asks for, so one probe answers both; left as it was when the
    // probe fails or the document has no size of its own to give.
    SvgNaturalSize* naturalSize;
};

// The document's own size in whole pixels, as sizeMode 2 gives it.
struct SvgNaturalSize {
    int32_t width;
    int32_t height;
};

// The sizes of the record before `languages`, and before `naturalSize`, were
// added; both are still accepted.
SVGF_CONSTANT(uint32_t, kSvgLoadOptionsSize1, 20);
SVGF_CONSTANT(uint32_t, kSvgLoadOptionsSize2, 24);

SVGF_OFFSET(SvgDiagnostic, element, 16);
SVGF_OFFSET(SvgDiagnostic, message, 28);
SVGF_SIZE(SvgDiagnostic, 36);
SVGF_OFFSET(SvgLoadOptions, callback, 8);
SVGF_OFFSET(SvgLoadOptions, documentName, 16);
SVGF_OFFSET(SvgLoadOptions, languages, 20);
SVGF_OFFSET(SvgLoadOptions, naturalSize, 24);
SVGF_SIZE(SvgLoadOptions, 28);
SVGF_SIZE(SvgNaturalSize, 8);

// fltInfo and fltLoad with options (null: none); -13 for options whose size
// is smaller than kSvgLoadOptionsSize1.
SVGF_EXPORT int32_t fltInfoEx(InfoRequest* request, const SvgLoadOptions* options);
SVGF_EXPORT int32_t fltLoadEx(LoadRequest* request, const SvgLoadOptions* options);

// The meaning of a status in English words, as svgfilter prints it: "success"
// for 1, "no memory" for -1, ...; for a status the filter never makes itself
// (a host library's or a callback's), "a status passed on from a host
// library". The text is static: never freed, valid for the process.
SVGF_EXPORT const char* fltStatusText(int32_t status);
