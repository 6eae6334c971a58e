// Writing finished pictures and the review contact sheet.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

namespace artgen {

// Writes `surface` as PNG or (for a .jpg path) as an opaque JPEG; false with `error` set.
bool writePicture(cairo_surface_t* surface, const std::string& file, std::string& error);

// True if any pixel is not fully transparent (a drawing that produced nothing is a fault).
bool hasInk(cairo_surface_t* surface);

// One picture on the contact sheet.
struct SheetEntry {
    std::string name;
    cairo_surface_t* surface = nullptr;  // not owned
};

// Draws every entry with its name and size, plus the joined world map from its 30 tiles
// (`mapTiles` in tile order), and writes it as PNG.
bool writeContactSheet(const std::vector<SheetEntry>& entries,
                       const std::vector<cairo_surface_t*>& mapTiles, const std::string& file,
                       std::string& error);

}  // namespace artgen
