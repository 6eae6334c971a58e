// Icons of money and prizes: coin, diamond, heart, +5, phone credit, voucher, gift, star, tick.
#include <cmath>

#include "candy.h"
#include "icon_parts.h"

namespace artgen::icon {

// Paints the money and prize pictograms in layers from back to front, later shapes covering parts
// of earlier ones. A path is typically built, filled with a flat colour or a gradient, and then
// outlined. Colours go through tone() as they are chosen, which is how the disabled look reaches
// them, except for a few white highlights. The drawers leave line widths, caps and joins changed,
// so the caller has to save and restore the context around them. The ticket reuses the coin at a
// smaller scale.
void coin(cairo_t* cr) {
    // The same disc set 4 lower reaches y = 48, while the face and its outline end at 46, so a
    // dark rim shows at the bottom.
    circlePath(cr, 0, 4, 44);
    setColour(cr, tone({0.72, 0.45, 0.05, 1}));
    cairo_fill(cr);
    circlePath(cr, 0, 0, 44);
    // The small inner circle sits up and to the left, which puts the light there. The outer radius
    // of 46 covers the whole face of radius 44.
    cairo_pattern_t* p = cairo_pattern_create_radial(-14, -16, 4, 0, 0, 46);
    Rgba a = tone({1, 0.96, 0.6, 1}), b = tone({1, 0.76, 0.1, 1}), c = tone({0.85, 0.52, 0.02, 1});
    cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(p, 0.6, b.r, b.g, b.b);
    cairo_pattern_add_color_stop_rgb(p, 1, c.r, c.g, c.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so this one must be released here or it
    // leaks.
    cairo_pattern_destroy(p);
    setColour(cr, tone({0.6, 0.35, 0.02, 1}));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    circlePath(cr, 0, 0, 31);
    setColour(cr, tone({0.8, 0.5, 0.02, 0.8}));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    starPath(cr, 0, 2, 22, 0.45);
    fillStroke(cr, tone({1, 0.9, 0.45, 1}), tone({0.75, 0.45, 0.02, 1}), 3);
}

// The whole stone is filled in the middle colour first and the facets are painted over it. The
// left facet has no path of its own: it is what remains of that first fill.
void diamond(cairo_t* cr) {
    Rgba light = tone({0.75, 0.97, 1, 1}), mid = tone({0.2, 0.75, 1, 1}),
         dark = tone({0.1, 0.4, 0.85, 1});
    cairo_move_to(cr, -44, -12);
    cairo_line_to(cr, -24, -36);
    cairo_line_to(cr, 24, -36);
    cairo_line_to(cr, 44, -12);
    cairo_line_to(cr, 0, 42);
    cairo_close_path(cr);
    fillStroke(cr, mid, tone({0.05, 0.25, 0.6, 1}), 4);
    cairo_move_to(cr, -24, -36);
    cairo_line_to(cr, 24, -36);
    cairo_line_to(cr, 14, -12);
    cairo_line_to(cr, -14, -12);
    cairo_close_path(cr);
    setColour(cr, light);
    cairo_fill(cr);
    cairo_move_to(cr, -14, -12);
    cairo_line_to(cr, 14, -12);
    cairo_line_to(cr, 0, 42);
    cairo_close_path(cr);
    // At 60% the middle colour shows through, so this facet falls between the bright top and the
    // plain left side.
    setColour(cr, withAlpha(light, 0.6));
    cairo_fill(cr);
    cairo_move_to(cr, 44, -12);
    cairo_line_to(cr, 14, -12);
    cairo_line_to(cr, 0, 42);
    cairo_close_path(cr);
    setColour(cr, dark);
    cairo_fill(cr);
    // The glint does not go through tone(), so it stays white on a disabled icon.
    starPath(cr, -22, -22, 9, 0.3, 4);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
    cairo_fill(cr);
}

void heart(cairo_t* cr) {
    heartPath(cr, 0, 2, 92);
    cairo_pattern_t* p = cairo_pattern_create_radial(-18, -18, 4, 0, 0, 50);
    Rgba a = tone({1, 0.65, 0.7, 1}), b = tone({1, 0.2, 0.3, 1}), c = tone({0.75, 0.05, 0.15, 1});
    cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(p, 0.5, b.r, b.g, b.b);
    cairo_pattern_add_color_stop_rgb(p, 1, c.r, c.g, c.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColour(cr, tone({0.55, 0.02, 0.1, 1}));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_save(cr);
    // The highlight is a circle of radius 11 squeezed to about 6 in height and tilted by 0.6
    // radians, hence the save and restore around it.
    cairo_translate(cr, -20, -20);
    cairo_rotate(cr, -0.6);
    cairo_scale(cr, 1, 0.55);
    circlePath(cr, 0, 0, 11);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.75);
    cairo_fill(cr);
    cairo_restore(cr);
}

void plus5(cairo_t* cr) {
    circlePath(cr, 0, 0, 44);
    // The gradient runs from -44 to 44, the top and bottom of the disc, so both end colours are
    // reached.
    setVertical(cr, -44, 44, tone({0.6, 1, 0.5, 1}), tone({0.1, 0.65, 0.15, 1}));
    cairo_fill_preserve(cr);
    setColour(cr, tone({0.05, 0.4, 0.1, 1}));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    TextStyle t;
    t.size = 50;
    t.outline = tone({0.05, 0.35, 0.05, 1});
    t.outlineWidth = 4;
    drawText(cr, "+5", 0, 1, t);
}

void phone(cairo_t* cr) {
    roundedRect(cr, -24, -42, 48, 84, 9);
    fillStroke(cr, tone({0.3, 0.32, 0.42, 1}), tone({0.1, 0.1, 0.18, 1}), 4);
    roundedRect(cr, -18, -32, 36, 56, 3);
    // The screen starts at -32 and is 56 high, so its gradient ends at 24. That leaves room for
    // the button at 33 above the body's edge at 42.
    setVertical(cr, -32, 24, tone({0.6, 0.9, 1, 1}), tone({0.2, 0.55, 0.95, 1}));
    cairo_fill(cr);
    circlePath(cr, 0, 33, 4);
    setColour(cr, tone({0.8, 0.8, 0.9, 1}));
    cairo_fill(cr);
    TextStyle t;
    t.size = 30;
    t.fill = tone({1, 0.9, 0.2, 1});
    t.outline = tone({0.6, 0.3, 0, 1});
    drawText(cr, "¥", 0, -4, t);
}

void ticket(cairo_t* cr) {
    cairo_move_to(cr, -44, -26);
    cairo_line_to(cr, 44, -26);
    cairo_line_to(cr, 44, -8);
    // The negative direction takes the arc from (44, -8) through (36, 0) to (44, 8), biting a
    // notch out of the ticket. A plain cairo_arc would bulge outwards to x = 52.
    cairo_arc_negative(cr, 44, 0, 8, -M_PI / 2, M_PI / 2);
    cairo_line_to(cr, 44, 26);
    cairo_line_to(cr, -44, 26);
    cairo_line_to(cr, -44, 8);
    // The left notch runs from bottom to top, because the outline is now going up, and passes
    // through (-36, 0).
    cairo_arc_negative(cr, -44, 0, 8, M_PI / 2, -M_PI / 2);
    cairo_close_path(cr);
    setVertical(cr, -26, 26, tone({1, 0.85, 0.45, 1}), tone({1, 0.55, 0.2, 1}));
    cairo_fill_preserve(cr);
    setColour(cr, tone({0.65, 0.3, 0.05, 1}));
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    cairo_set_dash(cr, (const double[]){5, 4}, 2, 0);
    cairo_move_to(cr, 18, -22);
    cairo_line_to(cr, 18, 22);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // The dashes must be switched off again, or the coin's outlines below would be dashed too.
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_save(cr);
    cairo_translate(cr, -12, 0);
    // The coin's outer radius of 46 shrinks to about 19, so centred at -12 it ends near x = 7,
    // clear of the dashed line at 18.
    cairo_scale(cr, 0.42, 0.42);
    coin(cr);
    cairo_restore(cr);
}

void gift(cairo_t* cr) {
    roundedRect(cr, -38, -10, 76, 50, 5);
    fillStroke(cr, tone({1, 0.35, 0.5, 1}), tone({0.55, 0.05, 0.2, 1}), 4);
    roundedRect(cr, -44, -24, 88, 18, 4);
    fillStroke(cr, tone({1, 0.45, 0.6, 1}), tone({0.55, 0.05, 0.2, 1}), 4);
    // The ribbon runs from the lid's top at -24 to the box's bottom at 40, and is drawn after both
    // so that it crosses them.
    cairo_rectangle(cr, -7, -24, 14, 64);
    setColour(cr, tone({1, 0.85, 0.25, 1}));
    cairo_fill(cr);
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_translate(cr, side * 14, -32);
        cairo_rotate(cr, side * 0.5);
        cairo_scale(cr, 1.4, 0.8);
        circlePath(cr, 0, 0, 10);
        // The path keeps its stretched shape after the restore, while the outline is drawn with an
        // unstretched pen and so has an even width.
        cairo_restore(cr);
        fillStroke(cr, tone({1, 0.85, 0.25, 1}), tone({0.7, 0.45, 0.05, 1}), 3);
    }
}

void goldStar(cairo_t* cr) {
    starPath(cr, 0, 4, 46, 0.5);
    setVertical(cr, -44, 48, tone({1, 0.95, 0.5, 1}), tone({1, 0.65, 0.05, 1}));
    cairo_fill_preserve(cr);
    setColour(cr, tone({0.7, 0.35, 0.02, 1}));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

void check(cairo_t* cr) {
    circlePath(cr, 0, 0, 44);
    setVertical(cr, -44, 44, tone({0.6, 1, 0.5, 1}), tone({0.1, 0.65, 0.15, 1}));
    cairo_fill_preserve(cr);
    // This white serves twice: no other colour is set before the tick is stroked.
    setColour(cr, tone({1, 1, 1, 1}));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_move_to(cr, -22, 0);
    cairo_line_to(cr, -6, 18);
    cairo_line_to(cr, 24, -16);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 12);
    cairo_stroke(cr);
}

}  // namespace artgen::icon
