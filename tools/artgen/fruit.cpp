// The title screen's fruit heap and logo.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "candy.h"
#include "icons.h"
#include "style_util.h"

namespace artgen {

namespace {

// Draws a leaf with its stem end at (x, y) and its tip s away along the turned x axis; a small
// negative angle lifts the tip. The gradient is set in the rotated frame, so it turns with the
// leaf.
void leaf(cairo_t* cr, double x, double y, double s, double angle) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, s * 0.3, -s * 0.35, s * 0.8, -s * 0.3, s, 0);
    cairo_curve_to(cr, s * 0.8, s * 0.3, s * 0.3, s * 0.35, 0, 0);
    cairo_close_path(cr);
    setVertical(cr, -s * 0.3, s * 0.3, {0.55, 0.9, 0.35, 1}, {0.2, 0.6, 0.15, 1});
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.1, 0.4, 0.1);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Fills and outlines the path the caller has just built, and uses it up. cx, cy and r only place
// the gradient, so they need not match the shape's bounds. The line width follows the current
// scale, so callers undo any scaling first.
void shinyFill(cairo_t* cr, double cx, double cy, double r, const Rgba& c) {
    cairo_pattern_t* g =
        cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.35, r * 0.05, cx, cy, r * 1.1);
    Rgba hi = shade(c, 0.5), lo = shade(c, -0.35);
    cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(g, 0.5, c.r, c.g, c.b);
    cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColour(cr, shade(c, -0.55));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void highlight(cairo_t* cr, double x, double y, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, rx, ry);
    circlePath(cr, 0, 0, 1);
    // The path keeps its elliptical form after the restore, since cairo stores points already
    // transformed.
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
    cairo_fill(cr);
}

// The outline runs clockwise from the dip at the top, the left curves mirroring the right. On a
// 100 by 100 canvas r is 40 and cy is 56, so the dip is at y = 28 and the bottom dent at y = 90.
void apple(cairo_t* cr, double w, double h, const Rgba& c) {
    double cx = w / 2, cy = h * 0.56, r = std::min(w, h) * 0.4;
    cairo_move_to(cr, cx, cy - r * 0.7);
    cairo_curve_to(cr, cx + r * 0.5, cy - r * 1.15, cx + r * 1.15, cy - r * 0.8, cx + r, cy);
    cairo_curve_to(cr, cx + r * 0.95, cy + r * 0.8, cx + r * 0.4, cy + r * 1.05, cx, cy + r * 0.85);
    cairo_curve_to(cr, cx - r * 0.4, cy + r * 1.05, cx - r * 0.95, cy + r * 0.8, cx - r, cy);
    cairo_curve_to(cr, cx - r * 1.15, cy - r * 0.8, cx - r * 0.5, cy - r * 1.15, cx, cy - r * 0.7);
    cairo_close_path(cr);
    shinyFill(cr, cx, cy, r, c);
    cairo_move_to(cr, cx, cy - r * 0.65);
    cairo_curve_to(cr, cx, cy - r * 0.95, cx + r * 0.05, cy - r * 1.1, cx + r * 0.15, cy - r * 1.2);
    cairo_set_source_rgb(cr, 0.45, 0.25, 0.1);
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    leaf(cr, cx + r * 0.1, cy - r * 0.95, r * 0.55, -0.5);
    highlight(cr, cx - r * 0.45, cy - r * 0.3, r * 0.16, r * 0.28);
}

