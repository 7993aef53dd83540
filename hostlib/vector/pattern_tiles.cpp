/*
 * Finds the tile kept under a pattern source's colour, combined map and opacity, and sets it as a
 * repeating Cairo source.
 */
#include "hostlib/vector/pattern_tiles.h"

#include <cstring>

#include "hostlib/vector/device_maps.h"

namespace svgf::vk {

TileMap::Key TileMap::KeyOf(const VkPaintSource& s, const Affine& m) {
    // Copies: the packed record's doubles may sit at any address.
    double sm[6];
    std::memcpy(sm, &s.matrix, sizeof sm);
    const Affine p = m.Then(Affine{sm[0], sm[1], sm[2], sm[3], sm[4], sm[5]});
    return {static_cast<double>(s.colour), p.xx, p.yx, p.xy, p.yy, p.tx, p.ty, s.alpha};
}

bool SetTileSource(cairo_t* cr, const TileMap* tiles, const VkPaintSource& s, const Affine& m) {
    if (!tiles)
        return false;
    const PreparedTile* tile = tiles->Find(TileMap::KeyOf(s, m));
    // An empty tile gives false like a missing one, leaving cr's source as it was.
    if (!tile || !tile->surface)
        return false;
    const CairoPattern p(cairo_pattern_create_for_surface(tile->surface.get()));
    cairo_pattern_set_extend(p.get(), CAIRO_EXTEND_REPEAT);
    cairo_pattern_set_matrix(p.get(), &tile->fromDevice);
    // cr takes its own reference, so p may go.
    cairo_set_source(cr, p.get());
    return true;
}

}  // namespace svgf::vk
