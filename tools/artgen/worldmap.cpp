/*
 * Paints a tall candy-themed map with cairo in back-to-front layers and copies square tiles out of
 * the finished picture. The level table counts y from the bottom while cairo counts it from the
 * top, so positions are flipped once on the way in, and region borders stay in bottom-up units
 * until they are used. drawWorldMap() samples the road curve once and hands the same points to the
 * scenery, which keeps clear of them, and to the road painter. Scenery placement comes from one
 * seeded generator passed along by reference, so an extra or missing draw shifts everything placed
 * after it.
 */
#include "worldmap.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "MapLevelPositions.h"
#include "paint.h"

namespace artgen {

namespace {

struct Pt {
    double x, y;
};

// Flips the table's bottom-up y into cairo's top-down y: a stored y of 150 becomes 4000 - 150 =
// 3850. i is zero-based, so level 1 is node 0.
Pt node(int i) {
    return {double(temko::kMapLevelPositions[i].x),
            double(kMapHeight - temko::kMapLevelPositions[i].y)};
}

// The road as a dense polyline: a Catmull-Rom curve through every node, with a lead-in
// before level 1 and a short run past level 100.
std::vector<Pt> roadPoints() {
    // Holds 102 control points: the lead-in, 100 nodes and the run-out. That gives 101 segments of
    // 16 samples plus the closing point, 1617 points in all.
    std::vector<Pt> ctrl;
    ctrl.push_back({60, double(kMapHeight - 150)});
    for (int i = 0; i < 100; ++i) ctrl.push_back(node(i));
    ctrl.push_back({260, double(kMapHeight - 3700)});
    std::vector<Pt> out;
    for (size_t i = 0; i + 1 < ctrl.size(); ++i) {
        // A segment runs from p1 to p2, while p0 and p3 only shape its tangents. At the two ends
        // the missing neighbour is replaced by the end point itself, which keeps the indices in
        // range.
        Pt p0 = ctrl[i ? i - 1 : 0], p1 = ctrl[i], p2 = ctrl[i + 1];
        Pt p3 = ctrl[i + 2 < ctrl.size() ? i + 2 : i + 1];
        for (int k = 0; k < 16; ++k) {
            // t stops at 15/16 because the next segment's t = 0 yields exactly that shared control
            // point; going to 1 would store it twice.
            double t = k / 16.0, t2 = t * t, t3 = t2 * t;
            auto f = [&](double a, double b, double c, double d) {
                return 0.5 * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 +
                              (-a + 3 * b - 3 * c + d) * t3);
            };
            out.push_back({f(p0.x, p1.x, p2.x, p3.x), f(p0.y, p1.y, p2.y, p3.y)});
        }
    }
    // No segment follows the last one, so its end point has to be added by hand.
    out.push_back(ctrl.back());
    return out;
}

// Deterministic pseudo-random numbers for the scenery.
struct Rng {
    // The whole state of the sequence. Pass the generator by reference, since a copy would replay
    // the same numbers.
    uint32_t s;
    double next() {
        // Unsigned overflow wraps modulo 2^32, which is part of the recurrence and well defined.
        s = s * 1664525u + 1013904223u;
        // Drops the low 8 bits, the weakest ones in this kind of generator, and scales the other
        // 24 to [0, 1). As 1 is never reached, int(next() * 6) stays within 0..5.
        return (s >> 8) / double(1 << 24);
    }
};

// The ten regions (bottom to top): ground colours and the kind of scenery.
enum class Deco { Flower, Tree, Lolly, Cane, Choco, Pine, Cone, Cloud, Balloon, Planet };
struct Region {
    // 0xRRGGBB colours at the region's upper and lower edge as seen on the map.
    unsigned top, bottom;
    Deco deco;
};
const Region kRegions[10] = {
    {0x9ee86a, 0x6fd155, Deco::Flower},  {0xb8ee7a, 0x8fdc62, Deco::Tree},
    {0xffc6e0, 0xff9fcb, Deco::Lolly},   {0xffd9b0, 0xffbf86, Deco::Cane},
    {0xd9a273, 0xc68652, Deco::Choco},   {0xeaf6ff, 0xcde8fb, Deco::Pine},
    {0xc9f5e4, 0xa6ebd2, Deco::Cone},    {0xbfe6ff, 0x9fd6ff, Deco::Cloud},
    {0xd6c4ff, 0xb7a0f5, Deco::Balloon}, {0x3b3578, 0x26215a, Deco::Planet},
};

// Map y (from the bottom) where region k ends: halfway between level 10k and 10k + 1.
double regionEnd(int k) {
    // The last region ends at the map's top edge. Without this case k = 9 would read entry 100,
    // while the nodes used here are 0..99.
    if (k >= 9) return kMapHeight;
    return (temko::kMapLevelPositions[10 * k + 9].y + temko::kMapLevelPositions[10 * k + 10].y) /
           2.0;
}

// Splits 0xRRGGBB into opaque channels from 0 to 1; 0xff9fcb gives red 255 / 255 = 1 and green 159
// / 255, about 0.62.
Rgba hexc(unsigned v) {
    return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0, 1};
}