void pear(cairo_t* cr, double w, double h) {
    // The radius follows the width but the centre follows the height. At 100 by 120, r is 40 and
    // cy is 74.4, so the stem ends at y = 0.4; the shape needs a canvas about 1.2 times as tall as
    // it is wide.
    double cx = w / 2, cy = h * 0.62, r = w * 0.4;
    Rgba c{0.75, 0.88, 0.25, 1};
    cairo_move_to(cr, cx, cy - r * 1.55);
    cairo_curve_to(cr, cx + r * 0.45, cy - r * 1.55, cx + r * 0.45, cy - r * 0.7, cx + r * 0.85,
                   cy - r * 0.15);
    cairo_curve_to(cr, cx + r * 1.2, cy + r * 0.5, cx + r * 0.7, cy + r * 1.0, cx, cy + r * 1.0);
    cairo_curve_to(cr, cx - r * 0.7, cy + r * 1.0, cx - r * 1.2, cy + r * 0.5, cx - r * 0.85,
                   cy - r * 0.15);
    cairo_curve_to(cr, cx - r * 0.45, cy - r * 0.7, cx - r * 0.45, cy - r * 1.55, cx,
                   cy - r * 1.55);
    cairo_close_path(cr);
    shinyFill(cr, cx, cy - r * 0.2, r * 1.1, c);
    cairo_move_to(cr, cx, cy - r * 1.5);
    cairo_line_to(cr, cx + r * 0.1, cy - r * 1.85);
    cairo_set_source_rgb(cr, 0.45, 0.25, 0.1);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    leaf(cr, cx + r * 0.08, cy - r * 1.75, r * 0.5, -0.3);
    highlight(cr, cx - r * 0.4, cy - r * 0.1, r * 0.14, r * 0.3);
}

void strawberry(cairo_t* cr, double w, double h) {
    double cx = w / 2, top = h * 0.22, r = w * 0.42;
    Rgba c{1, 0.2, 0.3, 1};
    cairo_move_to(cr, cx, h - 5);
    cairo_curve_to(cr, cx - r * 0.6, h - 12, cx - r * 1.05, top + r * 0.9, cx - r, top + r * 0.3);
    cairo_curve_to(cr, cx - r * 0.9, top - r * 0.15, cx - r * 0.3, top, cx, top + r * 0.05);
    cairo_curve_to(cr, cx + r * 0.3, top, cx + r * 0.9, top - r * 0.15, cx + r, top + r * 0.3);
    cairo_curve_to(cr, cx + r * 1.05, top + r * 0.9, cx + r * 0.6, h - 12, cx, h - 5);
    cairo_close_path(cr);
    shinyFill(cr, cx, top + r, r, c);
    for (int i = 0; i < 14; ++i) {  // seeds
        // The scatter is computed, not random, so each run places the seeds alike. i % 5 picks one
        // of five rows, and the bracket varies from 0.25 to 0.65. For i = 3 it is 0.35 and the
        // sine about 0.79, so the seed lies 0.28 r right of centre and 1.35 r below top.
        double sx = cx + std::sin(i * 2.4) * r * (0.25 + 0.5 * ((i * 7) % 5) / 5.0);
        double sy = top + r * 0.45 + (i % 5) * r * 0.3;
        cairo_save(cr);
        cairo_translate(cr, sx, sy);
        cairo_scale(cr, 1, 1.6);
        circlePath(cr, 0, 0, 1.8);
        cairo_restore(cr);
        cairo_set_source_rgb(cr, 1, 0.9, 0.5);
        cairo_fill(cr);
    }
    // Five leaves fan out around straight up, 0.6 radians apart, drawn last to cover the top of
    // the body.
    for (int i = -2; i <= 2; ++i) leaf(cr, cx, top + 4, r * 0.55, -M_PI / 2 + i * 0.6);
}

