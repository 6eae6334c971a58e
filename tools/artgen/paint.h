// Drawing helpers over cairo and pango shared by every picture style.
#pragma once

#include <cairo.h>

#include <string>

namespace artgen {

// A colour with components in 0..1.
struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
};

// Parses a palette name ("red", "gold" ...) or "#rrggbb"/"#rrggbbaa"; false if unknown.
bool parseColour(const std::string& text, Rgba& out);
// The six candy colours by index 0..5 (red, orange, yellow, green, blue, purple).
Rgba candyColour(int index);
// Mixes towards white (t > 0) or black (t < 0) by |t| in 0..1.
Rgba shade(const Rgba& c, double t);
// The colour turned grey (keeps its brightness), for disabled looks.
Rgba greyed(const Rgba& c);
Rgba withAlpha(const Rgba& c, double a);

void setColour(cairo_t* cr, const Rgba& c);
// Vertical gradient from `top` at y0 to `bottom` at y1 as the current source.
void setVertical(cairo_t* cr, double y0, double y1, const Rgba& top, const Rgba& bottom);

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
// A five-pointed star centred at (cx, cy); `inner` is the inner radius as a part of `outer`.
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner = 0.45, int points = 5);
// A heart fitting a square of side `s` centred at (cx, cy).
void heartPath(cairo_t* cr, double cx, double cy, double s);
void circlePath(cairo_t* cr, double cx, double cy, double r);

// A soft drop shadow of the current path, drawn under what follows.
void shadowPath(cairo_t* cr, double dx, double dy, double alpha);
// White glossy highlight across the top half of a rounded box.
void glossBox(cairo_t* cr, double x, double y, double w, double h, double r, double alpha);

// How a caption is drawn.
struct TextStyle {
    double size = 24;  // font size in pixels
    Rgba fill{1, 1, 1, 1};
    Rgba outline{0.35, 0.15, 0.05, 1};
    double outlineWidth = 3;  // pixels; 0 for none
    bool bold = true;
    double maxWidth = 0;  // shrink to fit when wider (0: no limit)
    int align = 0;        // -1 left edge at x, 0 centred on x, 1 right edge at x
    bool shadow = false;
};

// Draws `text` (UTF-8, '\n' breaks lines) centred vertically on y; returns the drawn width.
double drawText(cairo_t* cr, const std::string& text, double x, double y, const TextStyle& style);
// False (with `error` set) when the Chinese caption font is not installed.
bool checkCaptionFont(std::string& error);
// Width and height the text would take at the style's size, before any shrinking.
void measureText(const std::string& text, const TextStyle& style, double& w, double& h);

}  // namespace artgen
