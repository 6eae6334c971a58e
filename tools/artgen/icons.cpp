#include "icons.h"

#include <cmath>
#include <functional>
#include <map>

#include "candy.h"
#include "paint.h"

namespace artgen {

namespace {

thread_local bool g_grey = false;  // set for the duration of one drawIcon call

Rgba tone(const Rgba& c) { return g_grey ? greyed(c) : c; }

void fillStroke(cairo_t* cr, const Rgba& fill, const Rgba& line, double w) {
    setColour(cr, fill);
    cairo_fill_preserve(cr);
    setColour(cr, line);
    cairo_set_line_width(cr, w);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Every icon draws in a box of side 100 centred at the origin.
void coin(cairo_t* cr) {
    circlePath(cr, 0, 4, 44);
    setColour(cr, tone({0.72, 0.45, 0.05, 1}));
    cairo_fill(cr);
    circlePath(cr, 0, 0, 44);
    cairo_pattern_t* p = cairo_pattern_create_radial(-14, -16, 4, 0, 0, 46);
    Rgba a = tone({1, 0.96, 0.6, 1}), b = tone({1, 0.76, 0.1, 1}), c = tone({0.85, 0.52, 0.02, 1});
    cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(p, 0.6, b.r, b.g, b.b);
    cairo_pattern_add_color_stop_rgb(p, 1, c.r, c.g, c.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColour(cr, tone({0.6, 0.35, 0.02, 1}));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    circlePath(cr, 0, 0, 31);
    setColour(cr, tone({0.8, 0.5, 0.02, 0.8}));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    starPath(cr, 0, 2, 22, 0.45);
    fillStroke(cr, tone({1, 0.9, 0.45, 1}), tone({0.75, 0.45, 0.02, 1}), 3);
}

void diamond(cairo_t* cr) {
    Rgba light = tone({0.75, 0.97, 1, 1}), mid = tone({0.2, 0.75, 1, 1}),
         dark = tone({0.1, 0.4, 0.85, 1});
    cairo_move_to(cr, -44, -12);
    cairo_line_to(cr, -24, -36);
    cairo_line_to(cr, 24, -36);
    cairo_line_to(cr, 44, -12);
    cairo_line_to(cr, 0, 42);
    cairo_close_path(cr);
    fillStroke(cr, mid, tone({0.05, 0.25, 0.6, 1}), 4);
    cairo_move_to(cr, -24, -36);
    cairo_line_to(cr, 24, -36);
    cairo_line_to(cr, 14, -12);
    cairo_line_to(cr, -14, -12);
    cairo_close_path(cr);
    setColour(cr, light);
    cairo_fill(cr);
    cairo_move_to(cr, -14, -12);
    cairo_line_to(cr, 14, -12);
    cairo_line_to(cr, 0, 42);
    cairo_close_path(cr);
    setColour(cr, withAlpha(light, 0.6));
    cairo_fill(cr);
    cairo_move_to(cr, 44, -12);
    cairo_line_to(cr, 14, -12);
    cairo_line_to(cr, 0, 42);
    cairo_close_path(cr);
    setColour(cr, dark);
    cairo_fill(cr);
    starPath(cr, -22, -22, 9, 0.3, 4);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
    cairo_fill(cr);
}

void heart(cairo_t* cr) {
    heartPath(cr, 0, 2, 92);
    cairo_pattern_t* p = cairo_pattern_create_radial(-18, -18, 4, 0, 0, 50);
    Rgba a = tone({1, 0.65, 0.7, 1}), b = tone({1, 0.2, 0.3, 1}), c = tone({0.75, 0.05, 0.15, 1});
    cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(p, 0.5, b.r, b.g, b.b);
    cairo_pattern_add_color_stop_rgb(p, 1, c.r, c.g, c.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColour(cr, tone({0.55, 0.02, 0.1, 1}));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, -20, -20);
    cairo_rotate(cr, -0.6);
    cairo_scale(cr, 1, 0.55);
    circlePath(cr, 0, 0, 11);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.75);
    cairo_fill(cr);
    cairo_restore(cr);
}

void brush(cairo_t* cr) {
    cairo_save(cr);
    cairo_rotate(cr, M_PI / 4);
    roundedRect(cr, -8, -46, 16, 52, 7);  // handle
    fillStroke(cr, tone({0.85, 0.55, 0.25, 1}), tone({0.45, 0.25, 0.08, 1}), 3);
    roundedRect(cr, -11, 2, 22, 12, 2);  // ferrule
    fillStroke(cr, tone({0.8, 0.82, 0.88, 1}), tone({0.35, 0.35, 0.45, 1}), 3);
    cairo_move_to(cr, -11, 14);  // bristles with paint
    cairo_curve_to(cr, -14, 30, -6, 44, 0, 48);
    cairo_curve_to(cr, 6, 44, 14, 30, 11, 14);
    cairo_close_path(cr);
    fillStroke(cr, tone({1, 0.3, 0.6, 1}), tone({0.6, 0.05, 0.3, 1}), 3);
    cairo_restore(cr);
    for (int i = 0; i < 3; ++i) {  // sparkles of colour
        starPath(cr, -30 + i * 14, 30 - i * 22 + 8, 7, 0.35, 4);
        setColour(cr, tone(candyColour(i * 2 + 1)));
        cairo_fill(cr);
    }
}

void scissors(cairo_t* cr) {
    Rgba blade = tone({0.85, 0.88, 0.95, 1}), edge = tone({0.3, 0.32, 0.42, 1});
    Rgba handle = tone({1, 0.35, 0.35, 1});
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_rotate(cr, side * 0.38);
        cairo_move_to(cr, -5 * side, 6);
        cairo_line_to(cr, 0, -46);
        cairo_line_to(cr, 7 * side, 6);
        cairo_close_path(cr);
        fillStroke(cr, blade, edge, 3);
        cairo_restore(cr);
    }
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_translate(cr, side * 17, 28);
        cairo_scale(cr, 1, 1.15);
        circlePath(cr, 0, 0, 13);
        cairo_restore(cr);
        setColour(cr, handle);
        cairo_set_line_width(cr, 8);
        cairo_stroke_preserve(cr);
        setColour(cr, tone({0.6, 0.08, 0.1, 1}));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    circlePath(cr, 0, 6, 5);
    fillStroke(cr, tone({1, 0.85, 0.3, 1}), edge, 2);
}

void plus5(cairo_t* cr) {
    circlePath(cr, 0, 0, 44);
    setVertical(cr, -44, 44, tone({0.6, 1, 0.5, 1}), tone({0.1, 0.65, 0.15, 1}));
    cairo_fill_preserve(cr);
    setColour(cr, tone({0.05, 0.4, 0.1, 1}));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    TextStyle t;
    t.size = 50;
    t.outline = tone({0.05, 0.35, 0.05, 1});
    t.outlineWidth = 4;
    drawText(cr, "+5", 0, 1, t);
}

void clock(cairo_t* cr) {
    circlePath(cr, 0, 0, 42);
    fillStroke(cr, tone({1, 1, 1, 1}), tone({0.15, 0.45, 0.85, 1}), 9);
    for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6;
        cairo_move_to(cr, std::cos(a) * 30, std::sin(a) * 30);
        cairo_line_to(cr, std::cos(a) * 34, std::sin(a) * 34);
    }
    cairo_set_line_width(cr, 3);
    setColour(cr, tone({0.3, 0.3, 0.4, 1}));
    cairo_stroke(cr);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 0, -24);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 17, 8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 6);
    setColour(cr, tone({0.2, 0.2, 0.3, 1}));
    cairo_stroke(cr);
}