void ground(cairo_t* cr) {
    // The gradient runs from the bottom edge to the top edge, so a stop's offset is simply the
    // bottom-up y divided by the map height.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, kMapHeight, 0, 0);
    double from = 0;
    for (int k = 0; k < 10; ++k) {
        double to = regionEnd(k);
        Rgba b = hexc(kRegions[k].bottom), t = hexc(kRegions[k].top);
        // Each region's stops sit 70 inside its borders, so neighbouring colours melt into each
        // other over 140 pixels. The first region starts at offset 0, having nothing below it to
        // blend with.
        double blend = 70;
        cairo_pattern_add_color_stop_rgb(p, std::min(1.0, (from + (k ? blend : 0)) / kMapHeight),
                                         b.r, b.g, b.b);
        cairo_pattern_add_color_stop_rgb(p, std::max(0.0, (to - blend) / kMapHeight), t.r, t.g,
                                         t.b);
        from = to;
    }
    cairo_set_source(cr, p);
    cairo_paint(cr);
    // The context holds its own reference to the pattern, so this only gives up the local one.
    cairo_pattern_destroy(p);
}

// Measures to the sampled points of the centre line, not to the painted edge, so callers must add
// the road's half width themselves. An empty road returns 1e9, which counts as far away from
// everything.
double distanceToRoad(const std::vector<Pt>& road, double x, double y) {
    double best = 1e9;
    for (const Pt& p : road) best = std::min(best, std::hypot(p.x - x, p.y - y));
    return best;
}

// s scales the whole drawing around (x, y). The trunk ends at y + 0.35 s, about where decorate()
// centres the shadow at y + 0.36 s.
void tree(cairo_t* cr, double x, double y, double s, const Rgba& leaf) {
    cairo_rectangle(cr, x - s * 0.08, y - s * 0.1, s * 0.16, s * 0.45);
    cairo_set_source_rgb(cr, 0.55, 0.33, 0.15);
    cairo_fill(cr);
    circlePath(cr, x, y - s * 0.3, s * 0.36);
    circlePath(cr, x - s * 0.22, y - s * 0.12, s * 0.25);
    circlePath(cr, x + s * 0.22, y - s * 0.12, s * 0.25);
    setColour(cr, shade(leaf, -0.45));  // one outline around the whole crown
    cairo_set_line_width(cr, 3);
    // Stroking before filling lets the fill cover the inner half of the line and the arcs where
    // the three circles overlap.
    cairo_stroke_preserve(cr);
    setColour(cr, leaf);
    cairo_fill(cr);
    circlePath(cr, x - s * 0.1, y - s * 0.42, s * 0.1);
    setColour(cr, shade(leaf, 0.35));
    cairo_fill(cr);
}

