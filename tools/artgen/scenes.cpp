// Full-screen backgrounds, the title art (fruit, logo), map pieces and the board's bars.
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

// Paints full-screen backgrounds, fruit, the logo and the map and board pieces onto a cairo
// canvas. styleScene and styleFruit choose a helper from the kind prop and throw DrawError for a
// name they do not know; the other style functions draw their picture directly. Scattered candies
// take their places from a small generator seeded on each call, so the same seed and size give the
// same picture. All helpers share one cairo context, so a changed transform or clip has to be
// undone before the next shape, and layers go down from back to front.
struct Rng {
    uint32_t s;
    // Advances the state, relying on unsigned wrap-around, and returns a value from 0 up to but
    // not including 1. Dropping the low 8 bits leaves 24, the weakest bits of this kind of
    // generator being the lowest. From s = 0 the first result is 3960563 / 16777216, about 0.236.
    double next() {
        s = s * 1664525u + 1013904223u;
        return (s >> 8) / double(1 << 24);
    }
};

// Has to come first in a background, because cairo_paint ignores paths and covers the whole clip
// area, including anything already drawn.
void skyGradient(cairo_t* cr, double h, const Rgba& top, const Rgba& bottom) {
    setVertical(cr, 0, h, top, bottom);
    cairo_paint(cr);
}

// Faint candy silhouettes scattered over a background, avoiding a calm rectangle.
void candyPattern(cairo_t* cr, double w, double h, double alpha, uint32_t seed, double calmX0,
                  double calmY0, double calmX1, double calmY1) {
    Rng rng{seed};
    for (int i = 0; i < 70; ++i) {
        // All four random numbers are drawn before the skip test below, so moving the calm
        // rectangle hides or shows candies without shifting the others. Changing the order of
        // these draws would change every picture. Sizes run from 18 to just under 44.
        double x = rng.next() * w, y = rng.next() * h, s = 18 + rng.next() * 26;
        int col = int(rng.next() * 6);
        // The rectangle is widened by the candy's own size on each side, so a candy centred
        // outside cannot reach in. With -1 for all four edges, only candies centred less than s -
        // 1 from both the left and top edges are skipped.
        if (x > calmX0 - s && x < calmX1 + s && y > calmY0 - s && y < calmY1 + s) continue;
        // The candy is drawn at full strength into a group and then faded as one image. Fading its
        // parts one by one would let the layers inside it show through each other.
        cairo_push_group(cr);
        drawCandy(cr, col, CandyKind::Plain, x, y, s);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, alpha);
    }
}

// Three puffs and a rectangle form one path with a single fill, so the overlaps are no whiter than
// the rest. The rectangle ends at y + 0.32s, level with the bottom of the middle puff, which gives
// the cloud a nearly flat base.
void cloud(cairo_t* cr, double x, double y, double s) {
    circlePath(cr, x, y, s * 0.32);
    circlePath(cr, x - s * 0.32, y + s * 0.1, s * 0.22);
    circlePath(cr, x + s * 0.34, y + s * 0.08, s * 0.25);
    cairo_rectangle(cr, x - s * 0.32, y + s * 0.05, s * 0.66, s * 0.27);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.92);
    cairo_fill(cr);
}

void hills(cairo_t* cr, double w, double h, double base, const Rgba& c, double amp, double phase) {
    cairo_move_to(cr, 0, h);
    for (double x = 0; x <= w; x += 8)
        cairo_line_to(cr, x, base - amp * (0.6 + 0.4 * std::sin(x / w * 6.28 * 1.3 + phase)));
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    setColour(cr, c);
    cairo_fill(cr);
}

