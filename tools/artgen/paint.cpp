/*
 * Supplies the colour arithmetic, path building and text drawing on which the picture styles rest.
 * Path builders only append a closed outline to the current path, leaving the caller to fill,
 * stroke or clip it, while the colour setters replace the current source. Text goes through one
 * layout builder for both measuring and drawing, so the two agree on font, spacing and width. The
 * font check asks pango for the bold caption face and looks at what it really delivers.
 */
#include "paint.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

namespace artgen {

namespace {

Rgba hex(unsigned v) {
    return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0, 1};
}

// Built once on first use; the names are case-sensitive.
const std::map<std::string, unsigned>& palette() {
    static const std::map<std::string, unsigned> names = {
        {"red", 0xff4057},   {"orange", 0xff9326}, {"yellow", 0xffd23a}, {"green", 0x4fcf4a},
        {"blue", 0x2f9bff},  {"purple", 0xa552f0}, {"pink", 0xff6fae},   {"cyan", 0x2ed0d8},
        {"gold", 0xffc21c},  {"grey", 0x9a9aa6},   {"white", 0xffffff},  {"black", 0x000000},
        {"brown", 0x8a4b22}, {"choco", 0x5a2e17},  {"cream", 0xfff3dc},  {"mint", 0x7fe3b5},
        {"sky", 0x8fd8ff},   {"navy", 0x203a78},   {"wood", 0xc98a4b},   {"rose", 0xff9ec7},
        {"lime", 0xa6e23a},  {"violet", 0x6b47d6}, {"teal", 0x1fa6a0},   {"peach", 0xffc59a},
    };
    return names;
}

}  // namespace

bool parseColour(const std::string& text, Rgba& out) {
    // Only 6 or 8 digits after the '#' are read as hex. A short form such as "#fff" falls through
    // to the palette and fails there.
    if (!text.empty() && text[0] == '#' && (text.size() == 7 || text.size() == 9)) {
        char* end = nullptr;
        unsigned long v = std::strtoul(text.c_str() + 1, &end, 16);
        // Parsing stops at the first character that is not a hex digit, so anything left over
        // means a bad colour. On failure `out` keeps its old value.
        if (*end != '\0') return false;
        if (text.size() == 9) {
            // With eight digits the alpha is the low byte: "#ff000080" gives colour 0xff0000 and
            // alpha 128/255, about 0.5.
            out = hex(static_cast<unsigned>(v >> 8));
            out.a = (v & 255) / 255.0;
        } else {
            out = hex(static_cast<unsigned>(v));
        }
        return true;
    }
    auto it = palette().find(text);
    if (it == palette().end()) return false;
    out = hex(it->second);
    return true;
}

Rgba candyColour(int index) {
    static const unsigned colours[6] = {0xff3347, 0xff8a1c, 0xffd21f, 0x3fcf3a, 0x2b8cff, 0xa94df0};
    // The remainder of a negative index is negative in C++, so 6 is added and the remainder taken
    // again: -1 becomes 5, the last colour.
    return hex(colours[((index % 6) + 6) % 6]);
}

Rgba shade(const Rgba& c, double t) {
    // Each channel covers the share t of its distance to 1, so 0.2 at t = 0.5 becomes 0.6. A
    // negative t scales down instead: -0.2 leaves 80%. Alpha is kept either way.
    if (t >= 0) return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
    double k = 1 + t;
    return {c.r * k, c.g * k, c.b * k, c.a};
}

Rgba greyed(const Rgba& c) {
    double l = 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
    // Brightness 0..1 is squeezed into 0.45..0.80, so pure red (0.3) ends at 0.555. The extra 2%
    // on blue cools the grey and still stays below 1.
    l = 0.45 + 0.35 * l;  // flatten contrast so it reads as inactive
    return {l, l, l * 1.02, c.a};
}

Rgba withAlpha(const Rgba& c, double a) { return {c.r, c.g, c.b, a}; }

