// Map pieces (node buttons, the token, the start tip) and the board's bars and bases.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "candy.h"
#include "icons.h"
#include "style_util.h"

namespace artgen {

// Draws the map and board pieces as cairo paths, each function painting one picture onto the
// canvas it is given. Sizes come from the canvas and, where a piece can vary, colour, text or kind
// from the props, with a fallback colour named at the call. Nothing is kept between calls except
// what stays set in the cairo context. Each picture is built back to front, so the order of the
// fills decides what covers what, and a shape's path must be complete before its colour is
// applied.
void styleRole(const Canvas& c, const Props&) {
    cairo_t* cr = c.cr;
    double w = c.width, h = c.height;
    for (int side = -1; side <= 1; side += 2) {  // feet
        cairo_save(cr);
        cairo_translate(cr, w / 2 + side * 9, h - 6);
        cairo_scale(cr, 1.4, 0.8);
        circlePath(cr, 0, 0, 5);
        // The path keeps the squashed shape it was built with, so restoring here still fills an
        // ellipse while later drawing returns to unscaled canvas units.
        cairo_restore(cr);
        cairo_set_source_rgb(cr, 0.45, 0.15, 0.25);
        cairo_fill(cr);
    }
    drawCandy(cr, 0, CandyKind::Plain, w / 2, h - 30, 44);
    for (int side = -1; side <= 1; side += 2) {  // eyes
        circlePath(cr, w / 2 + side * 7, h - 33, 5);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
        circlePath(cr, w / 2 + side * 7 + 1, h - 32, 2.6);
        cairo_set_source_rgb(cr, 0.1, 0.05, 0.1);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    // With y pointing down, angles from 0.2 to just under pi pass through pi/2 at the bottom, so
    // the arc is a smile and not a frown.
    cairo_arc(cr, w / 2, h - 25, 6, 0.2, M_PI - 0.2);
    cairo_set_source_rgb(cr, 0.3, 0.02, 0.08);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    starPath(cr, w / 2, 8, 7, 0.45);  // a little crown star
    cairo_set_source_rgb(cr, 1, 0.85, 0.2);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.6, 0.3, 0.02);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

void styleHand(const Canvas& c, const Props& p) {
    cairo_t* cr = c.cr;
    double w = c.width, h = c.height;
    // A caption bubble with a hand under it pointing down at the level node.
    glossyBox(cr, 2, 2, w - 4, 26, 13, colourOf(p, "colour", "orange"), 3);
    TextStyle t = captionStyle(14, {0.5, 0.2, 0, 1}, w - 10);
    drawText(cr, p.str("text"), w / 2, 13.5, t);
    double hx = w / 2;
    roundedRect(cr, hx - 11, 30, 22, 16, 7);     // fist
    // Starting at 38 with height h - 40, the finger ends at h - 2. The 3-wide outline adds 1.5
    // below that and still fits on the canvas.
    roundedRect(cr, hx - 5, 38, 10, h - 40, 5);  // finger
    cairo_set_source_rgb(cr, 0.6, 0.3, 0.2);     // outline the two as one shape
    cairo_set_line_width(cr, 3);
    // Stroking before filling matters: the skin fill then hides the inner half of the outline and
    // the lines where fist and finger overlap (y 38 to 46), leaving one rim about 1.5 wide.
    cairo_stroke_preserve(cr);
    cairo_set_source_rgb(cr, 1, 0.85, 0.7);
    cairo_fill(cr);
}

void styleSpinner(const Canvas& c, const Props&) {
    cairo_t* cr = c.cr;
    double w = c.width;
    for (int i = 0; i < 6; ++i) {
        // Subtracting pi/2 puts candy 0 at the top, and the rest follow clockwise in steps of 60
        // degrees. Neighbours are 0.34w apart, the same as the ring's radius.
        double a = i * M_PI / 3 - M_PI / 2;
        drawCandy(cr, i, CandyKind::Plain, w / 2 + std::cos(a) * w * 0.34,
                  w / 2 + std::sin(a) * w * 0.34, w * 0.3);
    }
}

void styleMapIcon(const Canvas& c, const Props& p) {
    cairo_t* cr = c.cr;
    double w = c.width, h = c.height;
    Rgba col = colourOf(p, "colour", "pink");
    // The 3-unit margin leaves room for the shadow, which sits 2 lower. On a 60 x 60 canvas r is
    // 27 and the shadow ends at y 59.
    double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 3;
    circlePath(cr, cx, cy + 2, r);
    cairo_set_source_rgba(cr, 0.2, 0.05, 0.1, 0.4);
    cairo_fill(cr);
    circlePath(cr, cx, cy, r);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    circlePath(cr, cx, cy, r - 3.5);
    setVertical(cr, cy - r, cy + r, shade(col, 0.3), shade(col, -0.25));
    cairo_fill_preserve(cr);
    setColour(cr, shade(col, -0.5));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy - r * 0.5);
    cairo_scale(cr, 1, 0.45);
    circlePath(cr, 0, 0, r * 0.62);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.4);
    cairo_fill(cr);
    if (p.str("clock") == "1") iconOrThrow(cr, "clock", w - 12, 12, 22);
}