void lollipop(cairo_t* cr, double x, double y, double s, int col) {
    // The stick starts at the centre of the head, and the disc drawn later hides its upper part,
    // so no gap can show between them.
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
    // An Archimedean spiral of a little over two turns, in the white and line width already set
    // for the rim. The radius ends near 0.42s, just inside the 0.45s disc, so the spiral runs into
    // the rim. The first cairo_line_to acts as a move because the path was just cleared.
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
    // Each stripe leans right by the full height, so the first must start at -h for its foot to
    // reach x 0. Starting at 0 would leave the lower left bare. Stripes are 30 wide with gaps of
    // 30.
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
    // The calm rectangle lies 5 inside the board field drawn next, so the candies stay off the
    // board and show in the bands above and below it.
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
    // The last stop has alpha 0 and a gradient keeps its end colour beyond the outer circle, so
    // painting the whole canvas changes nothing further than 160 from the centre.
    cairo_pattern_t* sun = cairo_pattern_create_radial(400, 120, 10, 400, 120, 160);
    cairo_pattern_add_color_stop_rgba(sun, 0, 1, 1, 0.8, 1);
    cairo_pattern_add_color_stop_rgba(sun, 0.3, 1, 0.92, 0.5, 0.7);
    cairo_pattern_add_color_stop_rgba(sun, 1, 1, 0.9, 0.5, 0);
    cairo_set_source(cr, sun);
    cairo_paint(cr);
    // The context holds its own reference to the pattern after cairo_set_source, so this only
    // releases the one created here.
    cairo_pattern_destroy(sun);
    cloud(cr, 70, 250, 110);
    cloud(cr, 420, 300, 90);
    cloud(cr, 250, 190, 70);
    // Hills go from far to near. Each later one has a lower base and covers the foot of the one
    // before, so swapping the calls would bury the near hills.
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
    // The glow is centred a little above the middle and fades out at 0.6 of the height, so it
    // lightens the centre and leaves the upper corners darker. It goes under the candies.
    cairo_pattern_t* glow = cairo_pattern_create_radial(
        c.width / 2.0, c.height * 0.42, 20, c.width / 2.0, c.height * 0.42, c.height * 0.6);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, 0.35);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 1, 0);
    cairo_set_source(c.cr, glow);
    cairo_paint(c.cr);
    cairo_pattern_destroy(glow);
    candyPattern(c.cr, c.width, c.height, alpha, seed, -1, -1, -1, -1);
}

void lotteryBackground(const Canvas& c) {
    cairo_t* cr = c.cr;
    plainBackground(c, {0.55, 0.25, 0.75, 1}, {0.95, 0.35, 0.55, 1}, 31, 0.12);
    // Frame behind the 5 x 6 ring of prize slots (slot centres 88 apart, 80 wide).
    roundedRect(cr, 12, 104, 456, 552, 30);
    // This dark copy has the frame's size but sits 4 lower, so only a thin strip of it shows as a
    // shadow once the opaque frame covers it.
    cairo_set_source_rgba(cr, 0.2, 0.05, 0.25, 0.35);
    cairo_fill(cr);
    roundedRect(cr, 12, 100, 456, 552, 30);
    setVertical(cr, 100, 652, {1, 0.85, 0.35, 1}, {1, 0.55, 0.15, 1});
    cairo_fill(cr);
    for (int i = 0; i < 36; ++i) {  // marquee bulbs
        // The bulbs follow a rectangle 10 inside the frame, 436 wide and 532 high. Its perimeter
        // is 1936, so the 36 bulbs are about 54 apart.
        double t = i / 36.0, per = 2 * (436 + 532);
        double d = t * per, x, y;
        // Walks clockwise from the top left corner. Each failed test takes the length of that side
        // off d, so the branches must keep this order. Bulb 9 has d = 484, which leaves 48 on the
        // right side and gives (458, 158); bulb 18 lands on the bottom right corner.
        if (d < 436)
            x = 22 + d, y = 110;
        else if ((d -= 436) < 532)
            x = 458, y = 110 + d;
        else if ((d -= 532) < 436)
            x = 458 - d, y = 642;
        else
            d -= 436, x = 22, y = 642 - d;
        circlePath(cr, x, y, 4);
        // Pale and yellow bulbs alternate. The count is even, so the pattern also holds where the
        // last bulb meets the first.
        cairo_set_source_rgb(cr, 1, 1, i % 2 ? 0.9 : 0.5);
        cairo_fill(cr);
    }
    roundedRect(cr, 112, 204, 256, 344, 22);
    // The panel fills the hole in the ring of slots. With the slots centred in the frame their
    // inner edges are at x 104 and 376, which leaves 8 free on each side of the panel.
    setVertical(cr, 204, 548, {0.35, 0.12, 0.5, 1}, {0.55, 0.18, 0.55, 1});
    cairo_fill(cr);
    // Spotlight where the drawn prize is shown large.
    cairo_pattern_t* g = cairo_pattern_create_radial(240, 350, 10, 240, 350, 110);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.8, 0.6);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 0.8, 0);
    cairo_set_source(cr, g);
    // The circle has the radius at which the gradient reaches alpha 0, so the light ends without a
    // visible edge.
    circlePath(cr, 240, 350, 110);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

}  // namespace

// Dispatches on kind. Only the plain scene reads further props; the other three have fixed colours
// and layout, so extra props have no effect on them.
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