void setColour(cairo_t* cr, const Rgba& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void setVertical(cairo_t* cr, double y0, double y1, const Rgba& top, const Rgba& bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, p);
    // Cairo took its own reference when the source was set, so this one can be dropped at once.
    cairo_pattern_destroy(p);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limiting the radius to half the shorter side stops the corners from overlapping; a larger
    // value simply gives a pill shape.
    r = std::min({r, w / 2, h / 2});
    // Starting a new sub-path avoids a stray line from the previous point. The straight sides need
    // no calls, since cairo_arc joins each corner to the one before.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Begins at the top and steps half a point at a time, 36 degrees for five points,
        // alternating the outer and inner radius.
        double a = -M_PI / 2 + i * M_PI / points;
        double r = (i % 2 == 0) ? outer : outer * inner;
        double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void heartPath(cairo_t* cr, double cx, double cy, double s) {
    double h = s / 2;
    cairo_new_sub_path(cr);
    // Runs from the bottom tip up the left lobe to the dip, then back down the right. The
    // right-hand curves mirror the left, so a change to one side needs the same change on the
    // other.
    cairo_move_to(cr, cx, cy + h * 0.95);
    cairo_curve_to(cr, cx - h * 0.2, cy + h * 0.7, cx - h * 1.05, cy + h * 0.15, cx - h * 0.98,
                   cy - h * 0.35);
    cairo_curve_to(cr, cx - h * 0.9, cy - h * 0.95, cx - h * 0.2, cy - h * 1.0, cx, cy - h * 0.5);
    cairo_curve_to(cr, cx + h * 0.2, cy - h * 1.0, cx + h * 0.9, cy - h * 0.95, cx + h * 0.98,
                   cy - h * 0.35);
    cairo_curve_to(cr, cx + h * 1.05, cy + h * 0.15, cx + h * 0.2, cy + h * 0.7, cx, cy + h * 0.95);
    cairo_close_path(cr);
}

void circlePath(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_close_path(cr);
}

void shadowPath(cairo_t* cr, double dx, double dy, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, dx, dy);
    cairo_set_source_rgba(cr, 0.1, 0.02, 0.05, alpha);
    cairo_fill_preserve(cr);
    cairo_restore(cr);
}

// The path is not part of cairo's saved state and the fill takes in all of it, so call this with
// no path pending.
void glossBox(cairo_t* cr, double x, double y, double w, double h, double r, double alpha) {
    cairo_save(cr);
    roundedRect(cr, x + w * 0.06, y + h * 0.07, w * 0.88, h * 0.42, r * 0.8);
    setVertical(cr, y, y + h * 0.5, {1, 1, 1, alpha}, {1, 1, 1, alpha * 0.1});
    cairo_fill(cr);
    cairo_restore(cr);
}

namespace {

// The caller owns the returned layout and must release it with g_object_unref.
PangoLayout* makeLayout(cairo_t* cr, const std::string& text, const TextStyle& style) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    // Fixed font options keep the output identical from build to build.
    cairo_font_options_t* fo = cairo_font_options_create();
    cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(pango_layout_get_context(layout), fo);
    // The layout has to be told that its context's font options changed, or it may keep using
    // cached results.
    pango_layout_context_changed(layout);
    cairo_font_options_destroy(fo);
    PangoFontDescription* fd = pango_font_description_from_string(
        style.bold ? "Noto Sans CJK SC Bold" : "Noto Sans CJK SC");
    // An absolute size is in pixels times PANGO_SCALE, so the result does not depend on the
    // screen's DPI.
    pango_font_description_set_absolute_size(fd, style.size * PANGO_SCALE);
    pango_layout_set_font_description(layout, fd);
    pango_font_description_free(fd);
    pango_layout_set_alignment(layout, style.align < 0   ? PANGO_ALIGN_LEFT
                                       : style.align > 0 ? PANGO_ALIGN_RIGHT
                                                         : PANGO_ALIGN_CENTER);
    // Negative spacing draws lines together by 12% of the font size, 2.88 pixels at size 24.
    pango_layout_set_spacing(layout, static_cast<int>(-style.size * 0.12 * PANGO_SCALE));
    pango_layout_set_text(layout, text.c_str(), -1);
    return layout;
}

}  // namespace

