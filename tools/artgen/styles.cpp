/*
 * Turns a parsed description into drawing calls on a cairo context. drawPicture finds the style's
 * function in a constant table, runs it with the description's properties, then draws the elements
 * in list order, so later ones cover earlier ones. The helpers throw DrawError without knowing
 * where the bad value stood; drawPicture catches it and puts the description line in front. The
 * base style and each element run between cairo_save and cairo_restore, so clips, transforms and
 * line settings do not leak into the next drawing step.
 */
#include "styles.h"

#include <algorithm>
#include <functional>
#include <map>

#include "candy.h"
#include "icons.h"
#include "style_util.h"
#include "worldmap.h"

namespace artgen {

// The fallback goes through the same parser as a given value, so a misspelt default in a style
// also throws, and the message names the key.
Rgba colourOf(const Props& p, const std::string& key, const std::string& fallback) {
    std::string name = p.str(key, fallback);
    Rgba c;
    if (!parseColour(name, c)) throw DrawError("unknown colour '" + name + "' in " + key);
    return c;
}

void iconOrThrow(cairo_t* cr, const std::string& name, double cx, double cy, double size,
                 bool grey) {
    if (!drawIcon(cr, name, cx, cy, size, grey)) throw DrawError("unknown icon '" + name + "'");
}

// The match is exact and case-sensitive: an absent state means normal, but "Pressed" throws.
State stateOf(const Props& p) {
    std::string s = p.str("state", "normal");
    if (s == "normal") return State::Normal;
    if (s == "pressed") return State::Pressed;
    if (s == "disabled") return State::Disabled;
    throw DrawError("unknown state '" + s + "'");
}

TextStyle captionStyle(double size, const Rgba& outline, double maxWidth) {
    TextStyle t;
    t.size = size;
    t.outline = outline;
    // The outline grows with the text but never drops below 1.5: size 28 gives 3.08, while size 10
    // would give 1.1 and gets 1.5.
    t.outlineWidth = std::max(1.5, size * 0.11);
    t.maxWidth = maxWidth;
    return t;
}

// Lip and face are both h - lip high, with the lip moved down by lip, so together they fill
// exactly h. With h 100 and lip 10 the face covers 0 to 90 and the lip shows from 90 to 100.
// Callers must centre their content on h - lip, not on h.
void glossyBox(cairo_t* cr, double x, double y, double w, double h, double r, const Rgba& c,
               double lip, bool gloss) {
    Rgba dark = shade(c, -0.45);
    if (lip > 0) {
        roundedRect(cr, x, y + lip, w, h - lip, r);
        setColour(cr, dark);
        cairo_fill(cr);
    }
    roundedRect(cr, x, y, w, h - lip, r);
    setVertical(cr, y, y + h - lip, shade(c, 0.35), shade(c, -0.1));
    // The path is kept so that the rim below strokes the same outline.
    cairo_fill_preserve(cr);
    setColour(cr, dark);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    if (gloss) glossBox(cr, x, y, w, h - lip, r, 0.55);
}

namespace {

void styleCandySheet(const Canvas& c, const Props&) { drawCandySheet(c.cr); }
void styleColourBomb(const Canvas& c, const Props&) {
    drawColourBomb(c.cr, c.width / 2.0, c.height / 2.0, c.width * 0.92);
}
void styleTileSheet(const Canvas& c, const Props&) { drawTileSheet(c.cr, c.width / 50); }
void styleMapTile(const Canvas& c, const Props& p) {
    // An absent index becomes 0 and fails the check, so the attribute is required. Fractions are
    // cut off first: 30.9 passes as 30.
    int n = int(p.num("index", 0));
    if (n < 1 || n > 30) throw DrawError("map tile index must be 1..30");
    drawMapTile(c.cr, c.worldMap, n);
}

using StyleFn = std::function<void(const Canvas&, const Props&)>;

// Built once, on the first call. A style function can be reached from a description only through
// an entry here, and the key must equal the keyword exactly.
const std::map<std::string, StyleFn>& styles() {
    static const std::map<std::string, StyleFn> table = {
        {"panel", stylePanel},
        {"button", styleButton},
        {"roundbutton", styleRoundButton},
        {"banner", styleBanner},
        {"plaque", stylePlaque},
        {"badge", styleBadge},
        {"tile", styleTile},
        {"iconbutton", styleIconButton},
        {"hudbar", styleHudBar},
        {"pack", stylePack},
        {"arrow", styleArrow},
        {"ring", styleRing},
        {"bar", styleBar},
        {"star", styleStar},
        {"starrow", styleStarRow},
        {"digits", styleDigits},
        {"score", styleScore},
        {"particle", styleParticle},
        {"scene", styleScene},
        {"fruit", styleFruit},
        {"logo", styleLogo},
        {"role", styleRole},
        {"hand", styleHand},
        {"spinner", styleSpinner},
        {"mapicon", styleMapIcon},
        {"hudtop", styleHudTop},
        {"hudbottom", styleHudBottom},
        {"pedestal", stylePedestal},
        {"sidebar", styleSideBar},
        {"ground", styleGround},
        {"candysheet", styleCandySheet},
        {"colourbomb", styleColourBomb},
        {"tilesheet", styleTileSheet},
        {"iconart", styleIconArt},
        {"maptile", styleMapTile},
    };
    return table;
}

// Elements: decorations placed at picture coordinates (pixels from the top-left).
void drawElement(const Canvas& c, const Element& e) {
    const Props& p = e.props;
    cairo_t* cr = c.cr;
    double x = p.num("x"), y = p.num("y");
    if (e.kind == "text") {
        TextStyle t;
        t.size = p.num("size", 20);
        t.fill = colourOf(p, "fill", "#6b3a1f");
        t.outline = colourOf(p, "outline", "white");
        // Without an outline attribute the width is 0, so the default white does not show unless
        // ow is given. With one, size 20 gives 2.2.
        t.outlineWidth = p.num("ow", p.has("outline") ? t.size * 0.11 : 0);
        t.maxWidth = p.num("width", 0);
        t.align = p.str("align") == "left" ? -1 : p.str("align") == "right" ? 1 : 0;
        t.bold = p.str("bold", "1") == "1";
        drawText(cr, p.str("text"), x, y, t);
    } else if (e.kind == "icon") {
        iconOrThrow(cr, p.str("name"), x, y, p.num("size", 40), p.str("grey") == "1");
    } else if (e.kind == "box") {
        double w = p.num("w", 100), h = p.num("h", 40);
        // x and y are the centre of the box. The default radius is half the height, which makes a
        // pill.
        roundedRect(cr, x - w / 2, y - h / 2, w, h, p.num("r", h / 2));
        setColour(cr, colourOf(p, "colour", "#00000030"));
        cairo_fill_preserve(cr);
        setColour(cr, colourOf(p, "rim", "#ffffff90"));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    } else if (e.kind == "candy") {
        int kind = int(p.num("kind", 0));
        // Checked before the cast, so CandyKind only receives values from 0 to 3.
        if (kind < 0 || kind > 3) throw DrawError("candy kind must be 0..3");
        drawCandy(cr, int(p.num("colour", 0)), static_cast<CandyKind>(kind), x, y,
                  p.num("size", 40));
    } else if (e.kind == "colourbomb") {
        drawColourBomb(cr, x, y, p.num("size", 40));
    } else if (e.kind == "star") {
        double s = p.num("size", 30);
        starPath(cr, x, y + s * 0.04, s / 2, 0.48);
        if (p.str("filled", "1") == "1") {
            setVertical(cr, y - s / 2, y + s / 2, {1, 0.95, 0.5, 1}, {1, 0.65, 0.05, 1});
        } else {
            cairo_set_source_rgba(cr, 0.55, 0.5, 0.55, 0.5);
        }
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.65, 0.35, 0.05);
        cairo_set_line_width(cr, std::max(1.5, s * 0.06));
        cairo_stroke(cr);
    } else {
        throw DrawError("unknown element '" + e.kind + "'");
    }
}

}  // namespace

void drawPicture(const Canvas& canvas, const Description& d) {
    auto it = styles().find(d.style);
    auto where = [](int line) { return "line " + std::to_string(line) + ": "; };
    if (it == styles().end()) throw DrawError(where(d.line) + "unknown style '" + d.style + "'");
    cairo_save(canvas.cr);
    try {
        it->second(canvas, d.props);
    } catch (const DrawError& err) {
        throw DrawError(where(d.line) + err.what());
    }
    cairo_restore(canvas.cr);
    for (const Element& e : d.elements) {
        cairo_save(canvas.cr);
        try {
            drawElement(canvas, e);
        } catch (const DrawError& err) {
            // Uses the element's own line, not that of the style, so the message points at the
            // faulty element. Exceptions of other types pass through without a line.
            throw DrawError(where(e.line) + err.what());
        }
        cairo_restore(canvas.cr);
    }
}

}  // namespace artgen