namespace {

// The leaf grows from its base at (x, y) to a tip s away along the rotated x axis. Negative angles
// lift it, and -pi/2 points straight up. The gradient is set under the rotation, so the shading
// turns with the leaf.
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

// Needs the caller's finished outline as the current path and uses it up: the fill preserves it
// and the final stroke clears it. The gradient starts up and to the left of the centre, which puts
// the light there. The stops take only red, green and blue, so the alpha of c does not affect the
// fill.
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
    // Turns the unit circle into an ellipse with half axes rx and ry. Neither may be 0, because
    // cairo rejects a matrix it cannot invert and the context then stops drawing.
    cairo_scale(cr, rx, ry);
    circlePath(cr, 0, 0, 1);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
    cairo_fill(cr);
}

void apple(cairo_t* cr, double w, double h, const Rgba& c) {
    // The body sits below the middle to leave room for the stem, which rises to cy - 1.2r. On a
    // 100 x 100 canvas r is 40, cy is 56 and the stem ends at y 8.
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
    // The radius depends on the width alone, while the stem reaches 1.85r above cy. The canvas
    // therefore has to be about 1.2 times as high as it is wide: at 100 x 130 the stem tops out
    // near y 7.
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
    // The light is centred above cy with a larger radius because the neck makes the body reach
    // further up than down.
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
        // A fixed formula scatters the seeds, so every strawberry is alike. The sine picks the
        // side and i % 5 the row. For i = 3 the offset is about 0.28r to the right, 1.35r below
        // top.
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
    // Five leaves fan out around straight up, 0.6 radians apart. They come last so that they cover
    // the upper edge of the fruit.
    for (int i = -2; i <= 2; ++i) leaf(cr, cx, top + 4, r * 0.55, -M_PI / 2 + i * 0.6);
}

void banana(cairo_t* cr, double w, double h) {
    cairo_move_to(cr, 10, h * 0.3);
    // The lower curve bends deeper than the return curve, and the space between them is the
    // crescent. Both share their end points, which makes the two tips sharp.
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
    // Only the width and colour change here. The round cap set for the stem stays in the context,
    // so this shine line also has soft ends.
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

void watermelon(cairo_t* cr, double w, double h) {
    double cx = w / 2, cy = h / 2 + 2, rx = w / 2 - 5, ry = h / 2 - 6;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    circlePath(cr, 0, 0, 1);
    cairo_restore(cr);
    shinyFill(cr, cx, cy, std::max(rx, ry), {0.2, 0.65, 0.2, 1});
    // The ellipse has to be built again because shinyFill used up the first path, and the clip
    // below needs one.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    circlePath(cr, 0, 0, 1);
    cairo_restore(cr);
    cairo_clip(cr);
    for (int i = -4; i <= 4; ++i) {  // dark stripes
        // The stripes bow outwards from the middle one. At half height a stripe is 0.315 * i * rx
        // from the centre, so i = 3 lies at 0.945rx, just within the rind, and the clip cuts off
        // whatever passes it.
        cairo_move_to(cr, cx + i * rx * 0.24, cy - ry);
        cairo_curve_to(cr, cx + i * rx * 0.34, cy - ry * 0.3, cx + i * rx * 0.34, cy + ry * 0.3,
                       cx + i * rx * 0.24, cy + ry);
    }
    cairo_set_source_rgba(cr, 0.05, 0.35, 0.1, 0.8);
    cairo_set_line_width(cr, rx * 0.09);
    cairo_stroke(cr);
    // Without this the highlight and later drawing would stay cut to the melon's ellipse.
    cairo_reset_clip(cr);
    highlight(cr, cx - rx * 0.45, cy - ry * 0.45, rx * 0.18, ry * 0.12);
}

void melonSlice(cairo_t* cr, double w, double h) {
    double cx = w / 2, cy = 12, r = std::min(w / 2 - 6, h - 20);
    cairo_move_to(cr, cx - r, cy);
    // Going backwards from pi to 0 passes through pi/2, which is down on the screen, so this is
    // the lower half of a disc with its flat cut at the top. The two smaller discs below use the
    // same cut line and leave a rind 7 wide and a pale band 5 wide.
    cairo_arc_negative(cr, cx, cy, r, M_PI, 0);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.15, 0.6, 0.2);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.05, 0.35, 0.1);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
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
        // Seven seeds run from right to left between 0.15 and 0.84 of the half circle, alternating
        // between an outer and an inner row. Turning each by its own angle points its long axis at
        // the centre of the cut.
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

