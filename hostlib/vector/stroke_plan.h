// What a band strokes: the dash pattern kept only while the stroke makes a
// bounded number of dashes, and long outlines cut down to the segments that
// can reach the band's rows.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <initializer_list>
#include <span>
#include <vector>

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

// Which figures of a walk are closed, in walk order. A figure starts at each
// move, and after a close at the next segment (Cairo starts a new one there).
struct ClosedFigures {
    std::vector<bool> closed;

    void Move(Pt) { Begin(); }
    void Line(Pt) { Continue(); }
    void Curve(Pt, Pt, Pt) { Continue(); }
    void Close() {
        if (!closed.empty())
            closed.back() = true;
        afterClose_ = true;
    }

  private:
    void Begin() {
        closed.push_back(false);
        afterClose_ = false;
    }
    void Continue() {
        if (afterClose_)
            Begin();
    }
    bool afterClose_ = false;
};

// Feeds figures under a map into a Cairo context's path, leaving out every
// segment of an open figure whose box misses `keep` (already grown by the
// stroke's half width and a margin). The figure goes on as a new one after
// the gap. Only right for undashed strokes with round caps and joins: a cap
// at a cut lies within the disk of the join it replaces, and that disk is
// outside `keep`. Closed figures are passed on whole, as cutting one would
// put two caps in place of the join at its start.
class CullingSink {
  public:
    CullingSink(const Affine& map, cairo_t* cr, const Box& keep, const std::vector<bool>& closed)
        : map_(map), cr_(cr), keep_(keep), closed_(closed) {}

    // Segments (and closes) passed on so far.
    std::size_t Kept() const { return kept_; }

    void Move(Pt p);
    void Line(Pt p);
    void Curve(Pt a, Pt b, Pt c);
    void Close();

  private:
    bool Reaches(std::initializer_list<Pt> points) const;
    void Begin();     // the next figure of the walk starts at last_
    void Continue();  // a segment follows: a new figure when after a close
    void Emit();      // moves Cairo's current point to `last_` when it is not there
    const Affine& map_;
    cairo_t* cr_;
    Box keep_;
    const std::vector<bool>& closed_;
    std::size_t kept_ = 0;
    std::size_t figure_ = 0;  // figures begun so far
    Pt start_{}, last_{};
    bool whole_ = false;       // this figure is closed: passed on whole
    bool emitted_ = false;     // Cairo's current point is last_, in this figure
    bool afterClose_ = false;  // the last thing seen was a close
};

}  // namespace svgf::vk
