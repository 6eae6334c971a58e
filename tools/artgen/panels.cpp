// Panels, banners, plaques, badges, tiles, bars of the map screen and diamond packs.
#include <algorithm>
#include <cmath>

#include "icons.h"
#include "style_util.h"

namespace artgen {

// Draws the larger framed pieces: panels, banners, plaques, badges, tiles, a status bar and
// shop-style packs. Each function works from back to front, because cairo paints later shapes over
// earlier ones: box or shadow first, then decoration, icons and caption. Borders and caption
// outlines are mostly shades of one base colour, so changing that option recolours the piece. Many
// margins are fixed pixel values while other sizes follow the height, so a change of canvas size
// does not scale everything evenly.
void stylePanel(const Canvas& c, const Props& p) {
    cairo_t* cr = c.cr;
    double w = c.width, h = c.height;
    Rgba frame = colourOf(p, "frame", "pink"), body = colourOf(p, "colour", "cream");
    // Corners take 12% of the shorter side up to 34 pixels, a limit reached at about 284.
    double r = std::min(34.0, std::min(w, h) * 0.12);
    // The shadow ends 2 pixels above the bottom edge and the frame 5 above it, so a 3 pixel strip
    // shows below.
    roundedRect(cr, 3, 5, w - 6, h - 7, r);
    cairo_set_source_rgba(cr, 0.25, 0.05, 0.15, 0.35);
    cairo_fill(cr);
    roundedRect(cr, 3, 3, w - 6, h - 8, r);
    setVertical(cr, 3, h - 5, shade(frame, 0.3), shade(frame, -0.2));
    cairo_fill_preserve(cr);
    setColour(cr, shade(frame, -0.5));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    double in = 13;
    roundedRect(cr, in, in, w - 2 * in, h - 2 * in - 2, r - 8);
    setVertical(cr, in, h - in, shade(body, 0.4), shade(body, -0.06));
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    // Faint polka dots keep large panels from looking flat.
    for (double y = in + 14; y < h - in; y += 28)
        for (double x = in + 14 + (int(y / 28) % 2) * 14; x < w - in; x += 28) {
            circlePath(cr, x, y, 3.5);
            setColour(cr, withAlpha(shade(frame, 0.2), 0.12));
            cairo_fill(cr);
        }
    cairo_restore(cr);
    setColour(cr, shade(frame, -0.35));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    glossBox(cr, 3, 3, w - 6, in * 2, r, 0.25);
    std::string title = p.str("title");
    if (!title.empty()) {
        Rgba rib = colourOf(p, "titlecolour", "orange");
        TextStyle t = captionStyle(p.num("titlesize", 28), shade(rib, -0.55), w - 110);
        double tw, th;
        // Measured before any shrinking, so the ribbon can follow the natural width of the title.
        measureText(title, t, tw, th);
        // The ribbon allows 35 pixels on each side of the title, is normally at least 160 wide and
        // never exceeds w - 40. On a 400 wide panel a 150 title gives 220, a 50 one 160 and a 400
        // one 360.
        double bw = std::min(w - 40, std::max(160.0, tw + 70)), bh = 50;
        double bx = (w - bw) / 2, by = p.num("titley", 8);
        for (int side = -1; side <= 1; side += 2) {  // folded ribbon ends
            // Each end starts 14 pixels outside the ribbon and runs 30 inwards, so 16 are hidden
            // under the box drawn afterwards. `side` mirrors the shape, and the last point cuts
            // the notch.
            double ex = side < 0 ? bx - 14 : bx + bw + 14;
            cairo_move_to(cr, ex, by + 12);
            cairo_line_to(cr, ex - side * 30, by + 12);
            cairo_line_to(cr, ex - side * 30, by + bh + 8);
            cairo_line_to(cr, ex, by + bh + 8);
            cairo_line_to(cr, ex - side * 10, by + 10 + (bh - 4) / 2 + 6);
            cairo_close_path(cr);
            setColour(cr, shade(rib, -0.25));
            cairo_fill_preserve(cr);
            setColour(cr, shade(rib, -0.55));
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        }
        glossyBox(cr, bx, by, bw, bh, 14, rib, 5);
        drawText(cr, title, w / 2, by + (bh - 5) / 2, t);
    }
}

void styleBanner(const Canvas& c, const Props& p) {
    cairo_t* cr = c.cr;
    double w = c.width, h = c.height;
    Rgba col = colourOf(p, "colour", "pink");
    std::string shape = p.str("shape", "bubble");
    double size = p.num("size", h * 0.36);
    // Each shape branch sets this to the middle of its own body; the icon and the caption below
    // both line up on it.
    double textY = h / 2;
    if (shape == "ribbon") {
        // With star sockets the ribbon sits lower, leaving room for the sockets on its top edge.
        bool slots = p.str("slots") == "1";
        double top = h * (slots ? 0.3 : 0.22), bot = h * (slots ? 0.9 : 0.86);
        for (int side = -1; side <= 1; side += 2) {
            // The tails run from 4 to 54 pixels from each edge and the box starts at 30, so it
            // must be drawn after them to cover their inner 24 pixels.
            double ex = side < 0 ? 4 : w - 4, ix = side < 0 ? 54 : w - 54;
            cairo_move_to(cr, ex, top + 18);
            cairo_line_to(cr, ix, top + 18);
            cairo_line_to(cr, ix, bot + 8);
            cairo_line_to(cr, ex, bot + 8);
            cairo_line_to(cr, ex - side * 18, (top + bot) / 2 + 13);
            cairo_close_path(cr);
            setColour(cr, shade(col, -0.3));
            cairo_fill_preserve(cr);
            setColour(cr, shade(col, -0.6));
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
        }
        glossyBox(cr, 30, top, w - 60, bot - top, 16, col, 7);
        // Leaves out the 7 pixels also passed to glossyBox, which puts the caption a little above
        // the middle of the box.
        textY = (top + bot - 7) / 2;
        if (slots) {
            // Three empty sockets; the game sets a gold star into each one earned.
            for (int i = -1; i <= 1; ++i) {
                // Socket positions and radii are fixed pixels, independent of the banner's height.
                // Whatever places stars over them has to use the same numbers: centres 50 apart,
                // at y 30 for the middle and 36 for the sides.
                double r = i == 0 ? 24 : 19, cy = i == 0 ? 30 : 36;
                starPath(cr, w / 2 + i * 50, cy, r, 0.5);
                setVertical(cr, cy - r, cy + r, shade(col, -0.55), shade(col, -0.7));
                cairo_fill_preserve(cr);
                cairo_set_source_rgba(cr, 1, 0.98, 0.85, 0.95);
                cairo_set_line_width(cr, 3);
                cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
                cairo_stroke(cr);
            }
        }
        if (p.str("stars") == "1") {
            for (int i = -1; i <= 1; ++i) {
                double s = i == 0 ? 34 : 24;
                starPath(cr, w / 2 + i * 46, top - (i == 0 ? 12 : 4), s / 2, 0.48);
                // One gradient range serves all three stars, so their shading matches at equal
                // heights although the middle one is larger and higher.
                setVertical(cr, top - 30, top + 10, {1, 0.97, 0.55, 1}, {1, 0.65, 0.05, 1});
                cairo_fill_preserve(cr);
                cairo_set_source_rgb(cr, 0.65, 0.35, 0.05);
                cairo_set_line_width(cr, 2);
                cairo_stroke(cr);
            }
        }
    } else {
        double m = 6;
        roundedRect(cr, m, m + 3, w - 2 * m, h - 2 * m, 24);
        cairo_set_source_rgba(cr, 0.2, 0.05, 0.1, 0.3);
        cairo_fill(cr);
        roundedRect(cr, m, m, w - 2 * m, h - 2 * m, 24);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
        // Inset by 5 to leave a white rim, with the radius cut from 24 to 19 by the same 5 so that
        // the corners stay concentric.
        glossyBox(cr, m + 5, m + 5, w - 2 * m - 10, h - 2 * m - 10, 19, col, 0);
        textY = h / 2;
    }
    double left = 46;
    std::string icon = p.str("icon");
    if (!icon.empty()) {
        // The icon is 62% of the height, at most 80. At h = 100 it is 62 wide, ends at x = 88, and
        // the caption area starts at 96, always 8 pixels clear of it.
        double is = std::min(h * 0.62, 80.0);
        iconOrThrow(cr, icon, 18 + is / 2 + 8, textY, is);
        left = 18 + is + 16;
    }
    TextStyle t = captionStyle(size, shade(col, -0.62), w - left - (icon.empty() ? 46 : 24));
    t.shadow = true;
    // With an icon the caption is centred in the space that is left: for w = 600 and left = 96
    // that is 336 rather than 300.
    double cx = icon.empty() ? w / 2 : (left + w - 24) / 2;
    drawText(cr, p.str("text"), cx, textY, t);
}

void stylePlaque(const Canvas& c, const Props& p) {
    cairo_t* cr = c.cr;
    double w = c.width, h = c.height;
    Rgba col = colourOf(p, "colour", "orange");
    // With "box" set to anything but "1" only the caption is drawn.
    if (p.str("box", "1") == "1") {
        double a = p.num("alpha", 1);
        // Below full opacity a flat pill with a pale rim replaces the glossy box; at 1 or more the
        // alpha value has no further effect.
        if (a < 1) {
            roundedRect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2);
            setColour(cr, withAlpha(col, a));
            cairo_fill_preserve(cr);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        } else {
            glossyBox(cr, 2, 2, w - 4, h - 4, (h - 4) / 2, col, std::min(4.0, h * 0.08));
        }
    }
    std::string text = p.str("text");
    if (!text.empty()) {
        TextStyle t = captionStyle(p.num("size", h * 0.56), shade(col, -0.6), w - 10);
        drawText(cr, text, w / 2, h / 2 - 1, t);
    }
}