void lolly(cairo_t* cr, double x, double y, double s, int c) {
    cairo_rectangle(cr, x - s * 0.04, y - s * 0.2, s * 0.08, s * 0.6);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    circlePath(cr, x, y - s * 0.35, s * 0.3);
    setColour(cr, candyColour(c));
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_set_line_width(cr, s * 0.06);
    cairo_stroke(cr);
    // With no current point the first cairo_line_to() below acts as a move, so the spiral starts
    // at the disc's centre without a stray line leading to it.
    cairo_new_path(cr);
    // The radius grows with the angle and nears 0.025 * 12 = 0.3 s, the disc's own radius, after
    // almost two turns. The white source and line width of the rim are still in force.
    for (double a = 0; a < 12; a += 0.2) {
        double r = s * 0.025 * a;
        cairo_line_to(cr, x + r * std::cos(a), y - s * 0.35 + r * std::sin(a));
    }
    cairo_stroke(cr);
}

void cane(cairo_t* cr, double x, double y, double s) {
    cairo_move_to(cr, x, y + s * 0.4);
    cairo_line_to(cr, x, y - s * 0.2);
    // With y pointing down, the angles from pi to 2 pi pass over the top, so the hook leaves the
    // stick's upper end and bends to the right.
    cairo_arc(cr, x + s * 0.15, y - s * 0.2, s * 0.15, M_PI, 2 * M_PI);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, s * 0.13);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_stroke_preserve(cr);
    double dash[] = {s * 0.08, s * 0.08};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_source_rgb(cr, 0.95, 0.2, 0.3);
    cairo_stroke(cr);
    // The dash pattern is context state and would otherwise break up the outlines of later pieces.
    cairo_set_dash(cr, nullptr, 0, 0);
}

void pine(cairo_t* cr, double x, double y, double s) {
    // Tiers go from the lowest and widest (half width 0.45 s) to the highest (0.25 s), each
    // overlapping the one below.
    for (int i = 0; i < 3; ++i) {
        double w = s * (0.45 - i * 0.1), top = y - s * (0.25 + i * 0.22);
        cairo_move_to(cr, x - w, top + s * 0.3);
        cairo_line_to(cr, x, top - s * 0.12);
        cairo_line_to(cr, x + w, top + s * 0.3);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, 0.2, 0.55, 0.45);
        cairo_fill(cr);
        // The snow shares the tier's apex. At its lower edge the green is 0.24 / 0.42 = 0.57 w
        // wide to each side, so 0.6 w just covers it.
        cairo_move_to(cr, x - w * 0.6, top + s * 0.12);
        cairo_line_to(cr, x, top - s * 0.12);
        cairo_line_to(cr, x + w * 0.6, top + s * 0.12);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
    }
}

void cone(cairo_t* cr, double x, double y, double s, int c) {
    cairo_move_to(cr, x - s * 0.22, y - s * 0.15);
    cairo_line_to(cr, x, y + s * 0.4);
    cairo_line_to(cr, x + s * 0.22, y - s * 0.15);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.93, 0.7, 0.38);
    cairo_fill(cr);
    // Drawn after the wafer so that the ball, reaching down to y + 0.02 s, hides the wafer's flat
    // top at y - 0.15 s.
    circlePath(cr, x, y - s * 0.22, s * 0.24);
    setColour(cr, shade(candyColour(c), 0.45));
    cairo_fill(cr);
    circlePath(cr, x, y - s * 0.5, s * 0.06);
    cairo_set_source_rgb(cr, 0.95, 0.15, 0.25);
    cairo_fill(cr);
}

void cloud(cairo_t* cr, double x, double y, double s, double alpha) {
    // All three circles go into one path and one fill; separate fills would show the overlaps as
    // more opaque whenever alpha is below 1.
    circlePath(cr, x, y, s * 0.3);
    circlePath(cr, x - s * 0.3, y + s * 0.08, s * 0.22);
    circlePath(cr, x + s * 0.32, y + s * 0.06, s * 0.24);
    cairo_set_source_rgba(cr, 1, 1, 1, alpha);
    cairo_fill(cr);
}