void banana(cairo_t* cr, double w, double h) {
    // The two curves share both end points; the first sags lower than the second, and the gap
    // between them is the fruit.
    cairo_move_to(cr, 10, h * 0.3);
    cairo_curve_to(cr, w * 0.3, h * 0.95, w * 0.75, h * 0.95, w - 8, h * 0.2);
    cairo_curve_to(cr, w * 0.7, h * 0.65, w * 0.3, h * 0.62, 10, h * 0.3);
    cairo_close_path(cr);
    shinyFill(cr, w / 2, h * 0.6, w * 0.4, {1, 0.86, 0.2, 1});
    cairo_move_to(cr, w - 14, h * 0.26);
    cairo_line_to(cr, w - 4, h * 0.1);
    cairo_set_source_rgb(cr, 0.45, 0.3, 0.1);
    cairo_set_line_width(cr, 6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_move_to(cr, w * 0.2, h * 0.58);
    cairo_curve_to(cr, w * 0.4, h * 0.8, w * 0.6, h * 0.78, w * 0.8, h * 0.55);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

void watermelon(cairo_t* cr, double w, double h) {
    double cx = w / 2, cy = h / 2 + 2, rx = w / 2 - 5, ry = h / 2 - 6;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    circlePath(cr, 0, 0, 1);
    // The scale must be undone before shinyFill strokes the outline, or the pen would be stretched
    // by rx and ry as well.
    cairo_restore(cr);
    shinyFill(cr, cx, cy, std::max(rx, ry), {0.2, 0.65, 0.2, 1});
    // shinyFill used up the first ellipse, so it is built again as the clip that holds the stripes
    // inside the rind.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    circlePath(cr, 0, 0, 1);
    cairo_restore(cr);
    cairo_clip(cr);
    for (int i = -4; i <= 4; ++i) {  // dark stripes
        cairo_move_to(cr, cx + i * rx * 0.24, cy - ry);
        cairo_curve_to(cr, cx + i * rx * 0.34, cy - ry * 0.3, cx + i * rx * 0.34, cy + ry * 0.3,
                       cx + i * rx * 0.24, cy + ry);
    }
    cairo_set_source_rgba(cr, 0.05, 0.35, 0.1, 0.8);
    cairo_set_line_width(cr, rx * 0.09);
    cairo_stroke(cr);
    // No save surrounds the clip, so it is reset by hand; this also drops a clip that was set
    // before the call.
    cairo_reset_clip(cr);
    highlight(cr, cx - rx * 0.45, cy - ry * 0.45, rx * 0.18, ry * 0.12);
}

void melonSlice(cairo_t* cr, double w, double h) {
    // The flat side lies at y = 12, and r is limited by both width and height: at 120 by 80 it is
    // min(54, 60) = 54. It must stay above 12, as the innermost layer uses r - 12.
    double cx = w / 2, cy = 12, r = std::min(w / 2 - 6, h - 20);
    cairo_move_to(cr, cx - r, cy);
    // With y pointing down, going from pi back to 0 by decreasing angles passes through the
    // bottom, which gives the lower half disc.
    cairo_arc_negative(cr, cx, cy, r, M_PI, 0);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.15, 0.6, 0.2);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.05, 0.35, 0.1);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Each layer covers the one before, leaving 7 of green and 5 of pale rind showing along the
    // curve.
    cairo_move_to(cr, cx - r + 7, cy);
    cairo_arc_negative(cr, cx, cy, r - 7, M_PI, 0);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.95, 1, 0.85);
    cairo_fill(cr);
    cairo_move_to(cr, cx - r + 12, cy);
    cairo_arc_negative(cr, cx, cy, r - 12, M_PI, 0);
    cairo_close_path(cr);
    setVertical(cr, cy, cy + r, {1, 0.35, 0.4, 1}, {0.95, 0.2, 0.3, 1});
    cairo_fill(cr);
    for (int i = 0; i < 7; ++i) {
        // Angles run from 0.15 to 0.84 of pi, clear of the flat top, and odd seeds sit closer in.
        // The turn by a points each seed's long axis at the centre.
        double a = M_PI * (0.15 + i * 0.115), rr = (r - 12) * (i % 2 ? 0.45 : 0.68);
        cairo_save(cr);
        cairo_translate(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
        cairo_rotate(cr, a);
        cairo_scale(cr, 1.6, 1);
        circlePath(cr, 0, 0, 3);
        cairo_restore(cr);
        cairo_set_source_rgb(cr, 0.15, 0.05, 0.05);
        cairo_fill(cr);
    }
}

}  // namespace