void styleBadge(const Canvas& c, const Props& p) {
    cairo_t* cr = c.cr;
    double w = c.width, h = c.height;
    Rgba col = colourOf(p, "colour", "red");
    roundedRect(cr, 1, 1, w - 2, h - 2, (h - 2) / 2);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    // A second pill inset by 2 more pixels leaves the first visible as a white ring. Both use half
    // their own height as radius, so the ring stays even around the ends.
    roundedRect(cr, 3, 3, w - 6, h - 6, (h - 6) / 2);
    setVertical(cr, 3, h - 3, shade(col, 0.25), shade(col, -0.2));
    cairo_fill_preserve(cr);
    setColour(cr, shade(col, -0.5));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    glossBox(cr, 3, 3, w - 6, h - 6, (h - 6) / 2, 0.45);
}

void styleTile(const Canvas& c, const Props& p) {
    cairo_t* cr = c.cr;
    double w = c.width, h = c.height;
    Rgba col = colourOf(p, "colour", "sky");
    glossyBox(cr, 3, 3, w - 6, h - 6, std::min(w, h) * 0.18, col, 5);
    roundedRect(cr, 7, 7, w - 14, h - 16, std::min(w, h) * 0.15);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    std::string text = p.str("text");
    // Without a caption the icon is centred and larger, and "icony" is ignored. On a 100 by 120
    // tile it is 70 at y = 57.5; with a caption it is 52 at y = 48.
    double iconY = text.empty() ? (h - 5) / 2 : h * p.num("icony", 0.4);
    double is = std::min(w, h) * p.num("iconscale", text.empty() ? 0.7 : 0.52);
    std::string icon = p.str("icon");
    if (!icon.empty()) iconOrThrow(cr, icon, w / 2, iconY, is);
    // Half the size of the main icon, placed to its lower right and drawn later so that it
    // overlaps.
    if (p.has("icon2")) iconOrThrow(cr, p.str("icon2"), w * 0.72, iconY + is * 0.3, is * 0.5);
    if (!text.empty()) {
        TextStyle t = captionStyle(p.num("size", h * 0.2), shade(col, -0.65), w - 10);
        // Placed from the bottom edge so that larger text moves up: with t.size 24 on a 120 high
        // tile the centre is at about 97.
        drawText(cr, text, w / 2, h - 8 - t.size * 0.62, t);
    }
}