void styleHudTop(const Canvas& c, const Props& p) {
    cairo_t* cr = c.cr;
    double w = c.width, h = c.height;
    Rgba col = colourOf(p, "colour", "violet");
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, w, 0);
    cairo_line_to(cr, w, h - 26);
    // Only the lower corners are rounded, since the top sits flush with the canvas edge. The arc
    // starts exactly where the line before it ends, so the outline has no kink.
    cairo_arc(cr, w - 26, h - 26, 26, 0, M_PI / 2);
    cairo_line_to(cr, 26, h);
    cairo_arc(cr, 26, h - 26, 26, M_PI / 2, M_PI);
    cairo_close_path(cr);
    setVertical(cr, 0, h, shade(col, 0.25), shade(col, -0.15));
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 1, 0.85, 0.95);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // Moves / time box at the left (x 10-106, down to y 75).
    roundedRect(cr, 10, 6, 96, 70, 16);
    cairo_set_source_rgba(cr, 0.1, 0.02, 0.2, 0.35);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Progress track the bar fills (x 170-450 at y 85).
    roundedRect(cr, 166, 75, 288, 20, 10);
    cairo_set_source_rgba(cr, 0.1, 0.02, 0.2, 0.5);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Boxes behind the target and the score numbers.
    roundedRect(cr, 236, 18, 176, 40, 20);
    roundedRect(cr, 236, 106, 148, 38, 19);
    // Both boxes are in one path and share this fill. They lie at y 18 to 58 and 106 to 144, so
    // they do not overlap.
    cairo_set_source_rgba(cr, 0.1, 0.02, 0.2, 0.28);
    cairo_fill(cr);
}

void styleHudBottom(const Canvas& c, const Props& p) {
    cairo_t* cr = c.cr;
    double w = c.width, h = c.height;
    Rgba col = colourOf(p, "colour", "violet");
    cairo_new_path(cr);
    cairo_move_to(cr, 0, h);
    cairo_line_to(cr, 0, 30);
    cairo_arc(cr, 30, 30, 30, M_PI, 1.5 * M_PI);
    cairo_line_to(cr, w - 30, 0);
    cairo_arc(cr, w - 30, 30, 30, 1.5 * M_PI, 2 * M_PI);
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    setVertical(cr, 0, h, shade(col, 0.2), shade(col, -0.2));
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 1, 0.85, 0.95);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    glossBox(cr, 0, 0, w, 40, 20, 0.25);
}

void stylePedestal(const Canvas& c, const Props& p) {
    cairo_t* cr = c.cr;
    double w = c.width, h = c.height;
    Rgba col = colourOf(p, "colour", "rose");
    cairo_save(cr);
    cairo_translate(cr, w / 2, h - 14);
    // Flattens the base to 0.32 of its half width. At w = 80 that is 38 across and about 12 down
    // from h - 14; beyond a width of about 91 the base would run off the bottom.
    cairo_scale(cr, 1, 0.32);
    circlePath(cr, 0, 0, w / 2 - 2);
    cairo_restore(cr);
    setColour(cr, shade(col, -0.45));
    cairo_fill(cr);
    circlePath(cr, w / 2, 40, 37);
    setVertical(cr, 3, 77, shade(col, 0.4), shade(col, -0.15));
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void styleSideBar(const Canvas& c, const Props& p) {
    cairo_t* cr = c.cr;
    double w = c.width, h = c.height;
    Rgba col = colourOf(p, "colour", "wood");
    glossyBox(cr, 3, 3, w - 6, h - 6, 26, col, 6, false);
    roundedRect(cr, 12, 12, w - 24, h - 30, 20);
    setVertical(cr, 12, h - 18, shade(col, 0.55), shade(col, 0.3));
    cairo_fill(cr);
    for (int i = 0; i < 5; ++i) {  // candy-cane studs along the edge
        // Four equal gaps spread the five studs from y 40 to h - 40. With h = 480 they land at 40,
        // 140, 240, 340 and 440.
        circlePath(cr, w - 8, 40 + i * (h - 80) / 4, 5);
        setColour(cr, candyColour(i));
        cairo_fill(cr);
    }
}

void styleGround(const Canvas& c, const Props& p) {
    cairo_t* cr = c.cr;
    double w = c.width, h = c.height;
    if (p.str("kind") == "grass") {
        cairo_move_to(cr, 0, h);
        for (double x = 0; x <= w; x += 12) {
            // Each step adds a dip and then a blade tip 6 to the right. Dips stay between h - 16
            // and h - 8 and tips between h - 24 and h - 18, so a tip is always above its dips.
            cairo_line_to(cr, x, h - 12 - 4 * std::sin(x * 0.11));
            cairo_line_to(cr, x + 6, h - 18 - 6 * std::fabs(std::sin(x * 0.07)));
        }
        cairo_line_to(cr, w, h);
        cairo_close_path(cr);
        setVertical(cr, h - 36, h, {0.55, 0.9, 0.35, 1}, {0.25, 0.6, 0.15, 1});
        cairo_fill(cr);
        for (int i = 0; i < 12; ++i) {
            double x = 20 + i * 40 + (i % 3) * 7;
            circlePath(cr, x, h - 12 - (i % 2) * 4, 3.5);
            setColour(cr, shade(candyColour(i), 0.3));
            cairo_fill(cr);
        }
        return;
    }
    // Every kind other than grass ends up here without an error. The colour is the same at both
    // ends and only alpha changes, from clear at the top to 0.55 at the bottom.
    setVertical(cr, 0, h, {0.3, 0.1, 0.4, 0}, {0.3, 0.1, 0.4, 0.55});
    cairo_paint(cr);
}

}  // namespace artgen