// Picks the fruit by kind. Only the apple takes its colour from the props, with red as the
// fallback; the others have their colours built in.
void styleFruit(const Canvas& c, const Props& p) {
    std::string kind = p.str("kind");
    double w = c.width, h = c.height;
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
        // The high bits of the lead byte give the character's length: 0xE7 masked with 0xF0 is
        // 0xE0, so it takes 3 bytes. Anything unmatched counts as 4. The step is at least 1, so
        // the loop ends, and substr shortens a character cut off at the end of the text.
        size_t n = (text[i] & 0x80) == 0      ? 1
                   : (text[i] & 0xE0) == 0xC0 ? 2
                   : (text[i] & 0xF0) == 0xE0 ? 3
                                              : 4;
        chars.push_back(text.substr(i, n));
        i += n;
    }
    // The lower limit of 1 avoids dividing by zero for an empty text. With w = 440 and four
    // characters the step is 90 and the centres are at x 85, 175, 265 and 355.
    double step = (w - 80) / std::max<size_t>(1, chars.size());
    for (size_t i = 0; i < chars.size(); ++i) {
        double x = 40 + step * (i + 0.5), y = h / 2 - 8 + (i % 2 ? 6 : -6);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        // Even characters sit 6 higher and lean left, odd ones sit 6 lower and lean right, which
        // makes the word bounce. Moving the origin first lets each turn about its own centre.
        cairo_rotate(cr, (i % 2 ? 0.08 : -0.08));
        TextStyle t = captionStyle(p.num("size", 92), {1, 1, 1, 1}, step + 10);
        t.outlineWidth = 11;
        t.outline = {0.4, 0.05, 0.25, 1};
        // Each character is drawn twice. This pass has a wide dark outline and lies 3 lower; the
        // next covers it with a narrower white outline, so the dark edge remains as a rim and
        // shadow.
        drawText(cr, chars[i], 0, 3, t);
        t.outlineWidth = 6;
        t.outline = {1, 1, 1, 1};
        // The colour index runs 0, 2, 4 and repeats, so characters next to each other differ.
        t.fill = candyColour(int(i) == 2 ? 4 : int(i) * 2 % 6);
        drawText(cr, chars[i], 0, 0, t);
        cairo_restore(cr);
    }
    // The ribbon is optional. It is drawn after the plate and characters because it overlaps the
    // bottom of the plate, with its text centred at h - 26.
    if (p.has("sub")) {
        TextStyle s = captionStyle(24, {0.45, 0.1, 0.35, 1}, w - 120);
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

// Everything but the star is placed from the bottom edge, so the figure stands on the ground at
// any height while the star stays at y 8. The feet come first so that the body covers their tops.
void styleRole(const Canvas& c, const Props&) {
    cairo_t* cr = c.cr;
    double w = c.width, h = c.height;
    for (int side = -1; side <= 1; side += 2) {  // feet
        cairo_save(cr);
        cairo_translate(cr, w / 2 + side * 9, h - 6);
        cairo_scale(cr, 1.4, 0.8);
        circlePath(cr, 0, 0, 5);
        cairo_restore(cr);
        cairo_set_source_rgb(cr, 0.45, 0.15, 0.25);
        cairo_fill(cr);
    }
    drawCandy(cr, 0, CandyKind::Plain, w / 2, h - 30, 44);
    for (int side = -1; side <= 1; side += 2) {  // eyes
        circlePath(cr, w / 2 + side * 7, h - 33, 5);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
        // The pupil is 1 right of and 1 below the middle of the white, so the figure seems to look
        // down to the side.
        circlePath(cr, w / 2 + side * 7 + 1, h - 32, 2.6);
        cairo_set_source_rgb(cr, 0.1, 0.05, 0.1);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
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

// The bubble takes y 2 to 28 and the fist begins at 30, so those parts are fixed and only the
// finger grows with the canvas height.
void styleHand(const Canvas& c, const Props& p) {
    cairo_t* cr = c.cr;
    double w = c.width, h = c.height;
    // A caption bubble with a hand under it pointing down at the level node.
    glossyBox(cr, 2, 2, w - 4, 26, 13, colourOf(p, "colour", "orange"), 3);
    TextStyle t = captionStyle(14, {0.5, 0.2, 0, 1}, w - 10);
    drawText(cr, p.str("text"), w / 2, 13.5, t);
    double hx = w / 2;
    roundedRect(cr, hx - 11, 30, 22, 16, 7);     // fist
    roundedRect(cr, hx - 5, 38, 10, h - 40, 5);  // finger
    cairo_set_source_rgb(cr, 0.6, 0.3, 0.2);     // outline the two as one shape
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    cairo_set_source_rgb(cr, 1, 0.85, 0.7);
    cairo_fill(cr);
}

// Both axes use the width, so the ring is centred only on a square canvas.
void styleSpinner(const Canvas& c, const Props&) {
    cairo_t* cr = c.cr;
    double w = c.width;
    for (int i = 0; i < 6; ++i) {
        double a = i * M_PI / 3 - M_PI / 2;
        drawCandy(cr, i, CandyKind::Plain, w / 2 + std::cos(a) * w * 0.34,
                  w / 2 + std::sin(a) * w * 0.34, w * 0.3);
    }
}

void styleMapIcon(const Canvas& c, const Props& p) {
    cairo_t* cr = c.cr;
    double w = c.width, h = c.height;
    Rgba col = colourOf(p, "colour", "pink");
    double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 3;
    circlePath(cr, cx, cy + 2, r);
    cairo_set_source_rgba(cr, 0.2, 0.05, 0.1, 0.4);
    cairo_fill(cr);
    circlePath(cr, cx, cy, r);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    // The smaller radius leaves a white ring around the coloured disc. The gradient still spans
    // the full radius, so its end shades are not quite reached.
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
    // The badge appears only when the prop is exactly "1", and it comes last so that it lies over
    // the rim at the top right.
    if (p.str("clock") == "1") iconOrThrow(cr, "clock", w - 12, 12, 22);
}

// The outline follows the canvas, but the boxes and track have fixed positions. They reach x 454
// and y 144, so a smaller canvas would cut them off.
void styleHudTop(const Canvas& c, const Props& p) {
    cairo_t* cr = c.cr;
    double w = c.width, h = c.height;
    Rgba col = colourOf(p, "colour", "violet");
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, w, 0);
    cairo_line_to(cr, w, h - 26);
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
    // The track is 4 longer than the bar at each end, 166 to 454 around 170 to 450, and is centred
    // on the bar's y of 85.
    cairo_set_source_rgba(cr, 0.1, 0.02, 0.2, 0.5);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Boxes behind the target and the score numbers.
    roundedRect(cr, 236, 18, 176, 40, 20);
    roundedRect(cr, 236, 106, 148, 38, 19);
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
    // This quarter circle runs from (0, 30) up to (30, 0). Only the top corners are rounded, as
    // the lower edge lies on the canvas border.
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
    cairo_scale(cr, 1, 0.32);
    circlePath(cr, 0, 0, w / 2 - 2);
    cairo_restore(cr);
    setColour(cr, shade(col, -0.45));
    cairo_fill(cr);
    // The disc has fixed numbers and hangs from the top, spanning y 3 to 77 like its gradient,
    // while the base follows the bottom edge. It is drawn second so that it stands on the base.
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
    // The inner panel starts 12 from the top but ends 18 above the bottom, so the frame looks
    // thicker below.
    roundedRect(cr, 12, 12, w - 24, h - 30, 20);
    setVertical(cr, 12, h - 18, shade(col, 0.55), shade(col, 0.3));
    cairo_fill(cr);
    for (int i = 0; i < 5; ++i) {  // candy-cane studs along the edge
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
            cairo_line_to(cr, x, h - 16 - 6 * std::sin(x * 0.11));
            // Tips lie between h - 34 and h - 26, just inside the gradient that starts at h - 36,
            // so the light green falls on the blades.
            cairo_line_to(cr, x + 6, h - 26 - 8 * std::fabs(std::sin(x * 0.07)));
        }
        cairo_line_to(cr, w, h);
        cairo_close_path(cr);
        setVertical(cr, h - 36, h, {0.55, 0.9, 0.35, 1}, {0.25, 0.6, 0.15, 1});
        cairo_fill(cr);
        for (int i = 0; i < 12; ++i) {
            // The i % 3 term breaks up the even spacing of 40. The last flower is at x 474, so the
            // row has a fixed length and does not stretch with the canvas.
            double x = 20 + i * 40 + (i % 3) * 7;
            circlePath(cr, x, h - 12 - (i % 2) * 4, 3.5);
            setColour(cr, shade(candyColour(i), 0.3));
            cairo_fill(cr);
        }
        return;
    }
    setVertical(cr, 0, h, {0.3, 0.1, 0.4, 0}, {0.3, 0.1, 0.4, 0.55});
    cairo_paint(cr);
}

}  // namespace artgen
