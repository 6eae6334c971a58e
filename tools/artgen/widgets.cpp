// Interface pieces: panels, buttons, banners, badges, tiles, bars, stars and digit strips.
#include <algorithm>
#include <cmath>

#include "icons.h"
#include "style_util.h"

namespace artgen {

// Paints from back to front: shadow, frame, inset body with dots, gloss, and last the optional
// title ribbon, which must cover the frame's top edge.
void stylePanel(const Canvas& c, const Props& p) {
    cairo_t* cr = c.cr;
    double w = c.width, h = c.height;
    Rgba frame = colourOf(p, "frame", "pink"), body = colourOf(p, "colour", "cream");
    // Corners take 12 percent of the shorter side, up to 34: a side of 200 gives 24, and the cap
    // applies from about 284.
    double r = std::min(34.0, std::min(w, h) * 0.12);
    // The shadow ends at h - 2 and the frame at h - 5, so 3 pixels of shadow show below the frame.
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
    // The inner radius is 8 smaller than the frame's, so the corners of body and frame follow each
    // other. The extra 2 taken from the height leaves a slightly thicker frame at the bottom.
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
        // Measured with the same style that draws the title later, so the ribbon fits the text.
        // Change the style before this call, not after it.
        measureText(title, t, tw, th);
        // Text width plus 70, at least 160 and at most w - 40, where the upper limit wins. On a
        // 400 wide panel a 200 wide title gives 270 and a 60 wide one 160; on a 180 wide panel the
        // ribbon is 140.
        double bw = std::min(w - 40, std::max(160.0, tw + 70)), bh = 50;
        double bx = (w - bw) / 2, by = p.num("titley", 8);
        for (int side = -1; side <= 1; side += 2) {  // folded ribbon ends
            // The outer edge of the tail lies 14 pixels beyond the ribbon. The tail reaches 30
            // pixels inwards from there, so 16 pixels lie behind the ribbon box, which has to be
            // drawn afterwards to hide them. Multiplying by side mirrors the shape.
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
        // Centred on the face, leaving out the 5 pixel lip passed to glossyBox.
        drawText(cr, title, w / 2, by + (bh - 5) / 2, t);
    }
}

namespace {

// What a button state changes. lip and shift are in pixels, already scaled from the size given to
// lookFor; shift is how far the top of the face moves down.
struct ButtonLook {
    Rgba colour;
    double lip, shift;
    bool gloss;
    Rgba textFill, textOutline;
};

// Pressing turns lip height into shift: at h 100 the normal look has lip 10 and shift 0, the
// pressed one lip 3 and shift 7. Both add up to 10, so the face seems to sink onto a base that
// stays in place. Callers must apply the shift themselves.
ButtonLook lookFor(State s, const Rgba& base, double h) {
    switch (s) {
        case State::Pressed:
            return {shade(base, -0.22),    h * 0.03,         h * 0.07, true,
                    {0.92, 0.92, 0.92, 1}, shade(base, -0.7)};
        case State::Disabled: {
            Rgba g = greyed(base);
            return {g, h * 0.1, 0, false, {0.88, 0.88, 0.88, 1}, {0.42, 0.42, 0.45, 1}};
        }
        // Handles Normal and gives the function a result for every value.
        default:
            return {base, h * 0.1, 0, true, {1, 1, 1, 1}, shade(base, -0.6)};
    }
}

}  // namespace

// Draws shadow, box and pressed shading, then the content in one of two layouts: "stack" puts the
// icon above the caption, and anything else puts it to the left of the text.
void styleButton(const Canvas& c, const Props& p) {
    cairo_t* cr = c.cr;
    double w = c.width, h = c.height;
    State s = stateOf(p);
    ButtonLook look = lookFor(s, colourOf(p, "colour", "green"), h);
    double pad = p.num("padbottom", 0);
    // The shift is added to the top and taken from the height, so the lower edge stays put. At h
    // 100 without padding, normal runs from 3 to 97 and pressed from 10 to 97. padbottom keeps
    // that many extra pixels free below the button.
    double x = 3, y = 3 + look.shift, bw = w - 6, bh = h - 6 - look.shift - pad;
    // A given radius is capped at 45 percent of the height, so it can make the corners squarer but
    // not rounder than the default.
    double r = std::min(bh * 0.45, p.num("radius", bh * 0.45));
    if (s != State::Pressed) {
        roundedRect(cr, x, y + 2, bw, bh, r);
        cairo_set_source_rgba(cr, 0.2, 0.05, 0.1, 0.3);
        cairo_fill(cr);
    }
    glossyBox(cr, x, y, bw, bh, r, look.colour, look.lip, look.gloss);
    if (s == State::Pressed) {  // inner shadow along the top edge
        roundedRect(cr, x + 2, y + 2, bw - 4, bh * 0.3, r * 0.8);
        setVertical(cr, y, y + bh * 0.3, {0, 0, 0, 0.25}, {0, 0, 0, 0});
        cairo_fill(cr);
    }
    double faceH = bh - look.lip, cy = y + faceH / 2;
    double left = x + 10, right = x + bw - 10;
    std::string icon = p.str("icon");
    std::string text = p.str("text");
    if (p.str("layout") == "stack") {  // icon above a small caption
        // With a face 80 high the icon is 44, from y + 4 to y + 48, and the caption is centred at
        // y + 64. A larger iconscale therefore soon reaches the caption.
        double is = faceH * p.num("iconscale", 0.55);
        if (!icon.empty())
            iconOrThrow(cr, icon, x + bw / 2, y + 4 + is / 2, is, s == State::Disabled);
        TextStyle t = captionStyle(p.num("size", faceH * 0.27), look.textOutline, bw - 12);
        t.fill = look.textFill;
        drawText(cr, text, x + bw / 2, y + faceH - faceH * 0.2, t);
        return;
    }
    if (!icon.empty()) {
        // The width limit of 40 percent leaves room for text on narrow buttons.
        double is = std::min(faceH * p.num("iconscale", 0.78), bw * 0.4);
        double ix = left + is / 2;
        iconOrThrow(cr, icon, ix, cy, is, s == State::Disabled);
        // Moves the left edge of the text area past the icon plus a gap of 2. With left 13 and a
        // 40 pixel icon it becomes 55, and the text is centred and limited between there and
        // right. Without an icon it keeps the full width.
        left = ix + is / 2 + 2;
    }
    if (!text.empty()) {
        TextStyle t = captionStyle(p.num("size", std::min(faceH * 0.5, 30.0)), look.textOutline,
                                   right - left);
        t.fill = look.textFill;
        drawText(cr, text, (left + right) / 2, cy, t);
    }
}

void styleRoundButton(const Canvas& c, const Props& p) {
    cairo_t* cr = c.cr;
    double w = c.width, h = c.height;
    State s = stateOf(p);
    double d = p.num("diameter", std::min(w, h) - 4);
    // The look is scaled from the diameter, not the canvas height, because the circle may be much
    // smaller than the picture.
    ButtonLook look = lookFor(s, colourOf(p, "colour", "red"), d);
    double x = p.num("cx", w / 2) - d / 2, y = p.num("cy", h / 2) - d / 2 + look.shift;
    double dd = d - look.shift;
    // The lip is a dark circle of the same radius as the white one, moved down by the lip depth,
    // so only a crescent shows underneath.
    circlePath(cr, x + dd / 2, y + dd / 2 + look.lip, dd / 2 - look.lip / 2);
    setColour(cr, shade(look.colour, -0.45));
    cairo_fill(cr);
    circlePath(cr, x + dd / 2, y + dd / 2, dd / 2 - look.lip / 2);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    // The coloured face is 3 pixels smaller than the white disc, which leaves a white rim. A
    // diameter of 100 with lip 10 gives a white radius of 45 and a face radius of 42.
    double cx = x + dd / 2, cy = y + dd / 2, rr = dd / 2 - look.lip / 2 - 3;
    circlePath(cr, cx, cy, rr);
    setVertical(cr, cy - rr, cy + rr, shade(look.colour, 0.35), shade(look.colour, -0.15));
    cairo_fill_preserve(cr);
    setColour(cr, shade(look.colour, -0.45));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    if (look.gloss) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy - rr * 0.45);
        cairo_scale(cr, 1, 0.5);
        circlePath(cr, 0, 0, rr * 0.7);
        // Cairo transforms points as they are added to the path, so the flattened circle stays an
        // ellipse after the matrix is restored, and the fill below still finds it.
        cairo_restore(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
        cairo_fill(cr);
    }
    std::string icon = p.str("icon", "close");
    double is = rr * 2 * p.num("iconscale", 0.72);
    // With a caption the icon moves up by 18 percent of the face radius, and the text goes 55
    // percent below the centre.
    iconOrThrow(cr, icon, cx, cy + (p.has("text") ? -rr * 0.18 : 0), is, s == State::Disabled);
    if (p.has("text")) {
        TextStyle t = captionStyle(p.num("size", rr * 0.42), shade(look.colour, -0.6), rr * 1.8);
        drawText(cr, p.str("text"), cx, cy + rr * 0.55, t);
    }
}

