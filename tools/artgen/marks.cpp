// Small marks: rings, the progress bar, stars, digit strips, score pop-ups, particles.
#include <algorithm>
#include <cmath>

#include "icons.h"
#include "style_util.h"

namespace artgen {

// Draws small marks directly onto the canvas's cairo context, with colours, sizes and variants
// read from the Props and defaults for most of them. The functions share no state and do not call
// one another; they meet only in the path, colour, text and icon helpers. Shapes follow cairo's
// order: build a path, set a source, fill with the path preserved if an outline follows, then
// stroke, which uses the path up. A digit strip whose cells do not tile the picture raises
// DrawError.
void styleRing(const Canvas& c, const Props& p) {
    cairo_t* cr = c.cr;
    double w = c.width, h = c.height;
    Rgba col = colourOf(p, "colour", "white");
    double cx = w / 2, cy = h / 2;
    double t = p.num("thickness", std::min(w, h) * 0.09);
    if (p.str("shape", "circle") == "square") {
        // The glow is four translucent strokes on one path, widest first. Where all four overlap
        // the cover is 1 - 0.82^4, about 0.55, and it thins outwards. The path is rebuilt on every
        // pass because cairo_stroke clears it.
        for (int i = 4; i >= 1; --i) {
            roundedRect(cr, t * 0.5 + 2, t * 0.5 + 2, w - t - 4, h - t - 4, 12);
            setColour(cr, withAlpha(col, 0.18));
            cairo_set_line_width(cr, t * i * 0.5);
            cairo_stroke(cr);
        }
        roundedRect(cr, t * 0.5 + 2, t * 0.5 + 2, w - t - 4, h - t - 4, 12);
        setColour(cr, shade(col, 0.5));
        cairo_set_line_width(cr, t * 0.55);
        cairo_stroke(cr);
        return;
    }
    // The widest glow stroke is 2.4t, so it reaches 1.2t past the radius; pulling in by 1.3t keeps
    // it inside. For a 100 pixel square t is 9, r is 38.3 and the glow ends at 49.1 of 50.
    double r = std::min(w, h) / 2 - t * 1.3;
    for (int i = 4; i >= 1; --i) {
        circlePath(cr, cx, cy, r);
        setColour(cr, withAlpha(col, 0.16));
        cairo_set_line_width(cr, t * i * 0.6);
        cairo_stroke(cr);
    }
    circlePath(cr, cx, cy, r);
    setColour(cr, shade(col, 0.6));
    cairo_set_line_width(cr, t * 0.6);
    cairo_stroke(cr);
    if (p.str("sparkles") == "1")
        for (int i = 0; i < 4; ++i) {
            // Starting at 45 degrees puts the four sparkles on the diagonals of the ring.
            double a = i * M_PI / 2 + M_PI / 4;
            starPath(cr, cx + std::cos(a) * r, cy + std::sin(a) * r, t * 1.3, 0.3, 4);
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_fill(cr);
        }
}

void styleBar(const Canvas& c, const Props& p) {
    cairo_t* cr = c.cr;
    double w = c.width, h = c.height;
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, 0);
    Rgba a = colourOf(p, "from", "pink"), b = colourOf(p, "to", "yellow");
    cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
    roundedRect(cr, 1, 1, w - 2, h - 2, (h - 2) / 2);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_set_source_rgba(cr, 0.6, 0.2, 0.3, 0.8);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    roundedRect(cr, 4, 2.5, w - 8, h * 0.32, h * 0.16);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    cairo_fill(cr);
}

void styleStar(const Canvas& c, const Props& p) {
    cairo_t* cr = c.cr;
    double w = c.width, h = c.height, s = std::min(w, h);
    bool filled = p.str("filled", "1") == "1";
    double lw = std::max(1.5, s * 0.05);
    // A star with one point up reaches a full radius above its centre but only about 0.81 below,
    // so the centre is lowered by 5% to look balanced.
    starPath(cr, w / 2, h / 2 + s * 0.05, s / 2 - lw, 0.5);
    if (filled) {
        cairo_save(cr);
        cairo_translate(cr, 0, s * 0.03);
        cairo_set_source_rgba(cr, 0.4, 0.2, 0, 0.35);
        cairo_fill_preserve(cr);
        cairo_restore(cr);
        setVertical(cr, 0, h, {1, 0.97, 0.55, 1}, {1, 0.6, 0.03, 1});
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.7, 0.35, 0.02);
    } else {
        cairo_set_source_rgba(cr, 0.35, 0.3, 0.4, 0.45);
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, 0.95, 0.95, 1, 0.9);
    }
    cairo_set_line_width(cr, lw);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    if (filled) {
        starPath(cr, w / 2 - s * 0.08, h / 2 - s * 0.06, s * 0.16, 0.5);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
        cairo_fill(cr);
    }
}

