#include "hostlib/vector/band_schedule.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include <sched.h>

#include "hostlib/imaging/imaging_limits.h"
#include "hostlib/vector/vk_limits.h"

namespace svgf::vk {

namespace {

using imaging::kMaxSurfaceSide;

// The set-up of one item (building and stroking its outline, choosing its
// paint) counted as painting this many pixels.
constexpr double kSetUpPixels = 256.0;
// Estimated work (in pixels) one more band must bring before it pays: below
// it the threads' start and the objects set up again in each band cost more
// than they save. shapes_10k (about 1.6e7) gets three bands, a 1024 by 768
// picture of a few large shapes one.
constexpr double kWorkPerBand = 5.0e6;
// Bands of a paint that leaves the count to the painter. Each band builds
// only the part of an outline that reaches its rows, but threads and the
// objects met again still cost, and more so as the rasteriser got faster:
// unpinned at 1024 by 768 on a busy machine, CPU over one core's at 2 / 4 /
// 6 / 8 bands was 0.98 / 1.06 / 1.16 / 1.16 for paths_2k (wall 1.16 / 0.90
// / 0.98 / 0.92 s); four keep the CPU within a tenth of one core's.
constexpr unsigned kMaxAutoBands = 4;

// Cores this process may run on: the machine's, fewer when its affinity
// says so.
unsigned Cores() {
    unsigned n = std::thread::hardware_concurrency();
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        const int allowed = CPU_COUNT(&set);
        if (allowed > 0 && (n == 0 || static_cast<unsigned>(allowed) < n))
            n = static_cast<unsigned>(allowed);
    }
    return n == 0 ? 1 : n;
}

// Paints running now in this process, so that paints side by side (the
// batch, a host painting one picture per thread) share the cores rather than
// each starting a band on every core. It only steers the band count: the
// pixels are the same whatever it reads.
std::atomic<unsigned> paintsInFlight{0};

}  // namespace

std::vector<double> RowCosts(const std::vector<Item>& items, const Box& area, int y0, int y1) {
    const int rows = std::max(0, y1 - y0);
    std::vector<double> perRow(static_cast<std::size_t>(rows) + 1, 0.0);
    for (const Item& item : items) {
        const double top = std::max<double>(item.y0, y0), bottom = std::min<double>(item.y1, y1);
        const double left = std::max<double>(item.x0, area.x0),
                     right = std::min<double>(item.x1, area.x1);
        if (!(bottom > top) || !(right >= left))
            continue;
        const int r0 = static_cast<int>(top) - y0;
        const int r1 = std::min(rows, static_cast<int>(std::ceil(bottom)) - y0);
        if (r1 <= r0)
            continue;
        const double work = (right - left) * (bottom - top) + kSetUpPixels;
        const double share = work / (r1 - r0);
        perRow[static_cast<std::size_t>(r0)] += share;
        perRow[static_cast<std::size_t>(r1)] -= share;
    }
    double running = 0.0;
    std::vector<double> cost(static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r) {
        running += perRow[static_cast<std::size_t>(r)];
        cost[static_cast<std::size_t>(r)] = std::max(0.0, running);
    }
    return cost;
}

std::vector<Band> SplitRows(const std::vector<double>& cost, int y0, int y1, unsigned n) {
    std::vector<Band> bands;
    const int rows = y1 - y0;
    if (n <= 1 || rows <= 0) {
        bands.push_back({y0, y1});
        return bands;
    }
    double total = 0.0;
    for (const double c : cost)
        total += c;
    int start = y0;
    double done = 0.0;
    int r = 0;
    for (unsigned b = 1; b < n; ++b) {
        const double goal = total * b / n;
        while (r < rows && done + cost[static_cast<std::size_t>(r)] <= goal)
            done += cost[static_cast<std::size_t>(r++)];
        // Every band keeps a few rows, and leaves enough for those after it.
        const int left = static_cast<int>(n - b) * kMinBandRows;
        const int end = std::min(std::max(y0 + r, start + kMinBandRows), y1 - left);
        if (end <= start)
            continue;
        bands.push_back({start, end});
        start = end;
        while (r < end - y0)
            done += cost[static_cast<std::size_t>(r++)];
    }
    bands.push_back({start, y1});
    return bands;
}

std::vector<Band> FitSurfaces(std::vector<Band> bands) {
    std::vector<Band> out;
    out.reserve(bands.size());
    for (const Band& b : bands) {
        for (int y = b.y0; y < b.y1; y += kMaxSurfaceSide)
            out.push_back({y, std::min(b.y1, y + kMaxSurfaceSide)});
    }
    return out;
}

PaintInFlight::PaintInFlight() {
    ++paintsInFlight;
}
PaintInFlight::~PaintInFlight() {
    --paintsInFlight;
}

unsigned BandCount(unsigned requested, int rows, const std::vector<double>& cost) {
    unsigned n = requested;
    if (n == 0) {
        double total = 0.0;
        for (const double c : cost)
            total += c;
        const double byWork =
            std::clamp(std::floor(total / kWorkPerBand), 1.0, static_cast<double>(kMaxAutoBands));
        const unsigned share = std::max(1u, Cores() / std::max(1u, paintsInFlight.load()));
        n = std::min(static_cast<unsigned>(byWork), share);
    }
    n = std::min(n, kMaxBands);
    const unsigned byRows = static_cast<unsigned>(std::max(1, rows / kMinBandRows));
    return std::max(1u, std::min(n, byRows));
}

}  // namespace svgf::vk