void balloon(cairo_t* cr, double x, double y, double s, int c) {
    // The string comes first, so the body, whose lower end is at y + 0.02 s, covers the place
    // where it starts.
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x - s * 0.1, y + s * 0.2, x + s * 0.1, y + s * 0.3, x, y + s * 0.45);
    cairo_set_source_rgb(cr, 0.5, 0.45, 0.6);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, x, y - s * 0.22);
    cairo_scale(cr, 0.85, 1);
    circlePath(cr, 0, 0, s * 0.24);
    // cairo_restore() undoes the scaling but keeps the path, which was already transformed as it
    // was built, so the oval survives for the fill.
    cairo_restore(cr);
    setColour(cr, candyColour(c));
    cairo_fill(cr);
    circlePath(cr, x - s * 0.07, y - s * 0.3, s * 0.05);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    cairo_fill(cr);
}

void planet(cairo_t* cr, double x, double y, double s, int c) {
    circlePath(cr, x, y, s * 0.26);
    setColour(cr, shade(candyColour(c), 0.1));
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, -0.35);
    cairo_scale(cr, 1, 0.3);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, s * 0.45, 0, 2 * M_PI);
    // Restoring before the stroke keeps the ring's line equally thick all round; under the 0.3
    // scale it would be squashed along with the ellipse.
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 1, 0.95, 0.8, 0.85);
    cairo_set_line_width(cr, s * 0.05);
    cairo_stroke(cr);
}

void chocoBlock(cairo_t* cr, double x, double y, double s) {
    roundedRect(cr, x - s * 0.3, y - s * 0.22, s * 0.6, s * 0.44, s * 0.06);
    cairo_set_source_rgb(cr, 0.42, 0.22, 0.1);
    cairo_fill(cr);
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j) {
            // Squares repeat every 0.19 s across and 0.2 s down, which leaves gaps of 0.04 s in
            // both directions.
            roundedRect(cr, x - s * 0.27 + j * s * 0.19, y - s * 0.19 + i * s * 0.2, s * 0.15,
                        s * 0.16, s * 0.03);
            cairo_set_source_rgb(cr, 0.55, 0.3, 0.15);
            cairo_fill(cr);
        }
}

void decorate(cairo_t* cr, Deco deco, double x, double y, double s, Rng& rng) {
    // Drawn for every kind, even those that ignore the colour. Flower and Planet take a second
    // number below, so changing a region's kind can also alter the scenery placed after it.
    int c = int(rng.next() * 6);
    if (deco != Deco::Cloud && deco != Deco::Balloon && deco != Deco::Planet) {
        cairo_save(cr);  // a soft shadow grounds everything that stands on the map
        cairo_translate(cr, x, y + s * 0.36);
        cairo_scale(cr, 1, 0.3);
        circlePath(cr, 0, 0, s * 0.3);
        cairo_restore(cr);
        cairo_set_source_rgba(cr, 0.15, 0.1, 0.2, 0.18);
        cairo_fill(cr);
    }
    switch (deco) {
        case Deco::Flower:
            if (rng.next() < 0.5) {
                tree(cr, x, y, s, {0.25, 0.65, 0.25, 1});
            } else {
                // Five petals at steps of 1.256 radians, about a fifth of a full turn.
                for (int p = 0; p < 5; ++p)
                    circlePath(cr, x + std::cos(p * 1.256) * s * 0.12,
                               y + std::sin(p * 1.256) * s * 0.12, s * 0.09);
                setColour(cr, shade(candyColour(c), 0.3));
                cairo_fill(cr);
                circlePath(cr, x, y, s * 0.07);
                cairo_set_source_rgb(cr, 1, 0.9, 0.3);
                cairo_fill(cr);
            }
            break;
        case Deco::Tree:
            tree(cr, x, y, s, shade(candyColour(3), -0.15));
            break;
        case Deco::Lolly:
            lolly(cr, x, y, s, c);
            break;
        case Deco::Cane:
            cane(cr, x, y, s);
            break;
        case Deco::Choco:
            chocoBlock(cr, x, y, s);
            break;
        case Deco::Pine:
            pine(cr, x, y, s);
            break;
        case Deco::Cone:
            cone(cr, x, y, s, c);
            break;
        case Deco::Cloud:
            cloud(cr, x, y, s, 0.9);
            break;
        case Deco::Balloon:
            balloon(cr, x, y, s, c);
            break;
        case Deco::Planet:
            // About three in ten become planets, the others small stars.
            if (rng.next() < 0.3)
                planet(cr, x, y, s, c);
            else {
                starPath(cr, x, y, s * 0.12, 0.4, 4);
                cairo_set_source_rgba(cr, 1, 1, 0.85, 0.9);
                cairo_fill(cr);
            }
            break;
    }
}

