// Candies, the colour bomb and the board tile sheet.
#pragma once

#include <cairo.h>

namespace artgen {

// The kinds of candy, in the candy sheet's row order.
enum class CandyKind { Plain = 0, RowClearer = 1, ColumnClearer = 2, Bomb = 3 };

// One candy of colour 0..5 (each colour has its own shape) centred at (cx, cy), `size` wide.
void drawCandy(cairo_t* cr, int colour, CandyKind kind, double cx, double cy, double size);
// The colour bomb: a chocolate ball with rainbow sprinkles, `size` wide.
void drawColourBomb(cairo_t* cr, double cx, double cy, double size);
// The 6 x 4 sheet of 50 x 50 cells: columns are colours, rows are kinds.
void drawCandySheet(cairo_t* cr);
// The board cell background at column 0, then ice of strength 2..4 in columns 1..3.
void drawTileSheet(cairo_t* cr, int columns);

}  // namespace artgen
