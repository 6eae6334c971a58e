// Buttons in their three looks: normal, pressed (darker, sunk) and disabled (grey).
#include <algorithm>
#include <cmath>

#include "icons.h"
#include "style_util.h"

namespace artgen {

namespace {

// lip is the height of the darker edge below the face, and shift is how far the button has moved
// down. Both are in pixels.
struct ButtonLook {
    Rgba colour;
    double lip, shift;
    bool gloss;
    Rgba textFill, textOutline;
};

// h is the measure that lip and shift are taken from: the canvas height, or the diameter for a
// round button.
ButtonLook lookFor(State s, const Rgba& base, double h) {
    switch (s) {
        case State::Pressed:
            // The lip shrinks by as much as the button moves down, 0.07 x h, so a pressed face
            // sinks without changing its size.
            return {shade(base, -0.22),    h * 0.03,         h * 0.07, true,
                    {0.92, 0.92, 0.92, 1}, shade(base, -0.7)};
        case State::Disabled: {
            Rgba g = greyed(base);
            return {g, h * 0.1, 0, false, {0.88, 0.88, 0.88, 1}, {0.42, 0.42, 0.45, 1}};
        }
        default:
            return {base, h * 0.1, 0, true, {1, 1, 1, 1}, shade(base, -0.6)};
    }
}

}  // namespace

void styleButton(const Canvas& c, const Props& p) {
    cairo_t* cr = c.cr;
    double w = c.width, h = c.height;
    State s = stateOf(p);
    ButtonLook look = lookFor(s, colourOf(p, "colour", "green"), h);
    double pad = p.num("padbottom", 0);
    // The shift is added to y and taken off the height, so the bottom edge stays put. With h = 100
    // and no padding, the normal face runs from 3 to 87 and the pressed one from 10 to 94.
    double x = 3, y = 3 + look.shift, bw = w - 6, bh = h - 6 - look.shift - pad;
    // A requested radius is capped at 0.45 of the height, so the corners cannot meet.
    double r = std::min(bh * 0.45, p.num("radius", bh * 0.45));
    // The drop shadow goes under the box, so it is drawn first; a pressed button has none.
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
    // Icon and text are centred on the face alone, without the lip.
    double faceH = bh - look.lip, cy = y + faceH / 2;
    double left = x + 10, right = x + bw - 10;
    std::string icon = p.str("icon");
    std::string text = p.str("text");
    // This layout ends with its own return; the code after it places icon and text side by side.
    if (p.str("layout") == "stack") {  // icon above a small caption
        double is = faceH * p.num("iconscale", 0.55);
        if (!icon.empty())
            iconOrThrow(cr, icon, x + bw / 2, y + 4 + is / 2, is, s == State::Disabled);
        TextStyle t = captionStyle(p.num("size", faceH * 0.27), look.textOutline, bw - 12);
        t.fill = look.textFill;
        drawText(cr, text, x + bw / 2, y + faceH - faceH * 0.2, t);
        return;
    }
    if (!icon.empty()) {
        // The width limit keeps a tall, narrow button from giving more than 40% of itself to the
        // icon.
        double is = std::min(faceH * p.num("iconscale", 0.78), bw * 0.4);
        double ix = left + is / 2;
        iconOrThrow(cr, icon, ix, cy, is, s == State::Disabled);
        // The text gets what is left beside the icon. With bw = 200 and a face 50 high the icon is
        // 39 wide, so the text is centred between x + 51 and x + 190.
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
    ButtonLook look = lookFor(s, colourOf(p, "colour", "red"), d);
    double x = p.num("cx", w / 2) - d / 2, y = p.num("cy", h / 2) - d / 2 + look.shift;
    // The disc loses the shift from its diameter while its top moves down by it, so its lower edge
    // stays where it was.
    double dd = d - look.shift;
    circlePath(cr, x + dd / 2, y + dd / 2 + look.lip, dd / 2 - look.lip / 2);
    setColour(cr, shade(look.colour, -0.45));
    cairo_fill(cr);
    circlePath(cr, x + dd / 2, y + dd / 2, dd / 2 - look.lip / 2);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    // Three pixels less than the white disc, which leaves that disc visible as a ring.
    double cx = x + dd / 2, cy = y + dd / 2, rr = dd / 2 - look.lip / 2 - 3;
    circlePath(cr, cx, cy, rr);
    setVertical(cr, cy - rr, cy + rr, shade(look.colour, 0.35), shade(look.colour, -0.15));
    cairo_fill_preserve(cr);
    setColour(cr, shade(look.colour, -0.45));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    if (look.gloss) {
        // The circle is flattened to half its height by the scale. The path keeps its shape after
        // the restore, because cairo does not save the path with the state.
        cairo_save(cr);
        cairo_translate(cr, cx, cy - rr * 0.45);
        cairo_scale(cr, 1, 0.5);
        circlePath(cr, 0, 0, rr * 0.7);
        cairo_restore(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
        cairo_fill(cr);
    }
    std::string icon = p.str("icon", "close");
    double is = rr * 2 * p.num("iconscale", 0.72);
    // With a caption the icon moves up a little to make room for it.
    iconOrThrow(cr, icon, cx, cy + (p.has("text") ? -rr * 0.18 : 0), is, s == State::Disabled);
    if (p.has("text")) {
        TextStyle t = captionStyle(p.num("size", rr * 0.42), shade(look.colour, -0.6), rr * 1.8);
        drawText(cr, p.str("text"), cx, cy + rr * 0.55, t);
    }
}

void styleIconButton(const Canvas& c, const Props& p) {
    cairo_t* cr = c.cr;
    double w = c.width, h = c.height;
    State s = stateOf(p);
    ButtonLook look = lookFor(s, colourOf(p, "colour", "sky"), h);
    // The diameter shrinks by the shift and the centre drops by half of it, so the bottom stays in
    // place. On a 100 x 100 canvas a pressed disc is 89 wide around y = 53.5 and still ends at 98.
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
        // The caption plate is 18 high from h - 20, so its text is centred at h - 11.
        roundedRect(cr, 6, h - 20 - look.shift * 0, w - 12, 18, 9);
        setColour(cr, shade(look.colour, -0.35));
        cairo_fill(cr);
        drawText(cr, text, cx, h - 11, t);
    }
}

void styleArrow(const Canvas& c, const Props& p) {
    cairo_t* cr = c.cr;
    double w = c.width, h = c.height;
    State s = stateOf(p);
    Rgba col = colourOf(p, "colour", "orange");
    // Pressed and disabled arrows look the same: both are grey.
    if (s != State::Normal) col = greyed(col);
    bool left = p.str("dir", "left") == "left";
    cairo_save(cr);
    // The path below points right. For the left arrow x becomes w - x, which needs the translation
    // before the mirroring; any other "dir" leaves it pointing right.
    if (left) {
        cairo_translate(cr, w, 0);
        cairo_scale(cr, -1, 1);
    }
    // Both control points of each curve coincide, which rounds the corners. dy moves the whole
    // outline, so one path serves both the shadow and the face.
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
    // The dark copy sits 3 pixels lower and goes first, so only its lower edge shows under the
    // face.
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

}  // namespace artgen
