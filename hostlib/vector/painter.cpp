/*
 * Paints a drawing into a rectangle, either on a caller's cairo context or straight into a
 * bitmap's memory. Both ways work out the view, cut the clip to the viewport, run the Preparer
 * once and then draw its items. The context is drawn on the calling thread alone. The bitmap is
 * divided into bands of rows, drawn in parallel, each through a cairo context of its own over the
 * same memory. The bands share the prepared items and one mutex, and report failure through one
 * atomic flag.
 */
#include "hostlib/vector/painter.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <thread>
#include <vector>

#include "hostlib/imaging/imaging_limits.h"
#include "hostlib/vector/band_schedule.h"
#include "hostlib/vector/cairo_handles.h"
#include "hostlib/vector/paint_layers.h"
#include "hostlib/vector/paint_preparation.h"
#include "hostlib/vector/vk_limits.h"
#include "hostlib/vector/vk_status.h"

namespace svgf::vk {

namespace {

using imaging::kMaxSurfaceSide;

// Draws the items that reach the device box [left, right] x [top, bottom].
void DrawItems(cairo_t* cr, const Box& reach, const Box& area, const Drawing& d, const Affine& view,
               const Preparer& prep, std::mutex* heavy) {
    PaintJob job{d, view, prep, area, heavy};
    DrawItemList(cr, job, prep.items, reach);
}

// Paints rows [band.y0, band.y1) of the bitmap, restricted to `area`.
bool PaintBand(const IkDeviceContext& dc, const Band& band, const Box& area, const Drawing& d,
               const Affine& view, const Preparer& prep, std::mutex& heavy) {
    // The context holds its own reference to the surface, so the surface handle can go at the end
    // of the block.
    CairoContext owned;
    {
        // The surface starts at the band's first pixel: row 100, column 10 and a stride of 800
        // give byte 80040. The casts keep the product from overflowing an int.
        const CairoSurface surface(cairo_image_surface_create_for_data(
            dc.data + static_cast<std::ptrdiff_t>(band.y0) * dc.stride +
                static_cast<std::ptrdiff_t>(band.x0) * 4,
            dc.format, band.x1 - band.x0, band.y1 - band.y0, dc.stride));
        owned.reset(cairo_create(surface.get()));
    }
    cairo_t* cr = owned.get();
    // Drawing keeps to the coordinates of the whole bitmap, so the view is the same for every
    // band.
    cairo_translate(cr, -band.x0, -band.y0);
    // A paint area that covers the band needs no clip.
    if (area.x0 > band.x0 || area.x1 < band.x1 || area.y0 > band.y0 || area.y1 < band.y1) {
        cairo_rectangle(cr, area.x0, area.y0, area.x1 - area.x0, area.y1 - area.y0);
        cairo_clip(cr);
    }
    SetUpContext(cr);
    // The part of the band inside the paint area, used to leave out items that do not reach it.
    Box reach;
    reach.Add(Pt{std::max<double>(band.x0, area.x0), std::max<double>(band.y0, area.y0)});
    reach.Add(Pt{std::min<double>(band.x1, area.x1), std::min<double>(band.y1, area.y1)});
    DrawItems(cr, reach, area, d, view, prep, &heavy);
    // A cairo error stays in the context once it occurs, and a failed surface or context also
    // shows up here, so one test at the end is enough.
    return cairo_status(cr) == CAIRO_STATUS_SUCCESS;
}

}  // namespace

// Maps drawing units, with y upwards, to device pixels, with y downwards. Outside the unit view,
// the extents are scaled evenly to fit `area` and centred in it.
Affine ViewTransform(Drawing& d, const PaintRect& area) {
    if (d.UnitView()) {
        return {1,
                0,
                0,
                -1,
                static_cast<double>(area.left) + d.OriginX(),
                static_cast<double>(area.top) + d.OriginY()};
    }
    VkPoint lower, upper;
    d.Extents(lower, upper);
    // The two corners may come in either order.
    const double x0 = std::min(lower.x, upper.x), x1 = std::max(lower.x, upper.x);
    const double y0 = std::min(lower.y, upper.y), y1 = std::max(lower.y, upper.y);
    const double ew = x1 - x0, eh = y1 - y0;
    const double W = static_cast<double>(area.right) - area.left;
    const double H = static_cast<double>(area.bottom) - area.top;
    double s = 1.0;
    // The smaller ratio fits both ways: extents of 200 x 100 in an area of 400 x 400 give 2, not
    // 4. Extents that are flat in one direction are scaled by the other alone, and with none the
    // scale stays 1.
    if (ew > 0 && eh > 0) {
        s = std::min(W / ew, H / eh);
    } else if (ew > 0) {
        s = W / ew;
    } else if (eh > 0) {
        s = H / eh;
    }
    if (!std::isfinite(s) || s <= 0)
        s = 1.0;
    // Half the spare room goes on each side. In the example above the picture is 200 high, so it
    // starts 100 below the top.
    const double ox = area.left + d.OriginX() + (W - ew * s) / 2;
    const double oy = area.top + d.OriginY() + (H - eh * s) / 2;
    // x0 lands on ox and the upper edge y1 on oy; the negative factor turns y over.
    return {s, 0, 0, -s, ox - x0 * s, oy + y1 * s};
}

namespace {

// Cuts `clipArea` to the drawing's viewport when the drawing clips to it:
// nothing outside the viewport is painted. False when nothing is left.
bool CutToViewport(Drawing& d, const Affine& view, Box& clipArea) {
    // In the unit view the extents only size the picture.
    if (!d.ClipsToExtents() || d.UnitView())
        return true;
    VkPoint lower, upper;
    d.Extents(lower, upper);
    Box window;
    // The view turns y over, so the box is built again from both mapped corners.
    window.Add(view.Apply(Pt{lower.x, lower.y}));
    window.Add(view.Apply(Pt{upper.x, upper.y}));
    clipArea.x0 = std::max(clipArea.x0, window.x0);
    clipArea.y0 = std::max(clipArea.y0, window.y0);
    clipArea.x1 = std::min(clipArea.x1, window.x1);
    clipArea.y1 = std::min(clipArea.y1, window.y1);
    return clipArea.x1 > clipArea.x0 && clipArea.y1 > clipArea.y0;
}

}  // namespace

// An empty area is an error here, whereas PaintDrawing takes it as the whole bitmap.
Status PaintOnContext(Drawing& d, const PaintRect& area, cairo_t* cr) {
    if (cr == nullptr || cairo_status(cr) != CAIRO_STATUS_SUCCESS || area.right <= area.left ||
        area.bottom <= area.top) {
        return Fail(kMissing);
    }
    Box clipArea;
    clipArea.Add(Pt{static_cast<double>(area.left), static_cast<double>(area.top)});
    clipArea.Add(Pt{static_cast<double>(area.right), static_cast<double>(area.bottom)});
    // Made from the full area before the clip is cut, so cutting changes what is shown but not its
    // scale.
    const Affine view = ViewTransform(d, area);
    if (!CutToViewport(d, view, clipArea))
        return kOk;
    Preparer prep(d, view);
    prep.Run();
    {
        // The caller's context is given back as it came, whether or not
        // drawing finished.
        const SavedState saved(cr);
        cairo_rectangle(cr, clipArea.x0, clipArea.y0, clipArea.x1 - clipArea.x0,
                        clipArea.y1 - clipArea.y0);
        cairo_clip(cr);
        SetUpContext(cr);
        // No mutex, as only the calling thread draws.
        DrawItems(cr, clipArea, clipArea, d, view, prep, nullptr);
    }
    return cairo_status(cr) == CAIRO_STATUS_SUCCESS ? kOk : Fail(kNoMemory);
}

Status PaintDrawing(Drawing& d, const PaintRect& rect, IkDeviceContext& dc, unsigned bands) {
    // The 64-bit product cannot overflow for a large width. A negative stride is refused too,
    // since it is less than any row's size.
    if (!dc.data || dc.width <= 0 || dc.height <= 0 ||
        (dc.format != CAIRO_FORMAT_RGB24 && dc.format != CAIRO_FORMAT_ARGB32) ||
        dc.stride < std::int64_t{4} * dc.width) {
        return Fail(kMissing);
    }
    // An empty paint area stands for the whole bitmap.
    PaintRect area = rect;
    if (area.right <= area.left || area.bottom <= area.top)
        area = {0, 0, dc.width, dc.height};
    // The clip is the area cut to the bitmap, while the view below still uses the whole area, so a
    // picture hanging over the edge keeps its scale.
    Box clipArea;
    clipArea.Add(Pt{static_cast<double>(std::max(area.left, 0)),
                    static_cast<double>(std::max(area.top, 0))});
    clipArea.Add(Pt{static_cast<double>(std::min(area.right, dc.width)),
                    static_cast<double>(std::min(area.bottom, dc.height))});
    if (clipArea.x1 <= clipArea.x0 || clipArea.y1 <= clipArea.y0)
        return kOk;

    const Affine view = ViewTransform(d, area);
    if (!CutToViewport(d, view, clipArea))
        return kOk;
    Preparer prep(d, view);
    prep.Run();
    // With nothing to draw, it returns before the surface is flushed or a thread started.
    if (prep.items.empty())
        return kOk;

    // Cairo wants pending drawing flushed before its pixels are changed from outside, and to be
    // told afterwards; the bands write to the memory through surfaces of their own.
    if (dc.surface)
        cairo_surface_flush(dc.surface);
    const PaintInFlight inFlight;
    // Edges are rounded outwards, so partly covered rows are included: a clip from 10.3 to 20.2
    // gives rows 10 up to, not including, 21. Truncation rounds down here because the clip never
    // starts below 0.
    const int y0 = static_cast<int>(clipArea.y0), y1 = static_cast<int>(std::ceil(clipArea.y1));
    const std::vector<double> cost = RowCosts(prep.items, clipArea, y0, y1);
    const unsigned n = BandCount(bands, y1 - y0, cost);
    const std::vector<Band> list = FitSurfaces(SplitRows(cost, y0, y1, n));
    const int x0 = static_cast<int>(clipArea.x0), x1 = static_cast<int>(std::ceil(clipArea.x1));
    // Atomic because several bands may set it at once.
    std::atomic<bool> ok{true};
    std::mutex heavy;
    // Columns beyond one surface's width are painted one strip after another,
    // each strip in the same bands.
    for (int left = x0; left < x1; left += kMaxSurfaceSide) {
        const int right = std::min(x1, left + kMaxSurfaceSide);
        auto work = [&](std::size_t i) {
            // A copy, since the list is shared by the threads and used again for the next strip.
            Band band = list[i];
            band.x0 = left;
            band.x1 = right;
            // An exception leaving a thread's function would end the program, so it is turned into
            // a failed result.
            try {
                if (!PaintBand(dc, band, clipArea, d, view, prep, heavy))
                    ok = false;
            } catch (...) {
                ok = false;
            }
        };
        std::vector<std::thread> threads;
        // Reserved beforehand, so adding a thread cannot fail for lack of room in the vector once
        // others are running.
        threads.reserve(list.size());
        // Starts at 1, as the calling thread paints band 0 itself.
        for (std::size_t i = 1; i < list.size(); ++i) {
            try {
                threads.emplace_back(work, i);
            } catch (...) {
                work(i);  // no thread to be had: this band on the calling thread
            }
        }
        work(0);
        // `work` refers to this strip's `left` and `right`, so its threads must end before the
        // loop moves on.
        for (std::thread& t : threads)
            t.join();
    }
    // Done even after a failure, since some bands may already have changed pixels.
    if (dc.surface)
        cairo_surface_mark_dirty(dc.surface);
    return ok ? kOk : Fail(kNoMemory);
}

}  // namespace svgf::vk
