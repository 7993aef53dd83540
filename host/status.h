// Statuses returned by the filter and its operations: 1 is success, anything
// else a failure that callers pass upward unchanged. C sees them as SVGF_*
// constants; C++ as svgf::k* with svgf::StatusMeaning (fltStatusText,
// host/filter_extensions.h, gives the same words to C).
#pragma once

#include "host_api.h"

enum SvgfStatus {
    SVGF_OK = 1,
    SVGF_NO_MEMORY = -1,
    SVGF_READ_FAILED = -7,        // the file could not be sized or read
    SVGF_NOT_SVG = -9,            // not SVG, malformed XML, or a mode not served
    SVGF_MISSING = -13,           // missing argument, record or value; bad path data
    SVGF_OPEN_FAILED = -14,       // the file could not be opened
    SVGF_NO_OUTPUT_BUFFER = -30,  // the writer's output buffer does not exist
    SVGF_BAD_PICTURE = -40,    // file-format library: corrupt picture data, or a format not handled
    SVGF_NO_ROOM = -41,        // file-format library: the encoded picture does not fit the buffer
    SVGF_ROOT_NOT_SVG = -771,  // the root element is not svg
    SVGF_NO_ROOT = -772,       // no root element
    SVGF_UNKNOWN_ELEMENT = -773,  // left out with its subtree; not a load failure
    SVGF_DUPLICATE_ATTRIBUTE = -774,
    SVGF_UNKNOWN_ATTRIBUTE = -775,  // also an unknown unit
    SVGF_MALFORMED_VALUE = -776,
    SVGF_MISSING_ATTRIBUTE = -778,
    SVGF_DUPLICATE_ID = -779,
    SVGF_ODD_POINT_LIST = -780,
    SVGF_POINT_LIST_COMMAS = -781,
    SVGF_LAYOUT_NO_MEMORY = 8  // text layout and clip-path step out of memory
};

#ifdef __cplusplus

namespace svgf {

using Status = int32_t;

inline constexpr Status kOk = SVGF_OK;
inline constexpr Status kNoMemory = SVGF_NO_MEMORY;
inline constexpr Status kReadFailed = SVGF_READ_FAILED;
inline constexpr Status kNotSvg = SVGF_NOT_SVG;
inline constexpr Status kMissing = SVGF_MISSING;
inline constexpr Status kOpenFailed = SVGF_OPEN_FAILED;
inline constexpr Status kNoOutputBuffer = SVGF_NO_OUTPUT_BUFFER;
inline constexpr Status kRootNotSvg = SVGF_ROOT_NOT_SVG;
inline constexpr Status kNoRoot = SVGF_NO_ROOT;
inline constexpr Status kUnknownElement = SVGF_UNKNOWN_ELEMENT;
inline constexpr Status kDuplicateAttribute = SVGF_DUPLICATE_ATTRIBUTE;
inline constexpr Status kUnknownAttribute = SVGF_UNKNOWN_ATTRIBUTE;
inline constexpr Status kMalformedValue = SVGF_MALFORMED_VALUE;
inline constexpr Status kMissingAttribute = SVGF_MISSING_ATTRIBUTE;
inline constexpr Status kDuplicateId = SVGF_DUPLICATE_ID;
inline constexpr Status kOddPointList = SVGF_ODD_POINT_LIST;
inline constexpr Status kPointListCommas = SVGF_POINT_LIST_COMMAS;
inline constexpr Status kLayoutNoMemory = SVGF_LAYOUT_NO_MEMORY;

// Statuses of the file-format library (host side).
inline constexpr Status kBadPicture = SVGF_BAD_PICTURE;
inline constexpr Status kNoRoom = SVGF_NO_ROOM;

constexpr bool IsOk(Status s) {
    return s == kOk;
}

// What a status means, for messages; null for a status the filter never makes
// itself (a host library's or a callback's).
constexpr const char* StatusMeaning(Status s) {
    switch (s) {
        case kOk:
            return "success";
        case kNoMemory:
            return "no memory";
        case kReadFailed:
            return "the file could not be sized or read";
        case kNotSvg:
            return "not an SVG file or malformed XML";
        case kMissing:
            return "a missing argument, record or value, or malformed path data";
        case kOpenFailed:
            return "the file could not be opened";
        case kNoOutputBuffer:
            return "the writer's output buffer does not exist";
        case kRootNotSvg:
            return "the root element is not svg";
        case kNoRoot:
            return "no root element";
        case kUnknownElement:
            return "element unknown to the filter";
        case kDuplicateAttribute:
            return "an attribute given twice";
        case kUnknownAttribute:
            return "an attribute unknown to its element or an unknown unit";
        case kMalformedValue:
            return "a malformed value";
        case kMissingAttribute:
            return "a required attribute is missing";
        case kDuplicateId:
            return "an id declared twice";
        case kOddPointList:
            return "a point list with an odd number of coordinates";
        case kPointListCommas:
            return "a point list with misplaced commas";
        case kLayoutNoMemory:
            return "no memory for text layout or clipping";
        case kBadPicture:
            return "the picture data is corrupt or in a format that is not handled";
        case kNoRoom:
            return "the encoded picture does not fit in the given buffer";
        default:
            return nullptr;
    }
}

// What -14 means when a save failed after its file was created: the document
// could not be written, closed or put in place (the status stays -14).
inline constexpr const char* kWriteFailedMeaning = "the file could not be written";

}  // namespace svgf

// Evaluates `expr` once and returns its status from the enclosing function
// unless it is success.
#define SVGF_TRY(expr)                                                           \
    do {                                                                         \
        if (const ::svgf::Status svgf_try_ = (expr); svgf_try_ != ::svgf::kOk) { \
            return svgf_try_;                                                    \
        }                                                                        \
    } while (0)

#endif  // __cplusplus