void note(cairo_t* cr) {
    Rgba c = tone({1, 1, 1, 1}), o = tone({0.35, 0.15, 0.45, 1});
    for (int pass = 0; pass < 2; ++pass) {
        cairo_new_path(cr);
        for (int i = 0; i < 2; ++i) {
            cairo_save(cr);
            cairo_translate(cr, -22 + i * 38, 26 - i * 8);
            cairo_rotate(cr, -0.4);
            cairo_scale(cr, 1.3, 1);
            circlePath(cr, 0, 0, 11);
            cairo_restore(cr);
        }
        cairo_rectangle(cr, -10, -36, 7, 62);
        cairo_rectangle(cr, 28, -44, 7, 62);
        cairo_move_to(cr, -10, -36);
        cairo_line_to(cr, 35, -44);
        cairo_line_to(cr, 35, -30);
        cairo_line_to(cr, -10, -22);
        cairo_close_path(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        if (pass == 0) {
            setColour(cr, o);
            cairo_set_line_width(cr, 8);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(cr);
        } else {
            setColour(cr, c);
            cairo_fill(cr);
        }
    }
}

void speaker(cairo_t* cr) {
    Rgba c = tone({1, 1, 1, 1}), o = tone({0.1, 0.3, 0.5, 1});
    cairo_move_to(cr, -40, -14);
    cairo_line_to(cr, -22, -14);
    cairo_line_to(cr, 0, -34);
    cairo_line_to(cr, 0, 34);
    cairo_line_to(cr, -22, 14);
    cairo_line_to(cr, -40, 14);
    cairo_close_path(cr);
    fillStroke(cr, c, o, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 2; ++i) {
        cairo_new_path(cr);
        cairo_arc(cr, 4, 0, 16 + i * 16, -0.8, 0.8);
        setColour(cr, o);
        cairo_set_line_width(cr, 11);
        cairo_stroke_preserve(cr);
        setColour(cr, c);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    }
}

void slash(cairo_t* cr) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, -38, -38);
    cairo_line_to(cr, 38, 38);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_set_line_width(cr, 16);
    cairo_stroke_preserve(cr);
    setColour(cr, tone({0.9, 0.1, 0.15, 1}));
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
}

