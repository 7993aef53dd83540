// What a band strokes: the dash pattern kept only while the stroke makes a
// bounded number of dashes, and long outlines cut down to the segments that
// can reach the band's rows.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <initializer_list>
#include <span>

#include "hostlib/vector/geometry.h"

namespace svgf::vk {

// Sums the length of figures under a map: lines exactly, curves by their
// control polygon (never shorter than the curve), closing lines included.
struct LengthSink {
    const Affine& map;
    double length = 0;
    Pt start{}, last{};

    void Move(Pt p);
    void Line(Pt p);
    void Curve(Pt a, Pt b, Pt c);
    void Close();
};

// The dashes that a stroke of `length` device pixels makes with `pattern`
// (one for each entry of each period begun), saturated at a huge value.
double DashCount(double length, std::span<const double> pattern);

// Whether a stroke of `length` keeps its dash pattern; beyond kMaxStrokeDashes
// it is drawn solid, as a pattern that fine is no longer seen as dashes.
bool KeepsDashes(double length, std::span<const double> pattern);

// Feeds figures under a map into a Cairo context's path, leaving out every
// segment whose box, grown by `margin`, misses `keep`. A figure cut this way
// goes on as a new figure after the gap. Only right for undashed strokes with
// round caps and joins: a cap at a cut lies within the disk of the join it
// replaces, and that disk is outside `keep`.
class CullingSink {
  public:
    // `keep` is already grown by the margin.
    CullingSink(const Affine& map, cairo_t* cr, const Box& keep)
        : map_(map), cr_(cr), keep_(keep) {}

    // Segments (and closes) passed on so far.
    std::size_t Kept() const { return kept_; }

    void Move(Pt p);
    void Line(Pt p);
    void Curve(Pt a, Pt b, Pt c);
    void Close();

  private:
    bool Reaches(std::initializer_list<Pt> points) const;
    void Emit();  // moves Cairo's current point to `last_` when it is not there
    const Affine& map_;
    cairo_t* cr_;
    Box keep_;
    std::size_t kept_ = 0;
    Pt start_{}, last_{};
    bool emitted_ = false;  // Cairo's current point is last_, in this figure
    bool cut_ = false;      // a segment of this figure was left out
};

}  // namespace svgf::vk
