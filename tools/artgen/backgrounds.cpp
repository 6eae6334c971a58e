// Full-screen backgrounds: the board, the title, the lottery and plain candy backdrops.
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

// A small linear congruential generator. The same seed gives the same sequence, and so the same
// picture on every run.
struct Rng {
    uint32_t s;
    double next() {
        // The product wraps modulo 2^32, which unsigned arithmetic allows. Seed 7 becomes
        // 1025555898.
        s = s * 1664525u + 1013904223u;
        // Keeps the upper 24 bits, as the low ones repeat with short periods, and scales them to 0
        // up to but not including 1. 1025555898 gives about 0.239.
        return (s >> 8) / double(1 << 24);
    }
};

void skyGradient(cairo_t* cr, double h, const Rgba& top, const Rgba& bottom) {
    setVertical(cr, 0, h, top, bottom);
    cairo_paint(cr);
}

// Faint candy silhouettes scattered over a background, avoiding a calm rectangle.
void candyPattern(cairo_t* cr, double w, double h, double alpha, uint32_t seed, double calmX0,
                  double calmY0, double calmX1, double calmY1) {
    Rng rng{seed};
    for (int i = 0; i < 70; ++i) {
        // The order of the draws is part of the picture: swapping them would move every candy.
        double x = rng.next() * w, y = rng.next() * h, s = 18 + rng.next() * 26;
        // next() stays below 1, so the colour is 0 to 5. It is drawn before the test below, so a
        // skipped candy does not shift the ones after it.
        int col = int(rng.next() * 6);
        if (x > calmX0 - s && x < calmX1 + s && y > calmY0 - s && y < calmY1 + s) continue;
        // The candy is painted on a layer of its own and then blended once, so its overlapping
        // parts do not show through each other.
        cairo_push_group(cr);
        drawCandy(cr, col, CandyKind::Plain, x, y, s);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, alpha);
    }
}

void cloud(cairo_t* cr, double x, double y, double s) {
    circlePath(cr, x, y, s * 0.32);
    circlePath(cr, x - s * 0.32, y + s * 0.1, s * 0.22);
    circlePath(cr, x + s * 0.34, y + s * 0.08, s * 0.25);
    cairo_rectangle(cr, x - s * 0.32, y + s * 0.05, s * 0.66, s * 0.27);
    // One fill serves all the shapes, so the slightly transparent white is not laid twice where
    // they overlap.
    cairo_set_source_rgba(cr, 1, 1, 1, 0.92);
    cairo_fill(cr);
}

void hills(cairo_t* cr, double w, double h, double base, const Rgba& c, double amp, double phase) {
    cairo_move_to(cr, 0, h);
    // The factor runs from 0.2 to 1, so the crest lies between base - amp and base - 0.2 x amp:
    // 590 to 646 for base 660 and amp 70. About 1.3 waves fit across the width.
    for (double x = 0; x <= w; x += 8)
        cairo_line_to(cr, x, base - amp * (0.6 + 0.4 * std::sin(x / w * 6.28 * 1.3 + phase)));
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    setColour(cr, c);
    cairo_fill(cr);
}

void lollipop(cairo_t* cr, double x, double y, double s, int col) {
    // The stick comes first, so the head covers its upper end.
    cairo_rectangle(cr, x - s * 0.05, y, s * 0.1, s * 1.1);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0.6, 0.5, 0.5, 0.6);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    circlePath(cr, x, y, s * 0.45);
    setColour(cr, candyColour(col));
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, s * 0.07);
    cairo_stroke(cr);
    cairo_new_path(cr);
    // The swirl grows to 0.42 x s after a little over two turns and so stays inside the head's
    // radius of 0.45 x s. It takes its white and its line width from the rim stroke.
    for (double a = 0; a < 14; a += 0.15) {
        double r = s * 0.03 * a;
        cairo_line_to(cr, x + r * std::cos(a), y + r * std::sin(a));
    }
    cairo_stroke(cr);
}

void gameBackground(const Canvas& c) {
    cairo_t* cr = c.cr;
    double w = c.width, h = c.height;
    skyGradient(cr, h, {0.78, 0.72, 1, 1}, {1, 0.78, 0.9, 1});
    // Soft diagonal stripes.
    cairo_save(cr);
    // A stripe moves right by h on its way down, so the first one starts at -h to cover the lower
    // left corner.
    for (double x = -h; x < w; x += 60) {
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + 30, 0);
        cairo_line_to(cr, x + 30 + h, h);
        cairo_line_to(cr, x + h, h);
        cairo_close_path(cr);
    }
    cairo_set_source_rgba(cr, 1, 1, 1, 0.12);
    cairo_fill(cr);
    cairo_restore(cr);
    // The calm rectangle lies 5 pixels inside the board field below, and candies keep their own
    // size away from it.
    candyPattern(cr, w, h, 0.22, 7, 15, 175, 465, 625);
    // The board area: a calm, slightly darker field.
    roundedRect(cr, 10, 170, 460, 460, 24);
    cairo_set_source_rgba(cr, 0.35, 0.2, 0.55, 0.16);
    cairo_fill(cr);
}