void textIcon(cairo_t* cr, const char* text, double size) {
    TextStyle t;
    t.size = size;
    t.outline = tone({0.3, 0.1, 0.3, 1});
    t.outlineWidth = 5;
    drawText(cr, text, 0, 0, t);
}

void door(cairo_t* cr) {
    roundedRect(cr, -30, -40, 44, 80, 5);
    fillStroke(cr, tone({0.85, 0.55, 0.3, 1}), tone({0.4, 0.2, 0.08, 1}), 4);
    circlePath(cr, 6, 2, 4);
    setColour(cr, tone({1, 0.85, 0.3, 1}));
    cairo_fill(cr);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 30, 0);
    cairo_move_to(cr, 20, -12);
    cairo_line_to(cr, 36, 0);
    cairo_line_to(cr, 20, 12);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColour(cr, tone({0.35, 0.1, 0.3, 1}));
    cairo_set_line_width(cr, 14);
    cairo_stroke_preserve(cr);
    setColour(cr, tone({1, 1, 1, 1}));
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
}

void menuLines(cairo_t* cr) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, -30, i * 24);
        cairo_line_to(cr, 30, i * 24);
    }
    setColour(cr, tone({0.35, 0.15, 0.4, 1}));
    cairo_set_line_width(cr, 17);
    cairo_stroke_preserve(cr);
    setColour(cr, tone({1, 1, 1, 1}));
    cairo_set_line_width(cr, 11);
    cairo_stroke(cr);
}

void cross(cairo_t* cr) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, -26, -26);
    cairo_line_to(cr, 26, 26);
    cairo_move_to(cr, 26, -26);
    cairo_line_to(cr, -26, 26);
    setColour(cr, tone({0.5, 0.05, 0.1, 1}));
    cairo_set_line_width(cr, 22);
    cairo_stroke_preserve(cr);
    setColour(cr, tone({1, 1, 1, 1}));
    cairo_set_line_width(cr, 14);
    cairo_stroke(cr);
}