void styleFruit(const Canvas& c, const Props& p) {
    std::string kind = p.str("kind");
    double w = c.width, h = c.height;
    // Only the apple takes its colour from the props. A missing kind reads as an empty string and
    // ends in the throw below.
    if (kind == "apple") return apple(c.cr, w, h, colourOf(p, "colour", "red"));
    if (kind == "pear") return pear(c.cr, w, h);
    if (kind == "strawberry") return strawberry(c.cr, w, h);
    if (kind == "banana") return banana(c.cr, w, h);
    if (kind == "watermelon") return watermelon(c.cr, w, h);
    if (kind == "slice") return melonSlice(c.cr, w, h);
    throw DrawError("unknown fruit '" + kind + "'");
}

void styleLogo(const Canvas& c, const Props& p) {
    cairo_t* cr = c.cr;
    double w = c.width, h = c.height;
    // A candy-pink cloud plate, then each character in its own candy colour.
    roundedRect(cr, 12, 22, w - 24, h - 40, 50);
    cairo_set_source_rgba(cr, 0.35, 0.05, 0.25, 0.35);
    cairo_fill(cr);
    roundedRect(cr, 12, 16, w - 24, h - 40, 50);
    setVertical(cr, 16, h - 24, {1, 0.8, 0.9, 1}, {1, 0.45, 0.7, 1});
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    std::string text = p.str("text");
    // Split into UTF-8 characters.
    std::vector<std::string> chars;
    for (size_t i = 0; i < text.size();) {
        // The lead byte tells the length: 0xC3 masked with 0xE0 is 0xC0, so 2 bytes. substr stops
        // at the end of the text, so a cut-off last character is taken short and the loop still
        // ends.
        size_t n = (text[i] & 0x80) == 0      ? 1
                   : (text[i] & 0xE0) == 0xC0 ? 2
                   : (text[i] & 0xF0) == 0xE0 ? 3
                                              : 4;
        chars.push_back(text.substr(i, n));
        i += n;
    }
    // The max avoids dividing by zero for empty text. At w = 480 with 5 characters, step is 80 and
    // the centres run from 80 to 400.
    double step = (w - 80) / std::max<size_t>(1, chars.size());
    for (size_t i = 0; i < chars.size(); ++i) {
        double x = 40 + step * (i + 0.5), y = h / 2 - 8 + (i % 2 ? 6 : -6);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, (i % 2 ? 0.08 : -0.08));
        TextStyle t = captionStyle(p.num("size", 92), {1, 1, 1, 1}, step + 10);
        // Each character is drawn twice: first with a wide dark outline 3 lower, then with a
        // thinner white outline and the coloured fill on top.
        t.outlineWidth = 11;
        t.outline = {0.4, 0.05, 0.25, 1};
        drawText(cr, chars[i], 0, 3, t);
        t.outlineWidth = 6;
        t.outline = {1, 1, 1, 1};
        // Gives colours 0, 2, 4, 0, 2 and so on, so neighbours differ.
        t.fill = candyColour(int(i) == 2 ? 4 : int(i) * 2 % 6);
        drawText(cr, chars[i], 0, 0, t);
        cairo_restore(cr);
    }
    if (p.has("sub")) {
        TextStyle s = captionStyle(24, {0.45, 0.1, 0.35, 1}, w - 120);
        // The badge spans h - 44 to h - 8, straddling the plate's lower edge at h - 24; its text
        // is placed at the middle, h - 26.
        roundedRect(cr, w / 2 - 110, h - 44, 220, 36, 18);
        setVertical(cr, h - 44, h - 8, {1, 0.9, 0.4, 1}, {1, 0.6, 0.1, 1});
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        drawText(cr, p.str("sub"), w / 2, h - 26, s);
    }
    drawCandy(cr, 4, CandyKind::Plain, 34, 30, 44);
    drawCandy(cr, 2, CandyKind::Plain, w - 34, h - 44, 46);
}

}  // namespace artgen