void titleBackground(const Canvas& c) {
    cairo_t* cr = c.cr;
    double w = c.width, h = c.height;
    skyGradient(cr, h, {0.38, 0.72, 1, 1}, {0.85, 0.95, 1, 1});
    cairo_pattern_t* sun = cairo_pattern_create_radial(400, 120, 10, 400, 120, 160);
    cairo_pattern_add_color_stop_rgba(sun, 0, 1, 1, 0.8, 1);
    cairo_pattern_add_color_stop_rgba(sun, 0.3, 1, 0.92, 0.5, 0.7);
    // The last stop is fully transparent, so painting the whole canvas leaves no edge around the
    // sun.
    cairo_pattern_add_color_stop_rgba(sun, 1, 1, 0.9, 0.5, 0);
    cairo_set_source(cr, sun);
    cairo_paint(cr);
    cairo_pattern_destroy(sun);
    cloud(cr, 70, 250, 110);
    cloud(cr, 420, 300, 90);
    cloud(cr, 250, 190, 70);
    // The ridges go from back to front, each with a lower base than the one before and painted
    // over its foot.
    hills(cr, w, h, 660, {0.55, 0.85, 0.5, 1}, 70, 0.5);
    hills(cr, w, h, 720, {1, 0.7, 0.85, 1}, 50, 2.2);
    hills(cr, w, h, 770, {0.45, 0.78, 0.35, 1}, 30, 4.0);
    lollipop(cr, 50, 560, 70, 0);
    lollipop(cr, 430, 590, 60, 4);
    lollipop(cr, 95, 640, 40, 2);
    lollipop(cr, 390, 660, 36, 5);
}

void plainBackground(const Canvas& c, const Rgba& top, const Rgba& bottom, uint32_t seed,
                     double alpha) {
    skyGradient(c.cr, c.height, top, bottom);
    cairo_pattern_t* glow = cairo_pattern_create_radial(
        c.width / 2.0, c.height * 0.42, 20, c.width / 2.0, c.height * 0.42, c.height * 0.6);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, 0.35);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 1, 0);
    cairo_set_source(c.cr, glow);
    cairo_paint(c.cr);
    // The context holds its own reference to the source, so the pattern may be dropped here.
    cairo_pattern_destroy(glow);
    candyPattern(c.cr, c.width, c.height, alpha, seed, -1, -1, -1, -1);
}

void lotteryBackground(const Canvas& c) {
    cairo_t* cr = c.cr;
    plainBackground(c, {0.55, 0.25, 0.75, 1}, {0.95, 0.35, 0.55, 1}, 31, 0.12);
    // Frame behind the 5 x 6 ring of prize slots (slot centres 88 apart, 80 wide).
    roundedRect(cr, 12, 104, 456, 552, 30);
    cairo_set_source_rgba(cr, 0.2, 0.05, 0.25, 0.35);
    cairo_fill(cr);
    roundedRect(cr, 12, 100, 456, 552, 30);
    setVertical(cr, 100, 652, {1, 0.85, 0.35, 1}, {1, 0.55, 0.15, 1});
    cairo_fill(cr);
    for (int i = 0; i < 36; ++i) {  // marquee bulbs
        // The bulbs follow a rectangle of 436 x 532 from (22, 110) to (458, 642). Its perimeter is
        // 1936, so they sit about 53.8 apart.
        double t = i / 36.0, per = 2 * (436 + 532);
        double d = t * per, x, y;
        // Each failed test takes a finished side off d, which leaves the distance along the
        // current side. Bulb 9 has d = 484, less 436 is 48, so it sits at (458, 158).
        if (d < 436)
            x = 22 + d, y = 110;
        else if ((d -= 436) < 532)
            x = 458, y = 110 + d;
        else if ((d -= 532) < 436)
            x = 458 - d, y = 642;
        else
            d -= 436, x = 22, y = 642 - d;
        circlePath(cr, x, y, 4);
        // Bulbs alternate between two yellows; 36 is even, so the pattern also holds where the
        // ring closes.
        cairo_set_source_rgb(cr, 1, 1, i % 2 ? 0.9 : 0.5);
        cairo_fill(cr);
    }
    roundedRect(cr, 112, 204, 256, 344, 22);
    setVertical(cr, 204, 548, {0.35, 0.12, 0.5, 1}, {0.55, 0.18, 0.55, 1});
    cairo_fill(cr);
    // Spotlight where the drawn prize is shown large.
    cairo_pattern_t* g = cairo_pattern_create_radial(240, 350, 10, 240, 350, 110);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.8, 0.6);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 0.8, 0);
    cairo_set_source(cr, g);
    circlePath(cr, 240, 350, 110);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

}  // namespace

// Picks the painter by "kind". Only "plain" reads further properties, each with a default; an
// unknown kind throws DrawError.
void styleScene(const Canvas& c, const Props& p) {
    std::string kind = p.str("kind");
    if (kind == "game") return gameBackground(c);
    if (kind == "title") return titleBackground(c);
    if (kind == "lottery") return lotteryBackground(c);
    if (kind == "plain") {
        return plainBackground(c, colourOf(p, "top", "violet"), colourOf(p, "bottom", "pink"),
                               uint32_t(p.num("seed", 3)), p.num("pattern", 0.18));
    }
    throw DrawError("unknown scene '" + kind + "'");
}

}  // namespace artgen