// Draws either a ribbon with folded tails or, for any other shape value, a white-rimmed bubble.
// Each branch sets textY to the middle of its face, and the icon and text code after them relies
// on it.
void styleBanner(const Canvas& c, const Props& p) {
    cairo_t* cr = c.cr;
    double w = c.width, h = c.height;
    Rgba col = colourOf(p, "colour", "pink");
    std::string shape = p.str("shape", "bubble");
    double size = p.num("size", h * 0.36);
    double textY = h / 2;
    if (shape == "ribbon") {
        double top = h * 0.22, bot = h * 0.86;
        for (int side = -1; side <= 1; side += 2) {
            // Each tail is 50 pixels long, from 4 to 54 on the left. The ribbon box starts at 30,
            // so it covers the inner 24 pixels and must be drawn after the tails.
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
        // Middle of the face without the 7 pixel lip: at h 100 the ribbon runs from 22 to 86 and
        // the text sits at 50.5.
        textY = (top + bot - 7) / 2;
        if (p.str("stars") == "1") {
            for (int i = -1; i <= 1; ++i) {
                // The middle star is larger and higher than its neighbours. All three use one
                // gradient placed relative to top, so their shading lines up.
                double s = i == 0 ? 34 : 24;
                starPath(cr, w / 2 + i * 46, top - (i == 0 ? 12 : 4), s / 2, 0.48);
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
        // The box is inset 5 pixels in the white one, which shows as a rim, and has no lip, so the
        // text can use the plain middle of the canvas.
        glossyBox(cr, m + 5, m + 5, w - 2 * m - 10, h - 2 * m - 10, 19, col, 0);
        textY = h / 2;
    }
    double left = 46;
    std::string icon = p.str("icon");
    if (!icon.empty()) {
        double is = std::min(h * 0.62, 80.0);
        iconOrThrow(cr, icon, 18 + is / 2 + 8, textY, is);
        // The icon starts at 26, and this leaves a gap of 8 after it. At h 100 the icon is 62 wide
        // and ends at 88, so the text area starts at 96.
        left = 18 + is + 16;
    }
    // With an icon the text runs from left to w - 24 and is centred there. Without one it keeps 46
    // pixels free on both sides and is centred on the canvas.
    TextStyle t = captionStyle(size, shade(col, -0.62), w - left - (icon.empty() ? 46 : 24));
    t.shadow = true;
    double cx = icon.empty() ? w / 2 : (left + w - 24) / 2;
    drawText(cr, p.str("text"), cx, textY, t);
}

// A pill with a caption; box set to anything but "1" leaves the caption alone, still outlined in a
// dark shade of the colour.
void stylePlaque(const Canvas& c, const Props& p) {
    cairo_t* cr = c.cr;
    double w = c.width, h = c.height;
    Rgba col = colourOf(p, "colour", "orange");
    if (p.str("box", "1") == "1") {
        double a = p.num("alpha", 1);
        // Below full opacity the pill is one flat fill, because the overlapping lip and face of
        // glossyBox would show through each other.
        if (a < 1) {
            roundedRect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2);
            setColour(cr, withAlpha(col, a));
            cairo_fill_preserve(cr);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        } else {
            // The lip is 8 percent of the height, up to 4 pixels, a limit reached at h 50.
            glossyBox(cr, 2, 2, w - 4, h - 4, (h - 4) / 2, col, std::min(4.0, h * 0.08));
        }
    }
    std::string text = p.str("text");
    if (!text.empty()) {
        TextStyle t = captionStyle(p.num("size", h * 0.56), shade(col, -0.6), w - 10);
        drawText(cr, text, w / 2, h / 2 - 1, t);
    }
}

// Paints only the empty pill, with no text or icon. The radius of half the height makes a square
// canvas give a circle, and the 2 pixel inset of the coloured part leaves a white rim.
void styleBadge(const Canvas& c, const Props& p) {
    cairo_t* cr = c.cr;
    double w = c.width, h = c.height;
    Rgba col = colourOf(p, "colour", "red");
    roundedRect(cr, 1, 1, w - 2, h - 2, (h - 2) / 2);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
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
    // A pale inner line. It ends at h - 9, just above the lip, since the face of the box ends at h
    // - 8.
    roundedRect(cr, 7, 7, w - 14, h - 16, std::min(w, h) * 0.15);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    std::string text = p.str("text");
    // Without text the icon is centred on the face at 70 percent of the shorter side; with text it
    // moves up and shrinks to 52 percent. On a 100 pixel tile that is size 70 at y 47.5 against
    // size 52 at y 40. icony counts only when there is text.
    double iconY = text.empty() ? (h - 5) / 2 : h * p.num("icony", 0.4);
    double is = std::min(w, h) * p.num("iconscale", text.empty() ? 0.7 : 0.52);
    std::string icon = p.str("icon");
    if (!icon.empty()) iconOrThrow(cr, icon, w / 2, iconY, is);
    // A half-size second icon over the lower right of the first, so it must be drawn after it.
    if (p.has("icon2")) iconOrThrow(cr, p.str("icon2"), w * 0.72, iconY + is * 0.3, is * 0.5);
    if (!text.empty()) {
        TextStyle t = captionStyle(p.num("size", h * 0.2), shade(col, -0.65), w - 10);
        // Placed from the bottom by text size, so larger captions move up: at h 100 and size 20
        // the centre is at 79.6.
        drawText(cr, text, w / 2, h - 8 - t.size * 0.62, t);
    }
}

void styleIconButton(const Canvas& c, const Props& p) {
    cairo_t* cr = c.cr;
    double w = c.width, h = c.height;
    State s = stateOf(p);
    ButtonLook look = lookFor(s, colourOf(p, "colour", "sky"), h);
    // The diameter loses the shift and the centre drops by half of it, which keeps the lower edge
    // fixed. On a 100 pixel canvas normal gives diameter 96 around y 50 and pressed 89 around y
    // 53.5, both ending at 98.
    double d = std::min(w, h) - 4 - look.shift;
    double cx = w / 2, cy = (h - look.shift) / 2 + look.shift;
    circlePath(cr, cx, cy + 2, d / 2);
    setColour(cr, shade(look.colour, -0.5));
    cairo_fill(cr);
    circlePath(cr, cx, cy, d / 2);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    circlePath(cr, cx, cy, d / 2 - 3);
    setVertical(cr, cy - d / 2, cy + d / 2, shade(look.colour, 0.45), shade(look.colour, -0.1));
    cairo_fill(cr);
    // A dark veil on top of the already darker pressed colour. It comes before the icon, so the
    // icon is not dimmed.
    if (s == State::Pressed) {
        circlePath(cr, cx, cy, d / 2 - 3);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.18);
        cairo_fill(cr);
    }
    std::string text = p.str("text");
    double iy = text.empty() ? cy : cy - d * 0.08;
    iconOrThrow(cr, p.str("icon", "star"), cx, iy, d * p.num("iconscale", 0.66), false);
    if (!text.empty()) {
        TextStyle t = captionStyle(p.num("size", 13), {0.35, 0.1, 0.3, 1}, w - 4);
        roundedRect(cr, 6, h - 20 - look.shift * 0, w - 12, 18, 9);
        setColour(cr, shade(look.colour, -0.35));
        cairo_fill(cr);
        // The caption's centre is that of the pill behind it, which is 18 high and starts at h -
        // 20; move both together.
        drawText(cr, text, cx, h - 11, t);
    }
}

void styleHudBar(const Canvas& c, const Props& p) {
    cairo_t* cr = c.cr;
    double w = c.width, h = c.height;
    Rgba col = colourOf(p, "colour", "violet");
    // The bar starts at 45 percent of the height while the icon is centred at 50 percent, so the
    // icon covers the rounded left end. At h 100 the bar begins at 45 and the icon spans 4 to 96.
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
    // Keeps the plus disc 5 pixels inside the bar's right end at w - 4. At h 100 the radius is 33
    // and the centre lies at w - 42.
    double px = w - 4 - pr - 5;
    circlePath(cr, px, h / 2, pr);
    setVertical(cr, by, by + bh, {0.6, 1, 0.45, 1}, {0.15, 0.7, 0.15, 1});
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    double a = pr * 0.55;
    // Both arms are put into one path and stroked together. Their half length is 55 percent of the
    // disc radius, so the round caps stay inside the disc at the default size.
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
    int n = int(p.num("gems", 1));
    // Centre of the pale window above, which starts at 12 and is 52 percent of the height.
    double gy = 12 + h * 0.26;
    for (int i = 0; i < n; ++i) {  // a small heap: more gems for bigger packs
        // Spreads the gems 26 pixels apart around the middle, raising odd ones by 10 and, from
        // three gems on, the middle one by 12 more. Three gems get offsets -26, 0 and 26 with
        // heights 0, -22 and 0. At 56 pixels they overlap, later ones in front; a count of 0 or
        // less draws none.
        double ox = (i - (n - 1) / 2.0) * 26, oy = (i % 2) * -10 + (n > 2 && i == n / 2 ? -12 : 0);
        iconOrThrow(cr, "diamond", w / 2 + ox, gy + oy + 6, 56);
    }
    TextStyle t = captionStyle(p.num("size", 30), shade(col, -0.6), w - 16);
    drawText(cr, p.str("text"), w / 2, h * 0.7, t);
    std::string sub = p.str("sub");
    if (!sub.empty()) {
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

void styleArrow(const Canvas& c, const Props& p) {
    cairo_t* cr = c.cr;
    double w = c.width, h = c.height;
    State s = stateOf(p);
    Rgba col = colourOf(p, "colour", "orange");
    // Pressed and disabled look the same here: both grey the colour.
    if (s != State::Normal) col = greyed(col);
    bool left = p.str("dir", "left") == "left";
    cairo_save(cr);
    // The path below always points right. Moving by w and flipping x turns each x into w - x, so
    // the tip at w - 6 lands at 6. Any dir other than "left" keeps it pointing right.
    if (left) {
        cairo_translate(cr, w, 0);
        cairo_scale(cr, -1, 1);
    }
    // Builds the triangle moved down by dy. It is called twice, first with 3 for the dark edge
    // below and then with 0 for the face. Each curve has both control points on the same spot,
    // which rounds off that corner.
    auto path = [&](double dy) {
        cairo_new_path(cr);
        cairo_move_to(cr, 8, 6 + dy);
        cairo_curve_to(cr, 4, 6 + dy, 4, 6 + dy, 4, 12 + dy);
        cairo_line_to(cr, 4, h - 12 + dy);
        cairo_curve_to(cr, 4, h - 6 + dy, 4, h - 6 + dy, 8, h - 6 + dy);
        cairo_line_to(cr, w - 6, h / 2 + 4 + dy);
        cairo_curve_to(cr, w - 3, h / 2 + dy, w - 3, h / 2 + dy, w - 6, h / 2 - 4 + dy);
        cairo_close_path(cr);
    };
    path(3);
    setColour(cr, shade(col, -0.5));
    cairo_fill(cr);
    path(0);
    setVertical(cr, 6, h - 6, shade(col, 0.4), shade(col, -0.1));
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void styleRing(const Canvas& c, const Props& p) {
    cairo_t* cr = c.cr;
    double w = c.width, h = c.height;
    Rgba col = colourOf(p, "colour", "white");
    double cx = w / 2, cy = h / 2;
    double t = p.num("thickness", std::min(w, h) * 0.09);
    if (p.str("shape", "circle") == "square") {
        // The glow comes from strokes along one outline, widest first, so the faint layers add up
        // towards the middle. At thickness 10 they are 20, 15, 10 and 5 wide.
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
    // Leaves room for the glow: its widest stroke is 2.4 times the thickness and so reaches 1.2
    // outwards, within the 1.3 kept free. A 100 pixel canvas with thickness 10 gives radius 37 and
    // a glow out to 49.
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
            // Places the four sparkles on the diagonals, at 45, 135, 225 and 315 degrees. The
            // square shape returns earlier and has none.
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
    // The stops take only red, green and blue, so an alpha value in from or to has no effect.
    cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
    roundedRect(cr, 1, 1, w - 2, h - 2, (h - 2) / 2);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern from cairo_set_source, so ours can be
    // dropped here.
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
    // The radius is reduced by the line width so that the outline stays inside the canvas: at size
    // 100 the line is 5 and the radius 45.
    starPath(cr, w / 2, h / 2 + s * 0.05, s / 2 - lw, 0.5);
    if (filled) {
        cairo_save(cr);
        cairo_translate(cr, 0, s * 0.03);
        cairo_set_source_rgba(cr, 0.4, 0.2, 0, 0.35);
        cairo_fill_preserve(cr);
        cairo_restore(cr);
        setVertical(cr, 0, h, {1, 0.97, 0.55, 1}, {1, 0.6, 0.03, 1});
        cairo_fill_preserve(cr);
        // Both branches end by setting the outline colour, which the shared stroke below then
        // uses. Keep this the last source set in the branch.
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
    // Stars are lit from the left; 0 or less lights none, and 3 or more lights all three.
    int n = int(p.num("lit", 0));
    for (int i = 0; i < 3; ++i) {
        // Centres lie 1.05 star sizes apart around the middle of the canvas, with the middle star
        // 1 pixel higher. At height 21 the size is 20 and the spacing 21. The size comes from the
        // height alone, so the canvas must be wide enough for three.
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
    // Cells must fill the picture exactly, as ten glyphs of 24 fill a width of 240. An absent
    // glyph width is 0 and is rejected too.
    if (gw <= 0 || gw * double(chars.size()) != c.width)
        throw DrawError("digit strip: glyph width x glyph count must equal the picture width");
    TextStyle t = captionStyle(p.num("size", c.height * 0.8), colourOf(p, "outline", "#6b2a00"),
                               p.num("ink", gw - 2));
    // Without ow the width that captionStyle derived from the size stays.
    t.outlineWidth = p.num("ow", t.outlineWidth);
    t.fill = colourOf(p, "fill", "white");
    for (size_t i = 0; i < chars.size(); ++i) {
        double cx = gw * i + gw / 2;
        // A cairo clip can only shrink, so it is undone after each cell; otherwise the next cell
        // would be cut down to nothing.
        cairo_save(cr);
        cairo_rectangle(cr, gw * i, 0, gw, c.height);
        cairo_clip(cr);  // a glyph never bleeds into its neighbour's cell
        // Takes one byte at a time, so chars may hold only single-byte characters.
        drawText(cr, std::string(1, chars[i]), cx, c.height / 2.0, t);
        cairo_restore(cr);
    }
}

void styleScore(const Canvas& c, const Props& p) {
    TextStyle t =
        captionStyle(p.num("size", c.height * 0.9), colourOf(p, "outline", "white"), c.width - 2);
    t.fill = colourOf(p, "colour", "pink");
    // Replaces the width derived from the text size with a fixed one.
    t.outlineWidth = 2.5;
    t.shadow = true;
    drawText(c.cr, p.str("text", "60"), c.width / 2.0, c.height / 2.0, t);
}

// A white shape whose alpha fades outwards: the star from 1 to 0.5, the dot from 1 to nothing.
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
    // Must stay fully transparent: a cairo gradient continues its last stop beyond the radius, so
    // the paint below would otherwise tint the corners of the picture.
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
}

}  // namespace artgen

namespace artgen {

// The icon fills the shorter side times scale. icon2 is drawn over it at 55 percent of that side,
// slightly below the centre, and ignores scale.
void styleIconArt(const Canvas& c, const Props& p) {
    double s = std::min(c.width, c.height);
    iconOrThrow(c.cr, p.str("icon"), c.width / 2.0, c.height / 2.0, s * p.num("scale", 1));
    if (p.has("icon2"))
        iconOrThrow(c.cr, p.str("icon2"), c.width / 2.0, c.height / 2.0 + s * 0.04, s * 0.55);
}

}  // namespace artgen
