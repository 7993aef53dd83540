// Ownership of Cairo's objects: each kind released by its own destroy call
// when its owner goes, so that nothing leaks when drawing throws; and scoped
// guards that undo a saved state or a pushed group on the way out.
#pragma once

#include <cairo.h>

#include <memory>
#include <mutex>

namespace svgf::vk {

struct CairoRelease {
    void operator()(cairo_t* p) const noexcept { cairo_destroy(p); }
    void operator()(cairo_surface_t* p) const noexcept { cairo_surface_destroy(p); }
    void operator()(cairo_pattern_t* p) const noexcept { cairo_pattern_destroy(p); }
    void operator()(cairo_font_options_t* p) const noexcept { cairo_font_options_destroy(p); }
    void operator()(cairo_font_face_t* p) const noexcept { cairo_font_face_destroy(p); }
    void operator()(cairo_scaled_font_t* p) const noexcept { cairo_scaled_font_destroy(p); }
    void operator()(cairo_path_t* p) const noexcept { cairo_path_destroy(p); }
    void operator()(cairo_glyph_t* p) const noexcept { cairo_glyph_free(p); }
};

template <class T>
using CairoPtr = std::unique_ptr<T, CairoRelease>;

using CairoContext = CairoPtr<cairo_t>;
using CairoSurface = CairoPtr<cairo_surface_t>;
using CairoPattern = CairoPtr<cairo_pattern_t>;
using CairoFontOptions = CairoPtr<cairo_font_options_t>;
using CairoScaledFont = CairoPtr<cairo_scaled_font_t>;
using CairoPath = CairoPtr<cairo_path_t>;

// cairo_save now, cairo_restore when the guard goes.
class SavedState {
  public:
    explicit SavedState(cairo_t* cr) : cr_(cr) { cairo_save(cr_); }
    // Takes over a state saved earlier on `cr`.
    SavedState(cairo_t* cr, std::adopt_lock_t) : cr_(cr) {}
    ~SavedState() { cairo_restore(cr_); }
    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;

  private:
    cairo_t* cr_;
};

// A group pushed on a context: Pop gives its pattern; a group never popped
// (an exception went through) is popped and dropped when the guard goes, so
// the context's group stack stays as it was.
class PushedGroup {
  public:
    explicit PushedGroup(cairo_t* cr) : cr_(cr) { cairo_push_group(cr_); }
    PushedGroup(cairo_t* cr, cairo_content_t content) : cr_(cr) {
        cairo_push_group_with_content(cr_, content);
    }
    ~PushedGroup() {
        if (!popped_)
            cairo_pattern_destroy(cairo_pop_group(cr_));
    }
    PushedGroup(const PushedGroup&) = delete;
    PushedGroup& operator=(const PushedGroup&) = delete;

    CairoPattern Pop() {
        popped_ = true;
        return CairoPattern(cairo_pop_group(cr_));
    }

  private:
    cairo_t* cr_;
    bool popped_ = false;
};

}  // namespace svgf::vk
