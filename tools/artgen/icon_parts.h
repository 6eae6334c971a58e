// The pictogram drawers behind drawIcon; each draws in a box of side 100 centred at the origin.
#pragma once

#include <cairo.h>

#include "candy.h"
#include "paint.h"

namespace artgen::icon {

// The colour as the current icon wants it: greyed while a disabled icon is drawn.
Rgba tone(const Rgba& c);
// True while a disabled icon is drawn.
bool greyNow();
void fillStroke(cairo_t* cr, const Rgba& fill, const Rgba& line, double w);

void coin(cairo_t* cr);
void diamond(cairo_t* cr);
void heart(cairo_t* cr);
void brush(cairo_t* cr);
void scissors(cairo_t* cr);
void plus5(cairo_t* cr);
void clock(cairo_t* cr);
void footsteps(cairo_t* cr);
void note(cairo_t* cr);
void speaker(cairo_t* cr);
void slash(cairo_t* cr);
void eye(cairo_t* cr);
void textIcon(cairo_t* cr, const char* text, double size);
void door(cairo_t* cr);
void menuLines(cairo_t* cr);
void cross(cairo_t* cr);
void awning(cairo_t* cr);
void wheel(cairo_t* cr);
void phone(cairo_t* cr);
void ticket(cairo_t* cr);
void gift(cairo_t* cr);
void refresh(cairo_t* cr);
void play(cairo_t* cr);
void goldStar(cairo_t* cr);
void candyIcon(cairo_t* cr, int colour, CandyKind kind);
void magic(cairo_t* cr);
void sadCandy(cairo_t* cr);
void check(cairo_t* cr);

}  // namespace artgen::icon