void gumdrop(cairo_t* cr, double x, double y, double s, int c) {
    cairo_move_to(cr, x - s * 0.3, y + s * 0.2);
    cairo_curve_to(cr, x - s * 0.32, y - s * 0.3, x + s * 0.32, y - s * 0.3, x + s * 0.3,
                   y + s * 0.2);
    cairo_close_path(cr);
    setColour(cr, shade(candyColour(c), 0.15));
    cairo_fill_preserve(cr);
    setColour(cr, shade(candyColour(c), -0.4));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Five dots spread evenly from x - 0.15 s to x + 0.15 s, with every second one raised by 0.1
    // s.
    for (int i = 0; i < 5; ++i) {
        circlePath(cr, x - s * 0.15 + i * s * 0.075, y - s * 0.02 - (i % 2) * s * 0.1, s * 0.025);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
        cairo_fill(cr);
    }
}

// Large soft patches of a darker ground shade give each region some relief.
void patches(cairo_t* cr, Rng& rng) {
    for (int k = 0; k < 10; ++k) {
        double lo = k ? regionEnd(k - 1) : 0, hi = regionEnd(k);
        // One patch per 40 pixels of region height, so a region 400 high gets 10.
        int count = int((hi - lo) / 40);
        for (int i = 0; i < count; ++i) {
            double x = rng.next() * kMapWidth, y = kMapHeight - (lo + rng.next() * (hi - lo));
            double r = 40 + rng.next() * 70;
            cairo_save(cr);
            cairo_translate(cr, x, y);
            // Flattens the circle into a wide ellipse: the largest radius, just under 110, spans
            // nearly 198 to each side and 77 up and down, so patches may spill over region
            // borders.
            cairo_scale(cr, 1.8, 0.7);
            circlePath(cr, 0, 0, r);
            cairo_restore(cr);
            Rgba c = hexc(kRegions[k].bottom);
            // The top region's ground is already very dark, so its patches are shaded in the
            // opposite direction to stand out.
            setColour(cr, withAlpha(k == 9 ? shade(c, 0.15) : shade(c, -0.08), 0.35));
            cairo_fill(cr);
        }
    }
}

void scenery(cairo_t* cr, const std::vector<Pt>& road) {
    // The fixed seed makes each run paint the same map. The patches draw from this generator
    // first, so changing their number moves the speckles and the pieces too.
    Rng rng{12345};
    patches(cr, rng);
    // Speckle texture first, then the larger pieces.
    for (int k = 0; k < 10; ++k) {
        double lo = k ? regionEnd(k - 1) : 0, hi = regionEnd(k);
        int count = int((hi - lo) * 0.5);
        for (int i = 0; i < count; ++i) {
            double x = rng.next() * kMapWidth, y = kMapHeight - (lo + rng.next() * (hi - lo));
            circlePath(cr, x, y, 2 + rng.next() * 3);
            Rgba c = hexc(kRegions[k].top);
            setColour(cr, k == 9 ? Rgba{1, 1, 1, 0.7} : withAlpha(shade(c, -0.12), 0.6));
            cairo_fill(cr);
        }
    }
    for (int k = 0; k < 10; ++k) {
        double lo = k ? regionEnd(k - 1) : 0, hi = regionEnd(k);
        // This is the number of attempts, not of pieces: a region 400 high gets int(400 * 1200 /
        // 5500) = 87, and those that land near the road are dropped without a retry.
        int count = int((hi - lo) * kMapWidth / 5500);
        for (int i = 0; i < count; ++i) {
            double x = 20 + rng.next() * (kMapWidth - 40);
            // Keeps 30 pixels clear of both region borders; in a region 400 high y falls between
            // 30 and 370 above its lower edge. The minimum of 1 stops the span from turning zero
            // or negative in a very low region.
            double y = kMapHeight - (lo + 30 + rng.next() * std::max(1.0, hi - lo - 60));
            double s = 44 + rng.next() * 46;
            // The margin grows with the piece: at s = 60 its centre must be at least 70 from the
            // road's centre line, which also leaves room for the level pads.
            if (distanceToRoad(road, x, y) < s * 0.5 + 40) continue;
            Deco d = kRegions[k].deco;
            // Sweet regions mix in gumdrops for variety.
            bool sweet = d == Deco::Lolly || d == Deco::Cane || d == Deco::Choco;
            // The extra number is drawn only in sweet regions, because the test stops early
            // elsewhere.
            if (sweet && rng.next() < 0.3)
                gumdrop(cr, x, y, s * 0.8, int(rng.next() * 6));
            else
                decorate(cr, d, x, y, s, rng);
        }
    }
}

