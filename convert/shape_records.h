// Steps shared by the shape converters.
#pragma once

#include "convert/affine.h"
#include "convert/conversion_state.h"
#include "convert/path_builder.h"

namespace svgf {

// Zeroes and initialises `record`, marks it not drawn when the element is
// hidden, and copies the state's pen into it.
template <typename Record>
Status StartShapeRecord(const ConversionState& state, Record& record, std::int32_t type) {
    if (Status s = InitRecord(record, type); s != kOk) {
        return s;
    }
    if (state.hidden()) {
        record.header.flags |= kFlagHidden;
    }
    record.pen = state.pen;
    return kOk;
}

// Adds a path object of `path`'s points with the state's pen (its width
// scaled from `strokeWidth` as `m` scales lines) and brush, after applying
// `m`; `extraFlags` are added to the header flags.
Status AddPathObject(ConversionState& state, std::int32_t index, PathBuilder& path, const Affine& m,
                     double strokeWidth, std::int32_t extraFlags);

}  // namespace svgf
