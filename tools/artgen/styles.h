// Picture styles: each draws one described picture onto a canvas of its required size.
#pragma once

#include <cairo.h>

#include <stdexcept>
#include <string>

#include "desc.h"

namespace artgen {

// A description that cannot be drawn (unknown style, icon or colour, bad value).
struct DrawError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// What a style needs besides the description: the canvas size and the shared world map.
struct Canvas {
    cairo_t* cr = nullptr;
    int width = 0;
    int height = 0;
    cairo_surface_t* worldMap = nullptr;
};

// Draws `d` (its base style, then its elements); throws DrawError naming the description
// line and what is wrong with it.
void drawPicture(const Canvas& canvas, const Description& d);

}  // namespace artgen