void roadPath(cairo_t* cr, const std::vector<Pt>& road) {
    // Clears leftovers so that the first cairo_line_to() starts the road instead of joining it to
    // an older path.
    cairo_new_path(cr);
    for (const Pt& p : road) cairo_line_to(cr, p.x, p.y);
}

void road(cairo_t* cr, const std::vector<Pt>& pts) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    roadPath(cr, pts);
    cairo_save(cr);
    cairo_translate(cr, 0, 4);
    cairo_set_source_rgba(cr, 0.2, 0.1, 0.15, 0.25);
    cairo_set_line_width(cr, 40);
    cairo_stroke(cr);
    cairo_restore(cr);
    // The stroke above consumed the path and cairo_restore() does not bring it back, so it is
    // built again. The next two strokes preserve it for the layer that follows.
    roadPath(cr, pts);
    cairo_set_source_rgb(cr, 0.62, 0.36, 0.2);
    cairo_set_line_width(cr, 38);
    cairo_stroke_preserve(cr);
    cairo_set_source_rgb(cr, 1, 0.93, 0.78);
    // 30 on top of 38 leaves a brown rim 4 wide on each side.
    cairo_set_line_width(cr, 30);
    cairo_stroke_preserve(cr);
    // Dashes of nearly zero length with round caps come out as dots 9 across, one every 22.1 units
    // along the road.
    double dash[] = {0.1, 22};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_source_rgb(cr, 1, 0.55, 0.7);
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
    // Back to solid lines before the pad outlines are stroked.
    cairo_set_dash(cr, nullptr, 0, 0);
    // A round stepping pad under every level button.
    for (int i = 0; i < 100; ++i) {
        Pt p = node(i);
        // Reaches 41 below the node, while the pad with half its outline reaches 39, so a thin
        // crescent of shadow shows underneath.
        circlePath(cr, p.x, p.y + 3, 38);
        cairo_set_source_rgba(cr, 0.2, 0.1, 0.15, 0.3);
        cairo_fill(cr);
        circlePath(cr, p.x, p.y, 37);
        cairo_set_source_rgb(cr, 1, 0.98, 0.92);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.62, 0.36, 0.2);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
}

}  // namespace

void drawWorldMap(cairo_t* cr) {
    ground(cr);
    // Must come before the scenery, which measures its distance from these points; sharing them
    // with road() keeps the cleared strip and the painted road together.
    std::vector<Pt> pts = roadPoints();
    scenery(cr, pts);
    road(cr, pts);
}

void drawMapTile(cairo_t* cr, cairo_surface_t* map, int n) {
    // Tile 1 gives column 0, row 0 and top 3600; tile 5 gives left 400 and top 3200; tile 30 gives
    // left 800 and top 0.
    int col = (n - 1) % 3, row = (n - 1) / 3;
    double left = col * kMapTile, top = kMapHeight - (row + 1) * kMapTile;
    // The negative offset shifts the map so that the tile's top-left corner lands on the canvas
    // origin; the canvas edges cut off the rest.
    cairo_set_source_surface(cr, map, -left, -top);
    cairo_paint(cr);
}

}  // namespace artgen