void styleStarRow(const Canvas& c, const Props& p) {
    cairo_t* cr = c.cr;
    double h = c.height, s = h - 1;
    int n = int(p.num("lit", 0));
    for (int i = 0; i < 3; ++i) {
        // Centres lie 1.05 star heights apart, and the middle star sits one pixel higher than its
        // neighbours.
        double cx = c.width / 2.0 + (i - 1) * s * 1.05, cy = h / 2 + (i == 1 ? -0.5 : 0.5);
        starPath(cr, cx, cy + 0.5, s / 2 - 0.8, 0.5);
        if (i < n)
            setVertical(cr, 0, h, {1, 0.97, 0.55, 1}, {1, 0.6, 0.03, 1});
        else
            cairo_set_source_rgba(cr, 0.35, 0.3, 0.4, 0.6);
        cairo_fill_preserve(cr);
        if (i < n)
            cairo_set_source_rgb(cr, 0.6, 0.3, 0.02);
        else
            cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_set_line_width(cr, 1.4);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
}

void styleDigits(const Canvas& c, const Props& p) {
    cairo_t* cr = c.cr;
    double gw = p.num("glyph", 0);
    std::string chars = p.str("chars", "0123456789");
    // A missing glyph width becomes 0 and is refused. Ten characters at width 20 need a picture
    // exactly 200 wide. The count is in bytes, so every character must be a single byte.
    if (gw <= 0 || gw * double(chars.size()) != c.width)
        throw DrawError("digit strip: glyph width x glyph count must equal the picture width");
    TextStyle t = captionStyle(p.num("size", c.height * 0.8), colourOf(p, "outline", "#6b2a00"),
                               p.num("ink", gw - 2));
    t.outlineWidth = p.num("ow", t.outlineWidth);
    t.fill = colourOf(p, "fill", "white");
    for (size_t i = 0; i < chars.size(); ++i) {
        double cx = gw * i + gw / 2;
        // Clips can only shrink within one saved state; without the restore, the second cell would
        // intersect the first and nothing more would show.
        cairo_save(cr);
        cairo_rectangle(cr, gw * i, 0, gw, c.height);
        cairo_clip(cr);  // a glyph never bleeds into its neighbour's cell
        drawText(cr, std::string(1, chars[i]), cx, c.height / 2.0, t);
        cairo_restore(cr);
    }
}

void styleScore(const Canvas& c, const Props& p) {
    TextStyle t =
        captionStyle(p.num("size", c.height * 0.9), colourOf(p, "outline", "white"), c.width - 2);
    t.fill = colourOf(p, "colour", "pink");
    t.outlineWidth = 2.5;
    t.shadow = true;
    drawText(c.cr, p.str("text", "60"), c.width / 2.0, c.height / 2.0, t);
}

void styleParticle(const Canvas& c, const Props& p) {
    cairo_t* cr = c.cr;
    double w = c.width, h = c.height;
    if (p.str("kind", "dot") == "star") {
        cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, w / 2);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.5);
        starPath(cr, w / 2, h / 2 + 1, w / 2 - 1, 0.45);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        return;
    }
    cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, w / 2);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.4, 1, 1, 1, 0.7);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    cairo_set_source(cr, g);
    // Paint covers the whole surface, yet the last stop has alpha 0 and extends outwards, so
    // everything beyond half the width stays clear. At 32 pixels wide, alpha is 0.7 at 6.4 from
    // the centre and 0 at 16.
    cairo_paint(cr);
    cairo_pattern_destroy(g);
}

void styleIconArt(const Canvas& c, const Props& p) {
    double s = std::min(c.width, c.height);
    iconOrThrow(c.cr, p.str("icon"), c.width / 2.0, c.height / 2.0, s * p.num("scale", 1));
    // The second icon comes later so that it lies over the first, at 55% of the short side and
    // slightly lower.
    if (p.has("icon2"))
        iconOrThrow(c.cr, p.str("icon2"), c.width / 2.0, c.height / 2.0 + s * 0.04, s * 0.55);
}

}  // namespace artgen
