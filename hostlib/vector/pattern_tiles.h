// The tiles of pattern paints: each pattern source, at each placement on
// the device, painted once per paint into an image that Cairo repeats.
#pragma once

#include <cairo.h>

#include <array>
#include <cstdint>
#include <map>

#include "host/vector_paint.h"
#include "hostlib/vector/cairo_handles.h"
#include "hostlib/vector/geometry.h"

namespace svgf::vk {

// One tile as painted: the image, and the map from device pixels into it.
struct PreparedTile {
    CairoSurface surface;
    cairo_matrix_t fromDevice{};
};

class TileMap {
  public:
    // The tile group of a pattern source, its map into device pixels
    // (pattern space through `m`, the object's map) and its opacity, which
    // the tile holds: what tells tiles apart.
    using Key = std::array<double, 8>;
    static Key KeyOf(const VkPaintSource& s, const Affine& m);

    const PreparedTile* Find(const Key& key) const {
        const auto it = tiles_.find(key);
        return it == tiles_.end() ? nullptr : &it->second;
    }
    bool Has(const Key& key) const { return tiles_.count(key) != 0; }
    // Keeps `tile`; an empty one marks a source that paints nothing.
    void Put(const Key& key, PreparedTile tile) { tiles_.insert_or_assign(key, std::move(tile)); }
    std::size_t size() const { return tiles_.size(); }

  private:
    std::map<Key, PreparedTile> tiles_;
};

// Sets the tile of pattern source `s`, placed by `m`, as the source of `cr`;
// false when there is none.
bool SetTileSource(cairo_t* cr, const TileMap* tiles, const VkPaintSource& s, const Affine& m);

}  // namespace svgf::vk