void styleHudBar(const Canvas& c, const Props& p) {
    cairo_t* cr = c.cr;
    double w = c.width, h = c.height;
    Rgba col = colourOf(p, "colour", "violet");
    // The bar begins under the icon, which is drawn afterwards and covers its left end. At h = 60
    // the bar starts at 27 and the icon spans about 2 to 58.
    double bx = p.num("barx", h * 0.45), by = h * 0.14, bh = h * 0.72;
    roundedRect(cr, bx, by + 2, w - bx - 4, bh, bh / 2);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_fill(cr);
    roundedRect(cr, bx, by, w - bx - 4, bh, bh / 2);
    setVertical(cr, by, by + bh, shade(col, -0.3), shade(col, -0.05));
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    double is = p.num("iconsize", h * 0.92);
    iconOrThrow(cr, p.str("icon", "coin"), p.num("iconx", h * 0.5), h / 2, is);
    double pr = p.num("plusr", bh / 2 - 3);
    // Keeps the button 5 pixels inside the bar's right end, which itself stops 4 short of the
    // edge. At h = 60 the radius is 18.6 and the centre is at w - 27.6.
    double px = w - 4 - pr - 5;
    circlePath(cr, px, h / 2, pr);
    setVertical(cr, by, by + bh, {0.6, 1, 0.45, 1}, {0.15, 0.7, 0.15, 1});
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Half the length of each arm. The round caps add 2.5 pixels, so at radius 18.6 the plus
    // reaches about 12.7 and stays within the button.
    double a = pr * 0.55;
    cairo_move_to(cr, px - a, h / 2);
    cairo_line_to(cr, px + a, h / 2);
    cairo_move_to(cr, px, h / 2 - a);
    cairo_line_to(cr, px, h / 2 + a);
    cairo_set_line_width(cr, 5);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_stroke(cr);
}