void awning(cairo_t* cr) {
    roundedRect(cr, -36, -4, 72, 44, 4);  // stall
    fillStroke(cr, tone({1, 0.93, 0.8, 1}), tone({0.5, 0.25, 0.1, 1}), 4);
    roundedRect(cr, -14, 10, 28, 30, 3);
    fillStroke(cr, tone({0.6, 0.35, 0.15, 1}), tone({0.4, 0.2, 0.08, 1}), 3);
    for (int i = 0; i < 5; ++i) {  // striped awning with scalloped edge
        double x0 = -44 + i * 17.6;
        cairo_move_to(cr, x0 + 6, -38);
        cairo_line_to(cr, x0 + 11.6, -38);
        cairo_line_to(cr, x0 + 17.6, -8);
        cairo_arc(cr, x0 + 8.8, -8, 8.8, 0, M_PI);
        cairo_close_path(cr);
        setColour(cr, tone(i % 2 ? Rgba{1, 1, 1, 1} : Rgba{1, 0.3, 0.45, 1}));
        cairo_fill_preserve(cr);
        setColour(cr, tone({0.55, 0.1, 0.2, 1}));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
}

void wheel(cairo_t* cr) {
    for (int i = 0; i < 8; ++i) {
        cairo_move_to(cr, 0, 0);
        cairo_arc(cr, 0, 0, 40, i * M_PI / 4, (i + 1) * M_PI / 4);
        cairo_close_path(cr);
        setColour(cr, tone(i % 2 ? Rgba{1, 1, 0.9, 1} : candyColour(i / 2 + (i / 2 > 1))));
        cairo_fill(cr);
    }
    circlePath(cr, 0, 0, 40);
    setColour(cr, tone({0.85, 0.5, 0.05, 1}));
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    for (int i = 0; i < 8; ++i) {
        circlePath(cr, std::cos(i * M_PI / 4) * 40, std::sin(i * M_PI / 4) * 40, 3);
        setColour(cr, tone({1, 1, 0.7, 1}));
        cairo_fill(cr);
    }
    circlePath(cr, 0, 0, 8);
    fillStroke(cr, tone({1, 0.85, 0.3, 1}), tone({0.6, 0.35, 0.05, 1}), 3);
    cairo_move_to(cr, -8, -50);  // pointer
    cairo_line_to(cr, 8, -50);
    cairo_line_to(cr, 0, -32);
    cairo_close_path(cr);
    fillStroke(cr, tone({1, 0.25, 0.3, 1}), tone({0.5, 0.05, 0.1, 1}), 3);
}

void phone(cairo_t* cr) {
    roundedRect(cr, -24, -42, 48, 84, 9);
    fillStroke(cr, tone({0.3, 0.32, 0.42, 1}), tone({0.1, 0.1, 0.18, 1}), 4);
    roundedRect(cr, -18, -32, 36, 56, 3);
    setVertical(cr, -32, 24, tone({0.6, 0.9, 1, 1}), tone({0.2, 0.55, 0.95, 1}));
    cairo_fill(cr);
    circlePath(cr, 0, 33, 4);
    setColour(cr, tone({0.8, 0.8, 0.9, 1}));
    cairo_fill(cr);
    TextStyle t;
    t.size = 30;
    t.fill = tone({1, 0.9, 0.2, 1});
    t.outline = tone({0.6, 0.3, 0, 1});
    drawText(cr, "¥", 0, -4, t);
}

void ticket(cairo_t* cr) {
    cairo_move_to(cr, -44, -26);
    cairo_line_to(cr, 44, -26);
    cairo_line_to(cr, 44, -8);
    cairo_arc_negative(cr, 44, 0, 8, -M_PI / 2, M_PI / 2);
    cairo_line_to(cr, 44, 26);
    cairo_line_to(cr, -44, 26);
    cairo_line_to(cr, -44, 8);
    cairo_arc_negative(cr, -44, 0, 8, M_PI / 2, -M_PI / 2);
    cairo_close_path(cr);
    setVertical(cr, -26, 26, tone({1, 0.85, 0.45, 1}), tone({1, 0.55, 0.2, 1}));
    cairo_fill_preserve(cr);
    setColour(cr, tone({0.65, 0.3, 0.05, 1}));
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    cairo_set_dash(cr, (const double[]){5, 4}, 2, 0);
    cairo_move_to(cr, 18, -22);
    cairo_line_to(cr, 18, 22);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_save(cr);
    cairo_translate(cr, -12, 0);
    cairo_scale(cr, 0.42, 0.42);
    coin(cr);
    cairo_restore(cr);
}

void gift(cairo_t* cr) {
    roundedRect(cr, -38, -10, 76, 50, 5);
    fillStroke(cr, tone({1, 0.35, 0.5, 1}), tone({0.55, 0.05, 0.2, 1}), 4);
    roundedRect(cr, -44, -24, 88, 18, 4);
    fillStroke(cr, tone({1, 0.45, 0.6, 1}), tone({0.55, 0.05, 0.2, 1}), 4);
    cairo_rectangle(cr, -7, -24, 14, 64);
    setColour(cr, tone({1, 0.85, 0.25, 1}));
    cairo_fill(cr);
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_translate(cr, side * 14, -32);
        cairo_rotate(cr, side * 0.5);
        cairo_scale(cr, 1.4, 0.8);
        circlePath(cr, 0, 0, 10);
        cairo_restore(cr);
        fillStroke(cr, tone({1, 0.85, 0.25, 1}), tone({0.7, 0.45, 0.05, 1}), 3);
    }
}

void refresh(cairo_t* cr) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int pass = 0; pass < 2; ++pass) {
        setColour(cr, pass ? tone({1, 1, 1, 1}) : tone({0.1, 0.35, 0.6, 1}));
        cairo_set_line_width(cr, pass ? 9 : 16);
        for (int k = 0; k < 2; ++k) {
            cairo_new_path(cr);
            double a0 = k * M_PI + 0.3;
            cairo_arc(cr, 0, 0, 30, a0, a0 + 2.3);
            cairo_stroke(cr);
            double ax = std::cos(a0 + 2.3) * 30, ay = std::sin(a0 + 2.3) * 30;
            double tx = -std::sin(a0 + 2.3), ty = std::cos(a0 + 2.3);
            cairo_move_to(cr, ax + tx * 14, ay + ty * 14);
            cairo_line_to(cr, ax + ty * 13 - tx * 2, ay - tx * 13 - ty * 2);
            cairo_line_to(cr, ax - ty * 13 - tx * 2, ay + tx * 13 - ty * 2);
            cairo_close_path(cr);
            if (pass) {
                cairo_fill(cr);
            } else {
                cairo_set_line_width(cr, 7);
                cairo_stroke_preserve(cr);
                cairo_fill(cr);
                cairo_set_line_width(cr, 16);
            }
        }
    }
}

