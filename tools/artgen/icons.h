// Small pictograms used on buttons, bars, prizes and panels.
#pragma once

#include <cairo.h>

#include <string>

namespace artgen {

// Draws icon `name` centred at (cx, cy) within a square of side `size`; `grey` for a disabled
// look. Returns false for an unknown name.
bool drawIcon(cairo_t* cr, const std::string& name, double cx, double cy, double size,
              bool grey = false);

}  // namespace artgen