void stylePack(const Canvas& c, const Props& p) {
    cairo_t* cr = c.cr;
    double w = c.width, h = c.height;
    Rgba col = colourOf(p, "colour", "blue");
    glossyBox(cr, 3, 3, w - 6, h - 6, 20, col, 7);
    roundedRect(cr, 12, 12, w - 24, h * 0.52, 14);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_fill(cr);
    // The count is cut to a whole number; zero or less draws no gems.
    int n = int(p.num("gems", 1));
    double gy = 12 + h * 0.26;
    for (int i = 0; i < n; ++i) {  // a small heap: more gems for bigger packs
        // Gems are centred as a group, 26 apart and 56 in size, so later ones overlap earlier
        // ones. Odd ones rise by 10, and from three gems on the middle one rises 12 more: three
        // gems get x offsets -26, 0, 26 and heights 0, -22, 0.
        double ox = (i - (n - 1) / 2.0) * 26, oy = (i % 2) * -10 + (n > 2 && i == n / 2 ? -12 : 0);
        iconOrThrow(cr, "diamond", w / 2 + ox, gy + oy + 6, 56);
    }
    TextStyle t = captionStyle(p.num("size", 30), shade(col, -0.6), w - 16);
    drawText(cr, p.str("text"), w / 2, h * 0.7, t);
    std::string sub = p.str("sub");
    if (!sub.empty()) {
        // The strip is always 28 high, centred at 85.5% of the height: 157 to 185 on a 200 high
        // pack. Its gold does not follow the pack colour.
        double ry = h * 0.855;
        roundedRect(cr, 10, ry - 14, w - 20, 28, 14);
        setVertical(cr, ry - 14, ry + 14, {1, 0.92, 0.45, 1}, {1, 0.7, 0.1, 1});
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.7, 0.4, 0.02);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        TextStyle s = captionStyle(19, {0.6, 0.25, 0.0, 1}, w - 26);
        drawText(cr, sub, w / 2, ry, s);
    }
}

}  // namespace artgen
