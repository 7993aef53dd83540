// Clipping an element by the shapes of the clipPath its clip-path names.
//
// The shapes inside a clipPath are converted where they stand, as objects
// that are not drawn. Before a clipped element's objects are added, one
// closed outline per clip shape is added as a clip boundary (header flag
// 0x10), each followed by a mode-2 write of the kernel's clip state, which
// makes the union of the outlines the active clip region; after the element
// the region is closed again.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "convert/affine.h"
#include "convert/conversion_state.h"
#include "svgdoc/style_record.h"

namespace svgf {

// Adds the clip outlines of the clipPath that record `index` refers to and
// sets *opened when a clip region was opened, which ClipEnd closes after the
// element. A clip-path that names nothing, or an element that is not a
// clipPath, clips nothing: the element is drawn unclipped. Clip shapes that
// come after the element in the table (a clipPath defined at the end of the
// document) are converted ahead, as hidden objects of their own. A clip
// shape without an object (text) ends the outlines there; a clipPath with no
// shape at all clips the element away. Returns 1, 8 when memory runs out, or
// the status of a failed kernel operation.
Status ApplyClipPath(ConversionState& state, const ParseContext& context, std::int32_t index,
                     bool* opened);

// Where the clip path of record `index` (drawn where it stands) lies when the
// record took it from an ancestor rather than setting it itself: in the
// user space of the nearest ancestor that set it, however many transformed
// groups lie between them, given as the transform from that space to the
// record's points. Empty when the record set it itself (its own transform
// then moves it) or names none.
std::optional<Affine> InheritedClipFrame(ConversionState& state, std::int32_t index,
                                         const StyleRecord& style);

// The clip step of one element (or one text chunk) with style `style`, where
// it stands: ApplyClipPath when the style names a clip path and no region is
// open for the element yet, recording in the state that a region is open. A
// clip path taken from an ancestor is placed by InheritedClipFrame.
Status ClipStep(ConversionState& state, std::int32_t index, const StyleRecord& style);

// ClipStep with `ownFrame`, when given, placing the clip path the record
// sets itself (a use's: its transform, then its x and y).
Status ClipStepOfRecord(ConversionState& state, std::int32_t index, const StyleRecord& style,
                        const Affine* ownFrame);

// The clip step of record `index` drawn away from where it stands (through
// a use or as a marker's content): `reached` is the record the walk is at,
// which tells the clip shapes already converted from those converted ahead;
// `frame`, when given, takes the outlines from the clipping element's user
// space to the clipped object's points, in place of the state's outer
// transform and the record's own transform.
Status ClipStepAt(ConversionState& state, std::int32_t index, const StyleRecord& style,
                  std::int32_t reached, const Affine* frame);

// Opens a clip region of the rectangle x, y, width, height of the user
// space that `frame` places as ClipStepAt's frame does (a viewport's clip);
// sets `opened` when it opened one, which EndClipToRectangle closes. The
// content's own clip paths are made within it. Where a region is open
// already, the classic profile leaves it as it is (regions do not
// intersect there) and the full one opens the rectangle within it.
Status ClipToRectangle(ConversionState& state, double x, double y, double width, double height,
                       const Affine& frame, bool& opened);
Status EndClipToRectangle(ConversionState& state);

// Closes the region that the clip step opened, if any: a mode-5 write of
// the clip state and an empty clip object. A clip of an element's own made
// within an enclosing region gives way to the enclosing one again.
Status ClipEnd(ConversionState& state);

// Whether record `index` sets clip-path itself (rather than taking it from
// its parent's style record).
bool SetsClipPath(const ParseContext& context, std::int32_t index);

// Full profile: makes the region of clip path `id` for record `index` (as
// ClipStepAt places it: `reached`, `frame`) within region `within` (0
// none) and gives its number in `made` (`within` when it names nothing).
// Running out of memory is reported as 8.
Status MakeClipRegion(ConversionState& state, std::string_view id, std::int32_t index,
                      std::int32_t reached, const Affine* frame, std::int32_t within,
                      std::int32_t& made);

// Full profile: makes region `region` the active one (0: none is).
void ActivateClipRegion(ConversionState& state, std::int32_t region);

}  // namespace svgf
