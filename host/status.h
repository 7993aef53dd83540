// Statuses returned by the filter and its operations: 1 is success, anything
// else a failure that callers pass upward unchanged.
#pragma once

#include <cstdint>

namespace svgf {

using Status = std::int32_t;

inline constexpr Status kOk = 1;
inline constexpr Status kNoMemory = -1;
inline constexpr Status kReadFailed = -7;        // the file could not be sized or read
inline constexpr Status kNotSvg = -9;            // not SVG, malformed XML, or a mode not served
inline constexpr Status kMissing = -13;          // missing argument, record or value; bad path data
inline constexpr Status kOpenFailed = -14;       // the file could not be opened
inline constexpr Status kNoOutputBuffer = -30;   // the writer's output buffer does not exist
inline constexpr Status kRootNotSvg = -771;      // the root element is not svg
inline constexpr Status kNoRoot = -772;          // no root element
inline constexpr Status kUnknownElement = -773;  // left out with its subtree; not a load failure
inline constexpr Status kDuplicateAttribute = -774;
inline constexpr Status kUnknownAttribute = -775;  // also an unknown unit
inline constexpr Status kMalformedValue = -776;
inline constexpr Status kMissingAttribute = -778;
inline constexpr Status kDuplicateId = -779;
inline constexpr Status kOddPointList = -780;
inline constexpr Status kPointListCommas = -781;
inline constexpr Status kLayoutNoMemory = 8;  // text layout and clip-path step out of memory

// Statuses of the file-format library (host side).
inline constexpr Status kBadPicture = -40;  // corrupt picture data, or a format not handled
inline constexpr Status kNoRoom = -41;      // the encoded picture does not fit the buffer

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
