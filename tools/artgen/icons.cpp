// Draws the named pictograms; the shapes themselves live in icons_money.cpp and icons_tools.cpp.
#include "icons.h"

#include <cmath>
#include <functional>
#include <map>

#include "candy.h"
#include "icon_parts.h"
#include "paint.h"

namespace artgen {

namespace {

// Finds a pictogram's drawer by name and runs it inside a square the caller chose. drawIcon sets
// this flag, moves and scales the context, calls the drawer from the table, then restores the
// context and clears the flag. The drawers take no grey argument: they read the flag back through
// tone() and greyNow(), so it has to be set before the drawer runs. It is kept per thread, so one
// thread's disabled icon does not grey another's.
thread_local bool g_grey = false;  // set for the duration of one drawIcon call

}  // namespace

namespace icon {

Rgba tone(const Rgba& c) { return g_grey ? greyed(c) : c; }
bool greyNow() { return g_grey; }

// Uses up the current path: the fill keeps it for the outline, and the stroke then clears it. The
// width and the round join stay set on the context afterwards.
void fillStroke(cairo_t* cr, const Rgba& fill, const Rgba& line, double w) {
    setColour(cr, fill);
    cairo_fill_preserve(cr);
    setColour(cr, line);
    cairo_set_line_width(cr, w);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

}  // namespace icon

namespace {

using namespace icon;

const std::map<std::string, std::function<void(cairo_t*)>>& table() {
    static const std::map<std::string, std::function<void(cairo_t*)>> icons = {
        {"coin", coin},
        {"diamond", diamond},
        {"heart", heart},
        {"brush", brush},
        {"scissors", scissors},
        {"plus5", plus5},
        {"clock", clock},
        {"footsteps", footsteps},
        {"note", note},
        {"note_off",
         [](cairo_t* cr) {
             // The slash goes second so that it lies on top of the note.
             note(cr);
             slash(cr);
         }},
        {"speaker", speaker},
        {"speaker_off",
         [](cairo_t* cr) {
             speaker(cr);
             slash(cr);
         }},
        {"eye", eye},
        {"eye_off",
         [](cairo_t* cr) {
             eye(cr);
             slash(cr);
         }},
        {"help", [](cairo_t* cr) { textIcon(cr, "?", 80); }},
        {"exit", door},
        {"menu", menuLines},
        {"close", cross},
        {"shop", awning},
        {"wheel", wheel},
        {"phone", phone},
        {"ticket", ticket},
        {"gift", gift},
        {"refresh", refresh},
        {"play", play},
        {"star", goldStar},
        {"magic", magic},
        {"candy", [](cairo_t* cr) { candyIcon(cr, 0, CandyKind::Plain); }},
        {"colourbomb", [](cairo_t* cr) { drawColourBomb(cr, 0, 0, 96); }},
        {"plus", [](cairo_t* cr) { textIcon(cr, "+", 90); }},
        {"sad", sadCandy},
        {"check", check},
        {"exclaim", [](cairo_t* cr) { textIcon(cr, "!", 80); }},
    };
    return icons;
}

}  // namespace

bool drawIcon(cairo_t* cr, const std::string& name, double cx, double cy, double size, bool grey) {
    auto it = table().find(name);
    // An unknown name returns before the flag or the context is touched.
    if (it == table().end()) return false;
    g_grey = grey;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, size / 100.0, size / 100.0);
    // cairo_save does not cover the path, so one left over from the caller would otherwise be
    // painted with the icon.
    cairo_new_path(cr);
    it->second(cr);
    cairo_restore(cr);
    g_grey = false;
    return true;
}

}  // namespace artgen