void measureText(const std::string& text, const TextStyle& style, double& w, double& h) {
    // A layout needs a cairo context, so a throwaway 1x1 surface provides one; nothing is drawn on
    // it.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(s);
    PangoLayout* layout = makeLayout(cr, text, style);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    // The outline counts on both sides of the width, as in drawText, but is not added to the
    // height.
    w = logical.width + 2 * style.outlineWidth;
    h = logical.height;
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
}

double drawText(cairo_t* cr, const std::string& text, double x, double y, const TextStyle& style) {
    cairo_save(cr);
    PangoLayout* layout = makeLayout(cr, text, style);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    double w = logical.width + 2 * style.outlineWidth;
    // The factor applies to height and outline as well as width: text 200 wide with a limit of 150
    // is drawn at 0.75.
    double k = (style.maxWidth > 0 && w > style.maxWidth) ? style.maxWidth / w : 1.0;
    // Centre on the ink vertically: CJK fonts carry tall line boxes that would sit the text low.
    double inkMid = ink.y + ink.height / 2.0;
    double left = style.align < 0 ? 0 : style.align > 0 ? -w : -w / 2;
    // The order matters: move to the anchor, scale around it, then shift by unscaled offsets. That
    // way shrunken text still meets x and y as its alignment asks.
    cairo_translate(cr, x, y);
    cairo_scale(cr, k, k);
    cairo_translate(cr, left + style.outlineWidth - logical.x, -inkMid);
    if (style.shadow) {
        cairo_save(cr);
        // The shift comes before the path is added, because cairo fixes points with the transform
        // in force at that moment.
        cairo_translate(cr, 0, style.size * 0.08 + 1);
        pango_cairo_layout_path(cr, layout);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
        cairo_set_line_width(cr, style.outlineWidth * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    pango_cairo_layout_path(cr, layout);
    if (style.outlineWidth > 0) {
        setColour(cr, style.outline);
        // A stroke straddles the glyph edge, so it is twice the wanted width; the fill drawn
        // afterwards hides the inner half.
        cairo_set_line_width(cr, style.outlineWidth * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    setColour(cr, style.fill);
    cairo_fill(cr);
    g_object_unref(layout);
    cairo_restore(cr);
    return w * k;
}

}  // namespace artgen

namespace artgen {

// Pango substitutes another font without complaint, so the family of the loaded font is compared,
// not the request. Any family containing "Noto Sans CJK" passes, whatever the regional suffix. If
// no font loads, the name stays empty and the check fails.
bool checkCaptionFont(std::string& error) {
    PangoFontMap* map = pango_cairo_font_map_get_default();
    PangoContext* ctx = pango_font_map_create_context(map);
    PangoFontDescription* want = pango_font_description_from_string("Noto Sans CJK SC Bold 20");
    PangoFont* font = pango_font_map_load_font(map, ctx, want);
    std::string family;
    if (font) {
        PangoFontDescription* got = pango_font_describe(font);
        // The string belongs to the description, so it is copied before that is freed.
        if (const char* f = pango_font_description_get_family(got)) family = f;
        pango_font_description_free(got);
        g_object_unref(font);
    }
    pango_font_description_free(want);
    g_object_unref(ctx);
    // Without it pango would silently fall back to a font that may lack the Chinese glyphs.
    if (family.find("Noto Sans CJK") == std::string::npos) {
        error =
            "the caption font Noto Sans CJK SC (Debian package fonts-noto-cjk) is missing; got '" +
            family + "'";
        return false;
    }
    return true;
}

}  // namespace artgen
