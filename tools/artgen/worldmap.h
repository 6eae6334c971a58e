// The scrolling world map: one 1200 x 4000 picture with a road through the level nodes,
// cut into the 30 tiles the map screen loads.
#pragma once

#include <cairo.h>

namespace artgen {

constexpr int kMapWidth = 1200;
constexpr int kMapHeight = 4000;
constexpr int kMapTile = 400;

// Paints the whole map (origin top-left, y down) onto a 1200 x 4000 surface.
void drawWorldMap(cairo_t* cr);
// Copies tile n (1..30; rows of three from the bottom-left) of `map` onto a 400 x 400 canvas.
void drawMapTile(cairo_t* cr, cairo_surface_t* map, int n);

}  // namespace artgen