void play(cairo_t* cr) {
    cairo_move_to(cr, -22, -32);
    cairo_line_to(cr, 34, 0);
    cairo_line_to(cr, -22, 32);
    cairo_close_path(cr);
    fillStroke(cr, tone({1, 1, 1, 1}), tone({0.2, 0.45, 0.1, 1}), 7);
}

void goldStar(cairo_t* cr) {
    starPath(cr, 0, 4, 46, 0.5);
    setVertical(cr, -44, 48, tone({1, 0.95, 0.5, 1}), tone({1, 0.65, 0.05, 1}));
    cairo_fill_preserve(cr);
    setColour(cr, tone({0.7, 0.35, 0.02, 1}));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

void candyIcon(cairo_t* cr, int colour, CandyKind kind) {
    drawCandy(cr, colour, kind, 0, 0, 86);
    if (g_grey) {
        circlePath(cr, 0, 0, 48);
        cairo_set_source_rgba(cr, 0.6, 0.6, 0.62, 0.6);
        cairo_fill(cr);
    }
}

void magic(cairo_t* cr) {  // a special candy appearing: pre-level booster 1005
    candyIcon(cr, 4, CandyKind::RowClearer);
    for (int i = 0; i < 3; ++i) {
        starPath(cr, 30 - i * 6, -34 + i * 12 - (i == 1 ? 8 : 0), 10 - i * 2, 0.35, 4);
        setColour(cr, tone({1, 1, 0.6, 1}));
        cairo_fill_preserve(cr);
        setColour(cr, tone({0.9, 0.55, 0.05, 1}));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
}

void sadCandy(cairo_t* cr) {
    drawCandy(cr, 4, CandyKind::Plain, 0, 0, 92);
    for (int side = -1; side <= 1; side += 2) {
        circlePath(cr, side * 15, -6, 7);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
        circlePath(cr, side * 15, -4, 3.5);
        cairo_set_source_rgb(cr, 0.1, 0.05, 0.15);
        cairo_fill(cr);
        cairo_move_to(cr, side * 8, -20);
        cairo_line_to(cr, side * 22, -16);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_arc(cr, 0, 26, 12, M_PI + 0.5, 2 * M_PI - 0.5);
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_move_to(cr, 24, 2);  // a tear
    cairo_curve_to(cr, 18, 14, 22, 20, 26, 20);
    cairo_curve_to(cr, 30, 20, 34, 14, 24, 2);
    cairo_set_source_rgb(cr, 0.7, 0.9, 1);
    cairo_fill(cr);
}

void check(cairo_t* cr) {
    circlePath(cr, 0, 0, 44);
    setVertical(cr, -44, 44, tone({0.6, 1, 0.5, 1}), tone({0.1, 0.65, 0.15, 1}));
    cairo_fill_preserve(cr);
    setColour(cr, tone({1, 1, 1, 1}));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_move_to(cr, -22, 0);
    cairo_line_to(cr, -6, 18);
    cairo_line_to(cr, 24, -16);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 12);
    cairo_stroke(cr);
}

const std::map<std::string, std::function<void(cairo_t*)>>& table() {
    static const std::map<std::string, std::function<void(cairo_t*)>> icons = {
        {"coin", coin},
        {"diamond", diamond},
        {"heart", heart},
        {"brush", brush},
        {"scissors", scissors},
        {"plus5", plus5},
        {"clock", clock},
        {"note", note},
        {"note_off",
         [](cairo_t* cr) {
             note(cr);
             slash(cr);
         }},
        {"speaker", speaker},
        {"speaker_off",
         [](cairo_t* cr) {
             speaker(cr);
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
    if (it == table().end()) return false;
    g_grey = grey;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, size / 100.0, size / 100.0);
    cairo_new_path(cr);
    it->second(cr);
    cairo_restore(cr);
    g_grey = false;
    return true;
}

}  // namespace artgen
