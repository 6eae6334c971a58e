/*
 * Draws the candies, the colour bomb and two sprite sheets with cairo. drawCandySheet calls
 * drawCandy once per cell, and drawCandy layers halo, shadow, body, stripes, rim, highlight and
 * arrowheads or fuse in that order, later layers covering earlier ones. The helpers share the
 * context's current path: shapePath only adds an outline, and a later fill, clip or stroke uses it
 * up. cairo_save and cairo_restore guard the transform, clip and source, but not that path.
 */
#include "candy.h"

#include <algorithm>
#include <cmath>

#include "paint.h"

namespace artgen {

namespace {

// The outline of colour c's shape, centred at the origin, fitting a box of side s.
void shapePath(cairo_t* cr, int colour, double s) {
    double h = s / 2;
    switch (colour) {
        case 0:  // red: round
            circlePath(cr, 0, 0, h * 0.92);
            break;
        case 1:  // orange: square
            roundedRect(cr, -h * 0.84, -h * 0.84, h * 1.68, h * 1.68, h * 0.32);
            break;
        case 2:  // yellow: star
            starPath(cr, 0, h * 0.06, h * 1.04, 0.55);
            break;
        case 3: {  // green: triangle with rounded corners
            double r = h * 0.22;
            double pts[3][2] = {{0, -h * 0.98}, {h * 1.0, h * 0.8}, {-h * 1.0, h * 0.8}};
            // The new sub-path leaves no current point, so the first cairo_line_to below acts as a
            // move.
            cairo_new_sub_path(cr);
            for (int i = 0; i < 3; ++i) {
                // b is the corner being rounded, a and c are its neighbours. The curve starts k
                // before b and ends k past it, with both control points on b. At s = 44, k is
                // about 7.7, so the 44 long bottom edge keeps about 28.5 of straight line.
                const double* a = pts[(i + 2) % 3];
                const double* b = pts[i];
                const double* c = pts[(i + 1) % 3];
                double ux = a[0] - b[0], uy = a[1] - b[1], ul = std::hypot(ux, uy);
                double vx = c[0] - b[0], vy = c[1] - b[1], vl = std::hypot(vx, vy);
                double k = r * 1.6;
                cairo_line_to(cr, b[0] + ux / ul * k, b[1] + uy / ul * k);
                cairo_curve_to(cr, b[0], b[1], b[0], b[1], b[0] + vx / vl * k, b[1] + vy / vl * k);
            }
            cairo_close_path(cr);
            break;
        }
        case 4: {  // blue: diamond
            double r = h * 0.12;
            cairo_new_sub_path(cr);
            cairo_move_to(cr, -r, -h * 0.98 + r);
            cairo_curve_to(cr, 0, -h * 1.0, 0, -h * 1.0, r, -h * 0.98 + r);
            cairo_line_to(cr, h * 0.86 - r, -r);
            cairo_curve_to(cr, h * 0.88, 0, h * 0.88, 0, h * 0.86 - r, r);
            cairo_line_to(cr, r, h * 0.98 - r);
            cairo_curve_to(cr, 0, h * 1.0, 0, h * 1.0, -r, h * 0.98 - r);
            cairo_line_to(cr, -h * 0.86 + r, r);
            cairo_curve_to(cr, -h * 0.88, 0, -h * 0.88, 0, -h * 0.86 + r, -r);
            cairo_close_path(cr);
            break;
        }
        default:  // purple: heart
            heartPath(cr, 0, h * 0.02, s * 1.02);
            break;
    }
}

// Fills three bands a quarter of s apart that run past the body; the caller's clip trims them to
// the candy. With s = 35.2 they are about 3 wide at -8.8, 0 and 8.8. The path must be empty on
// entry, or the fill takes it in too.
void stripes(cairo_t* cr, double s, bool horizontal) {
    cairo_save(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.92);
    double band = s * 0.085;
    for (int i = -1; i <= 1; ++i) {
        double o = i * s * 0.25;
        if (horizontal)
            cairo_rectangle(cr, -s, o - band / 2, 2 * s, band);
        else
            cairo_rectangle(cr, o - band / 2, -s, band, 2 * s);
    }
    cairo_fill(cr);
    cairo_restore(cr);
}

// Small white arrowheads just outside the candy, pointing where the clearer fires.
void arrows(cairo_t* cr, double s, bool horizontal) {
    // The base sits on the edge of the body's box and the tip 0.16 s further out. For a 44 candy
    // shrunk to s = 35.2 the tip is at about 23.2, which with its outline fits the sheet's half
    // cell of 25.
    double d = s * 0.5, a = s * 0.16;
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        // Both heads are laid out along x, and a quarter turn moves them onto y. The save inside
        // the loop stops the second turn adding to the first.
        if (!horizontal) cairo_rotate(cr, M_PI / 2);
        cairo_move_to(cr, side * (d + a), 0);
        cairo_line_to(cr, side * d, -a);
        cairo_line_to(cr, side * d, a);
        cairo_close_path(cr);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_source_rgba(cr, 0.15, 0.05, 0.2, 0.9);
        cairo_set_line_width(cr, 2.2);
        // The dark stroke goes first so that the white fill hides its inner half, leaving a rim of
        // 1.1.
        cairo_stroke_preserve(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

void bombDecor(cairo_t* cr, double s, const Rgba& c) {
    // A bright halo in the candy's colour with a ring of sparks: reads as "about to blow".
    Rgba l = shade(c, 0.5);
    // The last stop has zero alpha at the radius of the circle filled below, so the halo fades out
    // without a hard edge.
    cairo_pattern_t* halo = cairo_pattern_create_radial(0, 0, s * 0.25, 0, 0, s * 0.57);
    cairo_pattern_add_color_stop_rgba(halo, 0, 1, 1, 0.9, 1);
    cairo_pattern_add_color_stop_rgba(halo, 0.55, l.r, l.g, l.b, 0.95);
    cairo_pattern_add_color_stop_rgba(halo, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, halo);
    circlePath(cr, 0, 0, s * 0.57);
    cairo_fill(cr);
    cairo_pattern_destroy(halo);
    for (int i = 0; i < 8; ++i) {
        // The added term puts the sparks at 22.5, 67.5 degrees and so on, between the axes. At
        // 0.43 s they are centred beyond the body's box, which reaches 0.37 s after the shrink in
        // drawCandy.
        double a = i * M_PI / 4 + M_PI / 8;
        starPath(cr, std::cos(a) * s * 0.43, std::sin(a) * s * 0.43, s * 0.07, 0.35, 4);
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        cairo_fill(cr);
    }
}

void fuse(cairo_t* cr, double s) {
    cairo_save(cr);
    cairo_move_to(cr, s * 0.16, -s * 0.28);
    cairo_curve_to(cr, s * 0.24, -s * 0.42, s * 0.34, -s * 0.38, s * 0.36, -s * 0.44);
    cairo_set_line_width(cr, s * 0.06);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_source_rgba(cr, 0.25, 0.15, 0.1, 1);
    cairo_stroke(cr);
    starPath(cr, s * 0.38, -s * 0.45, s * 0.11, 0.4, 6);
    cairo_set_source_rgba(cr, 1, 0.95, 0.4, 1);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 1, 0.45, 0.1, 1);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace

void drawCandy(cairo_t* cr, int colour, CandyKind kind, double cx, double cy, double size) {
    Rgba c = candyColour(colour);
    double s = size;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    if (kind == CandyKind::Bomb) {
        // The halo takes the full size, so it comes before the shrink, and before the body that
        // covers its middle. A 44 bomb gets a body of 32.56.
        bombDecor(cr, s, c);
        s *= 0.74;
    } else if (kind != CandyKind::Plain) {
        s *= 0.8;  // leave room for the arrowheads
    }
    // Shadow, body with a light from the top left, dark rim.
    cairo_save(cr);
    cairo_translate(cr, s * 0.03, s * 0.05);
    shapePath(cr, colour, s);
    cairo_set_source_rgba(cr, 0.15, 0.05, 0.1, 0.35);
    cairo_fill(cr);
    cairo_restore(cr);
    // One outline serves body and rim: the fill preserves it for the stroke further down.
    shapePath(cr, colour, s);
    cairo_pattern_t* body =
        cairo_pattern_create_radial(-s * 0.18, -s * 0.22, s * 0.05, 0, 0, s * 0.62);
    Rgba hi = shade(c, 0.55), lo = shade(c, -0.35);
    cairo_pattern_add_color_stop_rgba(body, 0, hi.r, hi.g, hi.b, 1);
    cairo_pattern_add_color_stop_rgba(body, 0.55, c.r, c.g, c.b, 1);
    cairo_pattern_add_color_stop_rgba(body, 1, lo.r, lo.g, lo.b, 1);
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    if (kind == CandyKind::RowClearer || kind == CandyKind::ColumnClearer) {
        cairo_save(cr);
        // cairo_clip uses up the path, and the restore lifts the clip without bringing the path
        // back, so the outline is built again for the rim. Stroking after the restore keeps the
        // rim's outer half from being cut off.
        cairo_clip(cr);
        stripes(cr, s, kind == CandyKind::RowClearer);
        cairo_restore(cr);
        shapePath(cr, colour, s);
    }
    Rgba rim = shade(c, -0.5);
    cairo_set_source_rgba(cr, rim.r, rim.g, rim.b, 1);
    // The floor of 1.2 takes over when s is under 30; a plain 44 candy gets 1.76.
    cairo_set_line_width(cr, std::max(1.2, s * 0.04));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // Specular highlight.
    cairo_save(cr);
    cairo_translate(cr, -s * 0.16, -s * 0.2);
    cairo_scale(cr, 1.0, 0.6);
    circlePath(cr, 0, 0, s * 0.13);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
    cairo_fill(cr);
    cairo_restore(cr);
    if (kind == CandyKind::RowClearer) arrows(cr, s, true);
    if (kind == CandyKind::ColumnClearer) arrows(cr, s, false);
    if (kind == CandyKind::Bomb) fuse(cr, s);
    cairo_restore(cr);
}

void drawColourBomb(cairo_t* cr, double cx, double cy, double size) {
    double r = size * 0.44;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    circlePath(cr, size * 0.02, size * 0.04, r);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_fill(cr);
    circlePath(cr, 0, 0, r);
    cairo_pattern_t* body = cairo_pattern_create_radial(-r * 0.35, -r * 0.4, r * 0.1, 0, 0, r);
    cairo_pattern_add_color_stop_rgb(body, 0, 0.62, 0.38, 0.24);
    cairo_pattern_add_color_stop_rgb(body, 0.5, 0.33, 0.17, 0.08);
    cairo_pattern_add_color_stop_rgb(body, 1, 0.16, 0.07, 0.03);
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    cairo_set_source_rgb(cr, 0.1, 0.04, 0.02);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    // Rainbow sprinkles in a fixed, even spread.
    const double spots[][3] = {{-0.45, -0.2, 0.3}, {0.1, -0.55, 1.2}, {0.5, -0.15, 2.1},
                               {-0.1, 0.1, 0.8},   {0.35, 0.42, 2.6}, {-0.42, 0.38, 1.7},
                               {0.02, 0.58, 0.2},  {0.58, 0.2, 1.0},  {-0.6, 0.05, 2.3},
                               {-0.2, -0.52, 2.9}, {0.3, -0.35, 0.5}, {-0.15, 0.38, 1.4}};
    int i = 0;
    // Each spot holds x and y in units of r, then a turn in radians. The farthest centre is about
    // 0.61 r out and half a sprinkle adds 0.14 r, so they stay on the ball at any size.
    for (const auto& sp : spots) {
        Rgba c = candyColour(i++);
        cairo_save(cr);
        cairo_translate(cr, sp[0] * r, sp[1] * r);
        cairo_rotate(cr, sp[2]);
        roundedRect(cr, -r * 0.14, -r * 0.05, r * 0.28, r * 0.1, r * 0.05);
        cairo_set_source_rgb(cr, shade(c, 0.2).r, shade(c, 0.2).g, shade(c, 0.2).b);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_save(cr);
    cairo_translate(cr, -r * 0.38, -r * 0.45);
    cairo_scale(cr, 1, 0.55);
    circlePath(cr, 0, 0, r * 0.25);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_restore(cr);
}

void drawCandySheet(cairo_t* cr) {
    // The row number is cast straight to the kind, so the enum values must stay 0 to 3 in sheet
    // order. Size 44 in a 50 cell leaves a margin of 3 on each side.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 6; ++col)
            drawCandy(cr, col, static_cast<CandyKind>(row), col * 50 + 25, row * 50 + 25, 44);
}

void drawTileSheet(cairo_t* cr, int columns) {
    // Board cell: a dark translucent rounded square with a lighter rim.
    roundedRect(cr, 1.5, 1.5, 47, 47, 7);
    cairo_set_source_rgba(cr, 0.12, 0.2, 0.45, 0.6);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0.55, 0.7, 1.0, 0.75);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // Starts at 1 because column 0 is the cell drawn above; a count of 1 or less adds no ice.
    for (int col = 1; col < columns; ++col) {
        double x = col * 50;
        roundedRect(cr, x + 2, 2, 46, 46, 6);
        setVertical(cr, 2, 48, {0.92, 0.98, 1, 0.75}, {0.6, 0.82, 0.98, 0.6});
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        // More cracks for stronger ice.
        cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
        cairo_set_line_width(cr, 1.2);
        // Columns 1, 2 and 3 get 2, 4 and 6 cracks. The 2.4 radian step spreads them around the
        // centre without random numbers, and adding col turns the pattern between columns.
        for (int k = 0; k < col * 2; ++k) {
            double a = k * 2.4 + col;
            double sx = x + 25 + std::cos(a) * 4, sy = 25 + std::sin(a) * 4;
            cairo_move_to(cr, sx, sy);
            cairo_line_to(cr, sx + std::cos(a) * 10, sy + std::sin(a) * 12);
            // The crack bends by 0.4 radians here. Its end is at most 4 + 19 = 23 from the centre,
            // half the width of the 46 pane.
            cairo_line_to(cr, sx + std::cos(a + 0.4) * 19, sy + std::sin(a + 0.4) * 19);
            cairo_stroke(cr);
        }
        glossBox(cr, x + 2, 2, 46, 46, 6, 0.5);
    }
}

}  // namespace artgen
