// Ownership of Cairo objects in the painter: owners release what they hold,
// and a throw through a saved state or a pushed group leaves the context as
// it was before them.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <stdexcept>

#include "hostlib/vector/cairo_handles.h"
#include "hostlib/vector/clip_masks.h"

using svgf::vk::CairoContext;
using svgf::vk::CairoPattern;
using svgf::vk::CairoSurface;
using svgf::vk::PushedGroup;
using svgf::vk::SavedState;

namespace {

TEST(CairoHandles, OwnersReleaseTheirReference) {
    const CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4));
    // The owner takes over the reference that the create call returned and adds none of its own.
    ASSERT_EQ(cairo_surface_get_reference_count(surface.get()), 1u);
    {
        const CairoContext cr(cairo_create(surface.get()));
        const unsigned withContext = cairo_surface_get_reference_count(surface.get());
        // How many references a context holds on its target is Cairo's affair, so the test only
        // asks for more than one. The pattern's single reference is then counted from there.
        EXPECT_GT(withContext, 1u);
        const CairoPattern pattern(cairo_pattern_create_for_surface(surface.get()));
        EXPECT_EQ(cairo_surface_get_reference_count(surface.get()), withContext + 1);
    }
    // Back at 1, both the context and the pattern have let go of the surface at the end of the
    // block.
    EXPECT_EQ(cairo_surface_get_reference_count(surface.get()), 1u);
}

TEST(CairoHandles, AThrowLeavesTheContextAsItWas) {
    const CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4));
    const CairoContext owned(cairo_create(surface.get()));
    cairo_t* cr = owned.get();
    cairo_set_line_width(cr, 3);
    try {
        // Unwinding destroys the guards in reverse: inner group, outer group, saved state. Cairo
        // needs that order, as a restore while a group is still pushed is an error.
        const SavedState saved(cr);
        cairo_set_line_width(cr, 7);
        PushedGroup group(cr);
        PushedGroup inner(cr, CAIRO_CONTENT_ALPHA);
        EXPECT_NE(cairo_get_group_target(cr), surface.get());
        throw std::runtime_error("drawing failed");
    } catch (const std::runtime_error&) {
    }
    // An error sticks to a Cairo context, so one unbalanced pop or restore above would still show
    // here.
    EXPECT_EQ(cairo_status(cr), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_get_group_target(cr), surface.get());
    EXPECT_EQ(cairo_get_line_width(cr), 3);
    // What is drawn now lands on the surface itself.
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_paint(cr);
    cairo_surface_flush(surface.get());
    const auto* pixel =
        reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface.get()));
    // ARGB32 pixels are native 32-bit words with alpha on top, so opaque red reads the same on any
    // byte order.
    EXPECT_EQ(*pixel, 0xFFFF0000u);
}

TEST(CairoHandles, APoppedGroupIsTheCallersAndTheStateComesBack) {
    const CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4));
    const CairoContext owned(cairo_create(surface.get()));
    cairo_t* cr = owned.get();
    // Declared outside the block so that the popped content outlives the group.
    CairoPattern content;
    {
        // The guard below must not save again: its one restore would then come back to width 9 and
        // not to the width before this save.
        cairo_save(cr);
        cairo_set_line_width(cr, 9);
        // Taken over from the cairo_save above.
        const SavedState saved(cr, std::adopt_lock);
        PushedGroup group(cr);
        // After this the group's destructor must leave the context alone, since a second pop would
        // put it into an error state.
        content = group.Pop();
    }
    ASSERT_TRUE(content);
    EXPECT_EQ(cairo_pattern_get_reference_count(content.get()), 1u);
    EXPECT_EQ(cairo_get_group_target(cr), surface.get());
    // 2 is the line width a new Cairo context starts with.
    EXPECT_EQ(cairo_get_line_width(cr), 2);
    EXPECT_EQ(cairo_status(cr), CAIRO_STATUS_SUCCESS);
}

// The masks of a band are kept up to a bound; one pushed out is released,
// and the rest go with the masks.
TEST(CairoHandles, ClipMasksReleaseWhatTheyDrop) {
    const CairoPattern first(cairo_pattern_create_rgb(0, 0, 0));
    const CairoPattern last(cairo_pattern_create_rgb(1, 1, 1));
    {
        svgf::vk::ClipMasks masks;
        // The extra reference goes to the masks, so the count is 2: one for the test's own handle
        // and one for them.
        EXPECT_EQ(masks.Add(0, CairoPattern(cairo_pattern_reference(first.get()))), first.get());
        EXPECT_EQ(cairo_pattern_get_reference_count(first.get()), 2u);
        EXPECT_EQ(masks.Find(0), first.get());
        // With clip 0 this makes 32 masks; the one added next is the 33rd, and clip 0, held
        // longest, has to be gone by then.
        for (int clip = 1; clip < 32; ++clip)
            masks.Add(clip, CairoPattern(cairo_pattern_create_rgb(0.5, 0.5, 0.5)));
        masks.Add(32, CairoPattern(cairo_pattern_reference(last.get())));
        EXPECT_EQ(masks.Find(0), nullptr);
        EXPECT_EQ(cairo_pattern_get_reference_count(first.get()), 1u);
        EXPECT_EQ(masks.Find(32), last.get());
        EXPECT_EQ(cairo_pattern_get_reference_count(last.get()), 2u);
    }
    // Destroying the masks gave back their reference, which leaves the test's own.
    EXPECT_EQ(cairo_pattern_get_reference_count(last.get()), 1u);
}

}  // namespace
